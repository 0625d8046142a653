#include "core/ReplaceTarget.h"

#include "core/FileId.h"
#include "core/OsErrorText.h"

#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <vector>

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

bool IsOwnOrFolderOwners(const struct stat& file, const struct stat& folder) {
    return file.st_uid == ::geteuid() || file.st_uid == folder.st_uid;
}

// The kernel's rule for links and for files opened to be created or emptied in sticky folders
// that anyone may write to: only the user's own, or the folder owner's, are taken.
bool MayTake(const struct stat& file, const struct stat& folder) {
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || IsOwnOrFolderOwners(file, folder);
}

// A derived name is another user's to steer wherever another user may add names.
bool MayFollowDerived(const struct stat& link, const struct stat& folder) {
    const bool othersWrite = folder.st_mode & (S_IWGRP | S_IWOTH);
    return !othersWrite || IsOwnOrFolderOwners(link, folder);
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

// Puts the parts of the path in front of those still to walk. Empty parts and "." go, but for
// a last empty part: a path that ends in '/' names a folder.
void PushParts(const std::string& path, std::deque<std::string>& parts) {
    std::deque<std::string> mine;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash - start);
        if (part != "." && !part.empty())
            mine.push_back(part);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    if (!path.empty() && (path.back() == '/' || mine.empty()))
        mine.push_back(".");
    parts.insert(parts.begin(), mine.begin(), mine.end());
}

UniqueFd OpenFolder(int at, const char* name) {
    return UniqueFd(::openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

} // namespace

ReplaceTarget FindReplaceTarget(const std::string& path, LastName last) {
    ReplaceTarget t;
    if (path.empty()) {
        t.error = ENOENT;
        return t;
    }
    std::deque<std::string> parts;
    PushParts(path, parts);
    UniqueFd folder = OpenFolder(AT_FDCWD, path[0] == '/' ? "/" : ".");
    for (int links = 0; folder.Valid();) {
        const std::string part = std::move(parts.front());
        parts.pop_front();
        const bool isLast = parts.empty();
        if (isLast && (part == "." || part == "..")) {
            t.error = EISDIR;
            return t;
        }
        if (part == "." || part == "..") {
            folder = OpenFolder(folder.Get(), part.c_str());
            continue;
        }
        UniqueFd file(::openat(folder.Get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!file.Valid()) {
            if (errno != ENOENT || !isLast) {
                t.error = errno;
                return t;
            }
            t.folder = std::move(folder);
            t.name = part;
            return t;
        }
        struct stat st, in;
        if (::fstat(file.Get(), &st) != 0 || ::fstat(folder.Get(), &in) != 0) {
            t.error = errno;
            return t;
        }
        if (S_ISLNK(st.st_mode)) {
            const bool trusted =
                last == LastName::Derived ? MayFollowDerived(st, in) : MayTake(st, in);
            std::string text;
            if (!trusted || ++links > kMaxLinks ||
                !ReadLink(folder.Get(), part, static_cast<std::size_t>(st.st_size), text)) {
                t.error = !trusted ? kErrorForeignLink : links > kMaxLinks ? ELOOP : errno;
                return t;
            }
            if (text.empty()) {
                t.error = ENOENT;
                return t;
            }
            if (text[0] == '/')
                folder = OpenFolder(AT_FDCWD, "/");
            PushParts(text, parts);
            continue;
        }
        if (!isLast) {
            if (!S_ISDIR(st.st_mode)) {
                t.error = ENOTDIR;
                return t;
            }
            folder = std::move(file);
            continue;
        }
        const int kind = KindError(st.st_mode);
        if (kind != 0 || !MayTake(st, in)) {
            t.error = kind != 0 ? kind : EACCES;
            return t;
        }
        t.folder = std::move(folder);
        t.name = part;
        t.file = std::move(file);
        t.old = st;
        return t;
    }
    t.error = errno;
    return t;
}

int OpenFoundFile(const ReplaceTarget& target, int access) {
    // Through the file found, not its name: the same file, known to be a regular one, so the
    // open may wait (for another program's lease) as any save's would. Without /proc, by name
    // and without blocking.
    const std::string self = "/proc/self/fd/" + std::to_string(target.file.Get());
    UniqueFd fd(::open(self.c_str(), access | O_CLOEXEC));
    const bool byName = !fd.Valid() && errno == ENOENT;
    if (byName) {
        fd = UniqueFd(::openat(target.folder.Get(), target.name.c_str(),
                               access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (fd.Valid() && ::fcntl(fd.Get(), F_SETFL, 0) != 0)
            return -1;
    }
    if (!fd.Valid())
        return -1;
    // Written into, the file must still be the one its name shows, as it is open: opening a
    // file of an overlay's lower layer for writing copies it up, under a new inode. Opened by
    // name, it must also be the file found.
    struct stat opened, named;
    if (::fstat(fd.Get(), &opened) != 0)
        return -1;
    if (::fstatat(target.folder.Get(), target.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        (byName && !(IdOf(opened) == IdOf(target.old))) || !(IdOf(named) == IdOf(opened))) {
        errno = kErrorNameTaken;
        return -1;
    }
    return fd.Release();
}
