#include "core/OldContentCopy.h"

#include "core/FileBytes.h"
#include "core/InodeFlags.h"
#include "core/TemporaryFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr std::size_t kNameMax = 255;
constexpr int kNameTries = 100;

// The name cut so that the suffix fits, never inside a UTF-8 sequence.
std::string CopyName(const std::string& name, const std::string& suffix) {
    std::size_t keep = std::min(name.size(), kNameMax - suffix.size());
    while (keep > 0 && keep < name.size() && (name[keep] & 0xc0) == 0x80)
        --keep;
    return name.substr(0, keep) + suffix;
}

} // namespace

OldContentCopy::~OldContentCopy() {
    if (!m_name.empty() && !m_kept)
        ::unlinkat(m_folder.Get(), m_name.c_str(), 0);
}

int OldContentCopy::Make(int folder, const std::string& name, int from, off_t length) {
    m_folder = UniqueFd(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!m_folder.Valid())
        return errno;
    folder = m_folder.Get();
    m_length = length;
    for (int i = 0; i < kNameTries && !m_fd.Valid(); ++i) {
        const std::string candidate = CopyName(name, ".quarvel-old-" + UnguessableHex());
        m_fd = UniqueFd(::openat(folder, candidate.c_str(),
                                 O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (m_fd.Valid())
            m_name = candidate;
        else if (errno != EEXIST)
            return errno;
    }
    if (!m_fd.Valid())
        return EEXIST;
    // Blocks are shared only between files that agree on copy-on-write.
    GiveInodeFlags(m_fd.Get(), from, FS_NOCOW_FL);
    int error = 0;
    if (length > 0 && ::ioctl(m_fd.Get(), FICLONE, from) != 0)
        error = CopyBytes(m_fd.Get(), from, length);
    if (error == 0 && ::ftruncate(m_fd.Get(), length) != 0)
        error = errno;
    if (error == 0 && ::fsync(m_fd.Get()) != 0)
        error = errno;
    // The name lasts too, so that the copy is there after the machine stops. A folder the user
    // may not read cannot be flushed by him, and some file systems cannot flush one (EINVAL).
    const UniqueFd in(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (error == 0 && in.Valid() && ::fsync(in.Get()) != 0 && errno != EINVAL)
        error = errno;
    if (error != 0) {
        ::unlinkat(folder, m_name.c_str(), 0);
        m_name.clear();
        m_fd.Reset();
    }
    return error;
}

int OldContentCopy::PutBack(int to) const {
    // Emptied first, the file gives back all its blocks to the old content.
    if (::ftruncate(to, 0) != 0)
        return errno;
    if (m_length > 0 && ::ioctl(to, FICLONE, m_fd.Get()) != 0) {
        const int error = CopyBytes(to, m_fd.Get(), m_length);
        if (error != 0)
            return error;
    }
    if (::ftruncate(to, m_length) != 0 || ::fsync(to) != 0)
        return errno;
    return 0;
}

const std::string& OldContentCopy::Keep() {
    m_kept = true;
    return m_name;
}
