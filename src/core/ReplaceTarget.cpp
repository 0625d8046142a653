#include "core/ReplaceTarget.h"

#include "core/OsErrorText.h"

#include <cerrno>
#include <fcntl.h>
#include <vector>

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

// The kernel's rule for links and for files opened to be created or emptied in sticky folders
// that anyone may write to: only the user's own, or the folder owner's, are taken.
bool MayTake(const struct stat& file, const struct stat& folder) {
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || file.st_uid == ::geteuid() || file.st_uid == folder.st_uid;
}

int KindError(mode_t mode) {
    if (S_ISDIR(mode))
        return EISDIR;
    if (S_ISFIFO(mode))
        return kErrorIsFifo;
    if (S_ISSOCK(mode))
        return kErrorIsSocket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return kErrorIsDevice;
    return 0;
}

// What the link in the folder says; false with errno set when it cannot be read.
bool ReadLink(int folder, const std::string& name, std::size_t size, std::string& text) {
    std::vector<char> buffer(size + 1);
    for (;;) {
        const ssize_t n = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            text.assign(buffer.data(), static_cast<std::size_t>(n));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

ReplaceTarget FindReplaceTarget(const std::string& path) {
    ReplaceTarget t;
    if (path.empty()) {
        t.error = ENOENT;
        return t;
    }
    UniqueFd base; // what a relative path starts from; none: the working folder
    std::string rest = path;
    for (int links = 0;; ++links) {
        const std::size_t slash = rest.rfind('/');
        const std::string folderPart = slash == std::string::npos ? "."
                                       : slash == 0               ? "/"
                                                                  : rest.substr(0, slash);
        t.name = slash == std::string::npos ? rest : rest.substr(slash + 1);
        const int from = base.Valid() ? base.Get() : AT_FDCWD;
        t.folder = UniqueFd(::openat(from, folderPart.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!t.folder.Valid()) {
            t.error = errno;
            return t;
        }
        if (t.name.empty() || t.name == "." || t.name == "..") {
            t.error = EISDIR;
            return t;
        }
        t.file =
            UniqueFd(::openat(t.folder.Get(), t.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!t.file.Valid()) {
            if (errno != ENOENT)
                t.error = errno;
            return t;
        }
        struct stat folder;
        if (::fstat(t.file.Get(), &t.old) != 0 || ::fstat(t.folder.Get(), &folder) != 0) {
            t.error = errno;
            return t;
        }
        const int kind = S_ISLNK(t.old.st_mode) ? 0 : KindError(t.old.st_mode);
        if (kind != 0 || !MayTake(t.old, folder)) {
            t.error = kind != 0 ? kind : EACCES;
            return t;
        }
        if (!S_ISLNK(t.old.st_mode))
            return t;
        if (links == kMaxLinks) {
            t.error = ELOOP;
            return t;
        }
        if (!ReadLink(t.folder.Get(), t.name, static_cast<std::size_t>(t.old.st_size), rest)) {
            t.error = errno;
            return t;
        }
        t.file.Reset();
        base = std::move(t.folder);
    }
}

int OpenFoundFile(const ReplaceTarget& target, int access) {
    UniqueFd fd(::openat(target.folder.Get(), target.name.c_str(),
                         access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat now;
    if (!fd.Valid() || ::fstat(fd.Get(), &now) != 0)
        return -1;
    if (now.st_dev != target.old.st_dev || now.st_ino != target.old.st_ino) {
        errno = EAGAIN;
        return -1;
    }
    return ::fcntl(fd.Get(), F_SETFL, 0) == 0 ? fd.Release() : -1;
}
