#include "core/KeepAttributes.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

// The names of the file's extended attributes; false when they cannot be listed.
bool Names(int fd, std::vector<std::string>& names) {
    names.clear();
    std::vector<char> list;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        list.resize(static_cast<std::size_t>(size));
        const ssize_t n = ::flistxattr(fd, list.data(), list.size());
        if (n >= 0) {
            list.resize(static_cast<std::size_t>(n));
            break;
        }
        if (errno != ERANGE)
            return false;
    }
    for (std::size_t at = 0; at < list.size();) {
        names.emplace_back(list.data() + at);
        at += names.back().size() + 1;
    }
    return true;
}

// The attribute's value; false when the file has none or it cannot be read.
bool Value(int fd, const std::string& name, std::string& value) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t n = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (n >= 0) {
            value.resize(static_cast<std::size_t>(n));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

bool KeepAttributes(int to, int from, const struct stat& old) {
    // The new file grants no one anything until it limits access as the old one does: it is
    // made private, then given its owner, group and attributes (the ACL among them, which sets
    // the permission bits to what it grants), and only then its own permission bits.
    struct stat now;
    if (::fstat(to, &now) != 0 || (now.st_mode & 077) != 0)
        return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(to, old.st_uid, old.st_gid) != 0)
        return false;
    std::vector<std::string> oldNames, newNames;
    if (!Names(from, oldNames) || !Names(to, newNames))
        return false;
    for (const std::string& name : newNames)
        if (!Contains(oldNames, name) && ::fremovexattr(to, name.c_str()) != 0)
            return false;
    std::string value, present;
    for (const std::string& name : oldNames) {
        if (!Value(from, name, value))
            return false;
        if (Value(to, name, present) && present == value)
            continue;
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    if (::fchmod(to, old.st_mode & 07777) != 0)
        return false;
    return ::fstat(to, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777);
}
