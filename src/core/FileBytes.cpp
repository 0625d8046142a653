#include "core/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

namespace {

int CopyByReading(int to, int from, off_t at, off_t length) {
    std::vector<unsigned char> buffer(std::size_t(1) << 20);
    while (at < length) {
        const auto want = static_cast<std::size_t>(std::min<off_t>(length - at, buffer.size()));
        const ssize_t n = ::pread(from, buffer.data(), want, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        const int error = WriteAt(to, buffer.data(), static_cast<std::size_t>(n), at);
        if (error != 0)
            return error;
        at += n;
    }
    return 0;
}

} // namespace

int WriteAt(int fd, const unsigned char* bytes, std::size_t count, off_t at) {
    while (count > 0) {
        const ssize_t n = ::pwrite(fd, bytes, count, at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
        at += n;
    }
    return 0;
}

int CopyBytes(int to, int from, off_t length) {
    off_t in = 0, out = 0;
    while (in < length) {
        const ssize_t n =
            ::copy_file_range(from, &in, to, &out, static_cast<std::size_t>(length - in), 0);
        if (n > 0)
            continue;
        if (n == 0)
            return EIO; // shorter than it was
        if (errno == EINTR)
            continue;
        if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
            return CopyByReading(to, from, in, length);
        return errno;
    }
    return 0;
}
