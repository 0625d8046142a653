#include "core/InPlaceRoom.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Range {
    off_t from, to;
};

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

} // namespace

int ReserveRoomInPlace(int fd, off_t oldLength, off_t length) {
    for (const Range& r : Unallocated(fd, oldLength, length))
        if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, r.from, r.to - r.from) != 0)
            return errno == EOPNOTSUPP ? 0 : errno;
    return 0;
}

int CloneInPlace(int to, int from, off_t oldLength, off_t length) {
    struct stat target;
    if (length == 0 || ::fstat(to, &target) != 0)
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
