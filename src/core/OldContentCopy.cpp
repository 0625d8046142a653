/*
 * Keeps a flushed copy of a file's old content beside it, so that the file can be rewritten in
 * place and then restored. Make fills an unnamed file by cloning or copying, syncs it, links it
 * under a random name and flushes the folder. PutBack writes it into the target. Remove unlinks it
 * only while the name still leads to the copy's own inode, and Keep makes the destructor leave it.
 */
#include "core/OldContentCopy.h"

#include "core/FileBytes.h"
#include "core/FileId.h"
#include "core/InodeFlags.h"
#include "core/TemporaryFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kNameMax = 255;
constexpr int kNameTries = 100;

// The name cut so that the suffix fits, never inside a UTF-8 sequence.
std::string CopyName(const std::string& name, const std::string& suffix) {
    // Keeps the result within the 255-byte name limit. It then steps back over UTF-8 continuation
    // bytes (10xxxxxx) so that no character is split.
    std::size_t keep = std::min(name.size(), kNameMax - suffix.size());
    while (keep > 0 && keep < name.size() && (name[keep] & 0xc0) == 0x80)
        --keep;
    return name.substr(0, keep) + suffix;
}

} // namespace

OldContentCopy::~OldContentCopy() {
    Remove();
}

int OldContentCopy::Make(int folder, const std::string& name, int from, off_t length) {
    // The folder descriptor is duplicated, so linking and later removal still work after the
    // caller closes its own.
    m_folder = UniqueFd(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!m_folder.Valid())
        return errno;
    m_length = length;
    TemporaryFile copy;
    int error = copy.Create(m_folder.Get(), 0600);
    if (error != 0)
        return error;
    // Blocks are shared only between files that agree on copy-on-write.
    GiveInodeFlags(copy.Fd(), from, FS_NOCOW_FL);
    if (length > 0 && ::ioctl(copy.Fd(), FICLONE, from) != 0)
        error = CopyBytesToDisk(copy.Fd(), from, length);
    if (error == 0 && ::ftruncate(copy.Fd(), length) != 0)
        error = errno;
    if (error == 0 && ::fsync(copy.Fd()) != 0)
        error = errno;
    for (int i = 0; error == 0 && i < kNameTries && m_name.empty(); ++i) {
        const std::string candidate = CopyName(name, ".quarvel-old-" + UnguessableHex());
        error = copy.LinkAs(candidate);
        if (error == 0)
            m_name = candidate;
        else if (error == EEXIST && i + 1 < kNameTries)
            error = 0;
    }
    if (error != 0)
        return error;
    m_fd = UniqueFd(::fcntl(copy.Fd(), F_DUPFD_CLOEXEC, 0));
    if (!m_fd.Valid())
        error = errno;
    // The name lasts too, so that the copy is there after the machine stops.
    if (error == 0)
        error = FlushNames(m_folder.Get());
    if (error != 0) {
        ::unlinkat(m_folder.Get(), m_name.c_str(), 0);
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

void OldContentCopy::Remove() {
    if (m_name.empty() || m_kept)
        return;
    struct stat named, own;
    // Comparing the name's file identity with the copy's own descriptor keeps a file that someone
    // else put under that name from being removed.
    if (::fstatat(m_folder.Get(), m_name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        ::fstat(m_fd.Get(), &own) == 0 && IdOf(named) == IdOf(own) &&
        ::unlinkat(m_folder.Get(), m_name.c_str(), 0) == 0)
        FlushNames(m_folder.Get());
    m_name.clear();
}

const std::string& OldContentCopy::Keep() {
    m_kept = true;
    return m_name;
}
