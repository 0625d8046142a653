#include "core/InPlaceRoom.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

struct Range {
    off_t from, to;
};

// The file systems that write every overwritten block somewhere new.
bool CopiesOnWrite(int fd) {
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0)
        return true;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x9123683eUL: // btrfs
    case 0xca451a4eUL: // bcachefs
    case 0x2fc12fc1UL: // zfs
    case 0x3434UL:     // nilfs2
        return true;
    default:
        return false;
    }
}

// True when a block of the file's first `end` bytes is shared with another file (a clone, a
// snapshot), so that overwriting it takes new room.
bool SharesBlocks(int fd, off_t end) {
    constexpr unsigned kExtents = 64;
    std::vector<unsigned char> bytes(sizeof(fiemap) + kExtents * sizeof(fiemap_extent));
    auto* map = reinterpret_cast<fiemap*>(bytes.data());
    for (off_t at = 0; at < end;) {
        std::fill(bytes.begin(), bytes.end(), 0);
        map->fm_start = static_cast<__u64>(at);
        map->fm_length = static_cast<__u64>(end - at);
        map->fm_extent_count = kExtents;
        if (::ioctl(fd, FS_IOC_FIEMAP, map) != 0)
            return false; // no map: no shared blocks either (tmpfs, ext2)
        if (map->fm_mapped_extents == 0)
            return false;
        for (unsigned i = 0; i < map->fm_mapped_extents; ++i) {
            const fiemap_extent& e = map->fm_extents[i];
            if (e.fe_flags & FIEMAP_EXTENT_SHARED)
                return true;
            if (e.fe_flags & FIEMAP_EXTENT_LAST)
                return false;
            at = static_cast<off_t>(e.fe_logical + e.fe_length);
        }
    }
    return false;
}

// The parts of the first `length` bytes that the file holds no blocks for: its holes and what
// lies past its end.
std::vector<Range> Unallocated(int fd, off_t oldLength, off_t length) {
    std::vector<Range> ranges;
    const off_t end = std::min(oldLength, length);
    for (off_t at = 0; at < end;) {
        const off_t hole = ::lseek(fd, at, SEEK_HOLE);
        if (hole < 0) {
            ranges.push_back({at, end}); // holes unknown: all of it may need room
            break;
        }
        if (hole >= end)
            break;
        off_t data = ::lseek(fd, hole, SEEK_DATA);
        if (data < 0 || data > end)
            data = end;
        ranges.push_back({hole, data});
        at = data;
    }
    if (length > oldLength)
        ranges.push_back({oldLength, length});
    return ranges;
}

// Whether the file system reports `bytes` free for this user.
bool ReportsFree(int fd, off_t bytes) {
    struct statvfs vfs;
    if (::fstatvfs(fd, &vfs) != 0)
        return false;
    const auto free = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize;
    return free >= static_cast<unsigned long long>(bytes);
}

bool SameDisk(int a, int b) {
    struct stat sa, sb;
    return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev;
}

// What a file system's own records may take beside new content of this length.
off_t Margin(off_t length) {
    return length / 64 + (off_t(1) << 20);
}

} // namespace

int MakeRoomInPlace(int fd, int temporary, off_t oldLength, off_t length) {
    const int wholeFits = ReportsFree(fd, length + Margin(length)) ? 0 : ENOSPC;
    if (CopiesOnWrite(fd) || SharesBlocks(fd, std::min(oldLength, length)))
        return wholeFits;
    const std::vector<Range> ranges = Unallocated(fd, oldLength, length);
    off_t needed = 0;
    for (const Range& r : ranges)
        needed += r.to - r.from;
    // Nothing is reserved for what cannot fit. Whether anything can be reserved is asked of
    // the temporary file where it is on the same disk: even a refused reservation marks a file
    // as modified on some file systems.
    if (!ReportsFree(fd, needed))
        return ENOSPC;
    if (!ranges.empty() && SameDisk(fd, temporary) &&
        ::fallocate(temporary, FALLOC_FL_KEEP_SIZE, 0, 1) != 0 && errno == EOPNOTSUPP)
        return wholeFits;
    for (const Range& r : ranges)
        if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, r.from, r.to - r.from) != 0)
            return errno == EOPNOTSUPP ? wholeFits : errno;
    return 0;
}

int CloneInPlace(int to, int from, off_t oldLength, off_t length) {
    struct stat target;
    if (length == 0 || !SameDisk(to, from) || ::fstat(to, &target) != 0)
        return -1;
    // A clone that ends inside the old file must end on a block boundary: the temporary file
    // is padded with zeros to one, and the file cut to its length afterwards.
    const off_t block = std::max<off_t>(target.st_blksize, 1);
    const off_t padded = length < oldLength ? (length + block - 1) / block * block : length;
    if (padded != length && ::ftruncate(from, padded) != 0)
        return -1;
    if (::ioctl(to, FICLONE, from) != 0) {
        const int error = errno;
        if (padded != length && ::ftruncate(from, length) != 0)
            return errno;
        const bool cannot = error == EOPNOTSUPP || error == ENOTTY || error == EXDEV ||
                            error == EINVAL || error == EBADF || error == ENOSYS;
        return cannot ? -1 : error;
    }
    return ::ftruncate(to, length) == 0 ? 0 : errno;
}
