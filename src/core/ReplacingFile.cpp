#include "core/ReplacingFile.h"

#include "core/KeepAttributes.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Small writes are gathered into this many bytes before they go to the file.
constexpr std::size_t kBufferBytes = std::size_t(1) << 20;
// Written bytes are handed to the disk in runs of this many.
constexpr off_t kWriteBackBytes = off_t(8) << 20;

// 0 or the system's error number.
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

const char* SystemTemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

} // namespace

ReplacingFile::ReplacingFile(const std::string& target)
    : m_target(FindReplaceTarget(target)), m_buffer(kBufferBytes) {
    if (m_target.error != 0) {
        Fail(m_target.error);
        return;
    }
    const bool replacing = m_target.file.Valid();
    // A file we may not write is not replaced behind its owner's back.
    if (replacing &&
        ::faccessat(m_target.folder.Get(), m_target.name.c_str(), W_OK, AT_EACCESS) != 0) {
        Fail(errno);
        return;
    }
    // A new file gets what creating it gives (the user's mask, the folder's default ACL); a
    // replacement stays private until it has the old file's attributes.
    const int created = m_temporary.Create(m_target.folder.Get(), replacing ? 0600 : 0666);
    if (created == EACCES && replacing) {
        // A folder the user may not add names to: the new content waits in the system's
        // temporary folder, then goes into the file itself.
        m_inPlace = true;
        m_stagingFolder =
            UniqueFd(::open(SystemTemporaryFolder(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!m_stagingFolder.Valid() || m_temporary.Create(m_stagingFolder.Get(), 0600) != 0)
            Fail(created);
        return;
    }
    if (created != 0) {
        Fail(created);
        return;
    }
    if (!replacing)
        return;
    const UniqueFd old(OpenFoundFile(m_target, O_RDONLY));
    m_inPlace = m_target.old.st_nlink != 1 || !old.Valid() ||
                !KeepAttributes(m_temporary.Fd(), old.Get(), m_target.old);
}

void ReplacingFile::Fail(int error) {
    if (m_error == 0)
        m_error = error;
}

void ReplacingFile::Write(const void* bytes, std::size_t count) {
    const auto* in = static_cast<const unsigned char*>(bytes);
    while (m_error == 0 && count > 0) {
        if (m_buffered == 0 && count >= m_buffer.size()) {
            Fail(WriteAt(m_temporary.Fd(), in, count, m_length));
            m_length += static_cast<off_t>(count);
            StartWriteBack();
            return;
        }
        const std::size_t n = std::min(count, m_buffer.size() - m_buffered);
        std::memcpy(m_buffer.data() + m_buffered, in, n);
        m_buffered += n;
        in += n;
        count -= n;
        if (m_buffered == m_buffer.size())
            FlushBuffer();
    }
}

void ReplacingFile::FlushBuffer() {
    if (m_error == 0 && m_buffered > 0)
        Fail(WriteAt(m_temporary.Fd(), m_buffer.data(), m_buffered, m_length));
    m_length += static_cast<off_t>(m_buffered);
    m_buffered = 0;
    StartWriteBack();
}

void ReplacingFile::StartWriteBack() {
    // The disk writes what has come so far while the rest is made, so that the flush at the
    // end has little left to wait for. Only a request: the flush reports any failure.
    if (m_error != 0 || m_length - m_writeBackFrom < kWriteBackBytes)
        return;
    ::sync_file_range(m_temporary.Fd(), m_writeBackFrom, m_length - m_writeBackFrom,
                      SYNC_FILE_RANGE_WRITE);
    m_writeBackFrom = m_length;
}

int ReplacingFile::Commit() {
    FlushBuffer();
    if (m_error == 0 && m_inPlace)
        WriteInPlace();
    else if (m_error == 0)
        Rename();
    return m_error;
}

void ReplacingFile::Rename() {
    if (::fsync(m_temporary.Fd()) != 0) {
        Fail(errno);
        return;
    }
    const int renamed = m_temporary.RenameTo(m_target.name);
    if (renamed != 0) {
        Fail(renamed);
        return;
    }
    // The name now holds the new content; the folder's flush only makes that last, so it
    // fails nothing. A folder the user may not read cannot be flushed by him, and some file
    // systems cannot flush one (EINVAL).
    const UniqueFd folder(::openat(m_target.folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Valid() && ::fsync(folder.Get()) != 0 && errno != EINVAL)
        m_mayNotBeOnDisk = true;
}

void ReplacingFile::WriteInPlace() {
    UniqueFd to(OpenFoundFile(m_target, O_WRONLY));
    if (!to.Valid()) {
        Fail(errno);
        return;
    }
    const off_t oldLength = m_target.old.st_size;
    const int reserved =
        m_length == 0 || ::fallocate(to.Get(), FALLOC_FL_KEEP_SIZE, 0, m_length) == 0 ? 0 : errno;
    off_t overwrite = m_length;
    if (reserved == EOPNOTSUPP) {
        // Where no room can be reserved, the part past the old end goes first: the disk runs
        // full before a byte of the old content changes (holes in the old file aside).
        overwrite = std::min(m_length, oldLength);
        CopyToTarget(to.Get(), overwrite, m_length);
    } else {
        Fail(reserved);
    }
    if (m_error != 0) {
        // Gives back any room reserved or written past the old end.
        static_cast<void>(::ftruncate(to.Get(), oldLength));
        return;
    }
    CopyToTarget(to.Get(), 0, overwrite);
    if (m_error == 0 && ::ftruncate(to.Get(), m_length) != 0)
        Fail(errno);
    if (m_error == 0 && ::fsync(to.Get()) != 0)
        Fail(errno);
    if (to.Reset() != 0)
        Fail(errno);
}

void ReplacingFile::CopyToTarget(int to, off_t from, off_t end) {
    for (off_t at = from; m_error == 0 && at < end;) {
        const auto want = static_cast<std::size_t>(std::min<off_t>(end - at, kBufferBytes));
        const ssize_t n = ::pread(m_temporary.Fd(), m_buffer.data(), want, at);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            Fail(n < 0 ? errno : EIO);
            return;
        }
        Fail(WriteAt(to, m_buffer.data(), static_cast<std::size_t>(n), at));
        at += n;
    }
}

int ReplaceFileWith(const std::string& path, const void* bytes, std::size_t count) {
    ReplacingFile file(path);
    file.Write(bytes, count);
    return file.Commit();
}
