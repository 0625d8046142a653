/*
 * Wraps a POSIX file descriptor to read and write whole buffers, and turns errno values and the
 * temporary-folder codes into CFileException causes and messages. A message is built in two steps:
 * Describe picks a template with %1 for the path, %2 for the temporary folder and %3 for a kept
 * copy, then Fill substitutes them, so the exception keeps both the format and the finished text.
 * Read, write, seek and stat failures throw; only Open reports failure through a return value and
 * a cause. A CFile holds at most one descriptor and closes it on reopen or destruction.
 */
#include "platform/File.h"

#include "core/OsErrorText.h"
#include "core/TemporaryFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Several errno values share a cause: ENOTDIR counts as not found and EISDIR as access denied. Any
// value not listed becomes genericException.
CFileException::Cause CauseOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return CFileException::fileNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
        return CFileException::accessDenied;
    case ENOSPC:
    case EDQUOT:
    case kErrorTemporaryFolderFull:
        return CFileException::diskFull;
    default:
        return CFileException::genericException;
    }
}

// What is wrong with the temporary folder.
std::string FolderProblem(int error) {
    switch (error) {
    case ENOENT:
        return "it does not exist";
    case ENOTDIR:
        return "it is not a folder";
    case ENOSPC:
        return "it has no room or no free inodes left";
    case EDQUOT:
        return "the disk quota is exceeded there";
    case EACCES:
    case EPERM:
        return "you may not write to it";
    default:
        return OsErrorText(error);
    }
}

// The message with "%1" where the path goes, "%2" where the other folder goes.
std::string Describe(CFileException::Cause cause, int osError, int reason) {
    // The special codes are checked before the cause, so a folder and each temporary-folder code
    // get their own text whatever cause they map to.
    if (osError == EISDIR)
        return "%1 is a folder, not a file.";
    if (osError == kErrorTemporaryFolder)
        return "The new content of %1 cannot wait in the temporary folder %2: " +
               FolderProblem(reason) + ".";
    if (osError == kErrorNoCopy)
        return "%1 was left unchanged: new content is written into this file itself only once "
               "a copy of its old content is kept on a disk, and no copy could be made %2.";
    switch (cause) {
    case CFileException::fileNotFound:
        return "%1 was not found.";
    case CFileException::accessDenied:
        return "Access to %1 was denied.";
    case CFileException::endOfFile:
        return "An attempt was made to access %1 past its end.";
    case CFileException::badSeek:
        return "An error occurred while moving the position in %1.";
    case CFileException::diskFull:
        // A full temporary folder also maps to diskFull in CauseOf, so it is told apart here by
        // its code.
        if (osError == kErrorTemporaryFolderFull)
            return "There is not enough room in the temporary folder %2 for the new content of "
                   "%1.";
        return osError == EDQUOT ? "The disk quota is exceeded for %1."
                                 : "There is not enough room on the disk for %1.";
    default:
        // With no OS error (osError 0), the message ends right after the path.
        return "An error occurred while accessing %1" +
               (osError ? ": " + OsErrorText(osError) : std::string()) + ".";
    }
}

bool IsTemporaryFolderError(int error) {
    return error == kErrorTemporaryFolderFull || error == kErrorTemporaryFolder ||
           error == kErrorNoCopy;
}

// The message with the path for "%1", the folder for "%2" and the kept copy for "%3".
std::string Fill(const std::string& format, const std::string& path, const std::string& folder,
                 const std::string& kept) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // Only %1 to %3 are replaced; any other '%', including a trailing one, is copied. Example:
        // "50%%1" with path "a" gives "50%a".
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        if (format[i] == '%' && next >= '1' && next <= '3') {
            out += next == '1' ? path : next == '2' ? folder : kept;
            // The inserted text is not scanned again, so a "%1" inside a path stays as written.
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

} // namespace

CFileException::CFileException(Cause cause, std::string path, int osError)
    : m_cause(cause), m_strFileName(std::move(path)), m_lOsError(osError),
      m_format(Describe(cause, osError, 0)) {
    // The folder is looked up only for temporary-folder codes, the only messages with %2. The kept
    // copy is always empty in this constructor.
    if (IsTemporaryFolderError(osError))
        m_strFolder = SystemTemporaryFolder();
    m_message = Fill(m_format, m_strFileName, m_strFolder, m_strKeptCopy);
}

CFileException::CFileException(const WriteFailure& failure, std::string path)
    : m_cause(CauseOf(failure.error)), m_strFileName(std::move(path)), m_lOsError(failure.error),
      m_strFolder(failure.folder), m_strKeptCopy(failure.keptCopy),
      m_format(Describe(m_cause, failure.error, failure.reason)) {
    // When a copy was kept, only the copy is mentioned, even if the time also moved.
    if (!m_strKeptCopy.empty())
        m_format += " Its old content could not be written back into it and is kept in %3.";
    else if (failure.timeMoved)
        m_format += " Its content is as it was, but its modification time is now that of this "
                    "attempt: only its owner may set it back.";
    m_message = Fill(m_format, m_strFileName, m_strFolder, m_strKeptCopy);
}

CFileException::Cause CFileException::OsErrorToException(int osError) {
    return CauseOf(osError);
}

void CFileException::ThrowOsError(int osError, const std::string& path) {
    throw CFileException(OsErrorToException(osError), path, osError);
}

CFile::~CFile() {
    Close();
}

bool CFile::Open(const std::string& path, unsigned flags, CFileException::Cause* cause) {
    Close();
    // Write without modeCreate opens an existing file without truncating it. Any flags without
    // modeWrite open for reading.
    int mode = O_RDONLY;
    if (flags & modeWrite)
        mode = O_WRONLY | ((flags & modeCreate) ? (O_CREAT | O_TRUNC) : 0);
    // Without blocking, so that a FIFO without a writer does not hold the open; only a regular
    // file is taken, so that neither a FIFO nor a device such as /dev/zero is read for ever.
    m_fd = ::open(path.c_str(), mode | O_CLOEXEC | O_NONBLOCK, 0666);
    if (m_fd < 0) {
        if (cause)
            *cause = CauseOf(errno);
        return false;
    }
    struct stat st;
    // A FIFO, device or folder that opened is closed again and reported as accessDenied rather
    // than with an errno.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Close();
        if (cause)
            *cause = CFileException::accessDenied;
        return false;
    }
    m_path = path;
    return true;
}

void CFile::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

std::size_t CFile::Read(void* buffer, std::size_t count) {
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    // Loops because read may return fewer bytes than asked, and retries on EINTR. It returns short
    // only at end of file: asking for 100 bytes with 60 left returns 60.
    while (done < count) {
        const ssize_t n = ::read(m_fd, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw CFileException(CauseOf(errno), m_path, errno);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void CFile::ReadExactly(void* buffer, std::size_t count) {
    // A short count means the end of the file came before count bytes.
    if (Read(buffer, count) != count)
        throw CFileException(CFileException::endOfFile, m_path);
}

void CFile::ReadExactlyAt(void* buffer, std::size_t count, uint64_t offset) const {
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        // pread leaves the file position untouched, which lets this method be const. Each partial
        // read continues at offset plus done, and a read of 0 before count is reached throws
        // endOfFile.
        const ssize_t n =
            ::pread(m_fd, out + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw CFileException(CauseOf(errno), m_path, errno);
        }
        if (n == 0)
            throw CFileException(CFileException::endOfFile, m_path);
        done += static_cast<std::size_t>(n);
    }
}

void CFile::Write(const void* buffer, std::size_t count) {
    const auto* in = static_cast<const unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_fd, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw CFileException(CauseOf(errno), m_path, errno);
        }
        // A partial write continues from done with the remaining bytes.
        done += static_cast<std::size_t>(n);
    }
}

void CFile::SeekToBegin() {
    if (::lseek(m_fd, 0, SEEK_SET) < 0)
        throw CFileException(CFileException::badSeek, m_path, errno);
}

uint64_t CFile::GetLength() const {
    struct stat st;
    // The size comes from fstat of the open descriptor, not from the path.
    if (::fstat(m_fd, &st) != 0)
        throw CFileException(CauseOf(errno), m_path, errno);
    return static_cast<uint64_t>(st.st_size);
}

FileId CFile::GetFileId() const {
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        throw CFileException(CauseOf(errno), m_path, errno);
    return IdOf(st);
}

std::string CFile::GetFileName() const {
    // The name is the text after the last '/', or the whole path when it has none.
    const std::size_t slash = m_path.find_last_of('/');
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}
