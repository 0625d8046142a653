/*
 * Stages new content in a file created in the given folder, first as an unnamed O_TMPFILE file
 * and, where the file system answers that it has none, as a file created exclusively under a
 * random hidden name. m_name is the state every method shares: while it holds a name, the
 * destructor removes that name; an empty m_name means either an unnamed file or a file whose name
 * has been handed over. The order of calls is Create, then writes through Fd, then RenameTo or
 * LinkAs. Every public method reports an errno value instead of throwing.
 */
#include "core/TemporaryFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>

namespace {

// Collisions of random names (EEXIST) are retried this many times; after that, Create and Link
// give up with EEXIST.
constexpr int kNameTries = 100;

std::string UnguessableName() {
    // The name is the fixed prefix plus exactly 16 hex digits.
    return ".quarvel-" + UnguessableHex();
}

// The file systems that have no unnamed files say so in one of these ways.
bool NoUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

} // namespace

std::string SystemTemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so the folder is never the empty string.
    return folder && *folder ? folder : "/tmp";
}

std::string UnguessableHex() {
    static thread_local std::random_device random;
    // Two draws are shifted and ORed into one 64-bit value; "%016llx" zero-pads it to exactly 16
    // digits, which with the terminator fills the 17 bytes.
    const uint64_t bits = static_cast<uint64_t>(random()) << 32 | random();
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
    return hex;
}

TemporaryFile::~TemporaryFile() {
    // Only a named file needs unlinking here; an unnamed O_TMPFILE file that was never linked
    // disappears when m_fd closes its descriptor.
    if (!m_name.empty())
        ::unlinkat(m_folder, m_name.c_str(), 0);
}

int TemporaryFile::Create(int folder, mode_t mode) {
    m_folder = folder;
    // Opening "." with O_TMPFILE makes the file inside the folder itself, without any directory
    // entry.
    m_fd = UniqueFd(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (m_fd.Valid())
        return 0;
    // Any other error, such as a permission error, is returned at once instead of falling back to
    // a named file.
    if (!NoUnnamedFiles(errno))
        return errno;
    for (int i = 0; i < kNameTries; ++i) {
        const std::string name = UnguessableName();
        m_fd = UniqueFd(::openat(folder, name.c_str(),
                                 O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (m_fd.Valid()) {
            m_name = name;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int TemporaryFile::LinkUnnamed(const std::string& name) const {
    // The first attempt links through the /proc/self/fd entry with AT_SYMLINK_FOLLOW; only if it
    // fails is the descriptor linked with AT_EMPTY_PATH, and the errno returned then comes from
    // that second attempt.
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd.Get());
    return ::linkat(AT_FDCWD, self.c_str(), m_folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                   ::linkat(m_fd.Get(), "", m_folder, name.c_str(), AT_EMPTY_PATH) == 0
               ? 0
               : errno;
}

int TemporaryFile::Link() {
    for (int i = 0; i < kNameTries; ++i) {
        const std::string name = UnguessableName();
        // Each attempt draws a fresh name; only EEXIST leads to another try.
        const int error = LinkUnnamed(name);
        if (error == 0) {
            m_name = name;
            return 0;
        }
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

int TemporaryFile::LinkAs(const std::string& name) {
    // An unnamed file is linked directly under the target name, and linkat fails with EEXIST when
    // the name is taken, so nothing is replaced.
    if (m_name.empty())
        return LinkUnnamed(name);
    // A named file takes the new name without replacing anything; where the file system cannot
    // rename that way, it gets the name as a second one, then loses the first.
    if (::renameat2(m_folder, m_name.c_str(), m_folder, name.c_str(), RENAME_NOREPLACE) != 0) {
        // EINVAL is how a file system without RENAME_NOREPLACE answers. On any other error m_name
        // is kept, so the destructor still removes the file.
        if (errno != EINVAL)
            return errno;
        // linkat never replaces an existing name either. The result of the following unlink is not
        // checked.
        if (::linkat(m_folder, m_name.c_str(), m_folder, name.c_str(), 0) != 0)
            return errno;
        ::unlinkat(m_folder, m_name.c_str(), 0);
    }
    // Once the file belongs to its new name, clearing m_name stops the destructor from removing
    // it.
    m_name.clear();
    return 0;
}

int TemporaryFile::RenameTo(const std::string& name) {
    // renameat needs a path, so an unnamed file is given a random name first.
    const int linked = m_name.empty() ? Link() : 0;
    if (linked != 0)
        return linked;
    // The descriptor is closed before the rename so that an error from close is seen before the
    // file takes the target's place; m_name still holds the name then, so the destructor removes
    // the file.
    if (m_fd.Reset() != 0)
        return errno;
    // renameat replaces any existing target in one step.
    if (::renameat(m_folder, m_name.c_str(), m_folder, name.c_str()) != 0)
        return errno;
    // The old name no longer exists after the rename; clearing it keeps the destructor from
    // unlinking whatever later takes that name.
    m_name.clear();
    return 0;
}
