#include "core/FileBytes.h"

#include "core/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Reads up to `want` bytes at the offset; the count, 0 at the end, or -1 with errno set.
ssize_t ReadAt(int fd, unsigned char* bytes, std::size_t want, off_t at) {
    std::size_t got = 0;
    while (got < want) {
        const ssize_t n = ::pread(fd, bytes + got, want - got, at + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

int CopyByReading(int to, int from, off_t at, off_t length) {
    std::vector<unsigned char> buffer(std::size_t(1) << 20);
    while (at < length) {
        const auto want = static_cast<std::size_t>(std::min<off_t>(length - at, buffer.size()));
        const ssize_t n = ReadAt(from, buffer.data(), want, at);
        if (n <= 0)
            return n < 0 ? errno : EIO;
        const int error = WriteAt(to, buffer.data(), static_cast<std::size_t>(n), at);
        if (error != 0)
            return error;
        at += n;
    }
    return 0;
}

// Direct writes go in whole blocks of this many bytes from memory aligned to them, which suits
// every logical block size up to it.
constexpr std::size_t kDirectAlign = 4096;
constexpr std::size_t kDirectChunk = std::size_t(8) << 20;

struct FreeAligned {
    void operator()(unsigned char* p) const { std::free(p); }
};

} // namespace

int CopyBytesToDisk(int to, int from, off_t length) {
    const int flags = ::fcntl(to, F_GETFL);
    void* memory = nullptr;
    if (flags < 0 || ::posix_memalign(&memory, kDirectAlign, kDirectChunk) != 0)
        return CopyBytes(to, from, length);
    const std::unique_ptr<unsigned char, FreeAligned> buffer(static_cast<unsigned char*>(memory));
    if (::fcntl(to, F_SETFL, flags | O_DIRECT) != 0)
        return CopyBytes(to, from, length);
    int error = 0;
    off_t at = 0;
    while (error == 0 && at < length) {
        const auto want = static_cast<std::size_t>(std::min<off_t>(length - at, kDirectChunk));
        const ssize_t n = ReadAt(from, buffer.get(), want, at);
        if (n <= 0) {
            error = n < 0 ? errno : EIO; // shorter than it was
            break;
        }
        // The last block is padded with zeros; the caller cuts the copy to its length.
        const std::size_t whole =
            (static_cast<std::size_t>(n) + kDirectAlign - 1) / kDirectAlign * kDirectAlign;
        std::fill(buffer.get() + n, buffer.get() + whole, 0);
        error = WriteAt(to, buffer.get(), whole, at);
        at += n;
    }
    ::fcntl(to, F_SETFL, flags);
    // A file system that takes direct writes only in larger blocks, or not at all: the copy is
    // made again through the page cache.
    return error == EINVAL ? CopyBytes(to, from, length) : error;
}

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

int FlushNames(int folder) {
    const UniqueFd in(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return in.Valid() && ::fsync(in.Get()) != 0 && errno != EINVAL ? errno : 0;
}
