#include "core/ReplacingFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxLinks = 40;
constexpr int kTemporaryNameTries = 100;

// The part of the path up to and including its last '/'; empty for a bare name.
std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FolderToOpen(const std::string& path) {
    const std::string folder = FolderPart(path);
    return folder.empty() ? std::string(".") : folder;
}

// The file a path finally names once its symbolic links are followed (a link to a file not yet
// there names that file); empty with errno set for a loop of links.
std::string FollowLinks(std::string path) {
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0)
            return path;
        link.resize(static_cast<std::size_t>(n));
        path = link.compare(0, 1, "/") == 0 ? link : FolderPart(path) + link;
    }
    errno = ELOOP;
    return {};
}

} // namespace

ReplacingFile::ReplacingFile(const std::string& target) : m_target(FollowLinks(target)) {
    if (m_target.empty()) {
        Fail(errno);
        return;
    }
    struct stat old;
    const bool replacing = ::stat(m_target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) {
        Fail(EISDIR);
        return;
    }
    // A file we may not write is not replaced behind its owner's back.
    if (replacing && ::access(m_target.c_str(), W_OK) != 0) {
        Fail(errno);
        return;
    }
    static std::atomic<unsigned> counter{0};
    for (int i = 0; i < kTemporaryNameTries && m_fd < 0; ++i) {
        m_temporary = FolderPart(m_target) + ".qv" + std::to_string(::getpid()) + "-" +
                      std::to_string(counter++);
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        m_temporary.clear();
        Fail(errno);
        return;
    }
    if (replacing) {
        // Owner and group are kept where the system lets us; the mode always is.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            static_cast<void>(::fchown(m_fd, old.st_uid, old.st_gid));
        if (::fchmod(m_fd, old.st_mode & 07777) != 0)
            Fail(errno);
    }
}

ReplacingFile::~ReplacingFile() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed && !m_temporary.empty())
        ::unlink(m_temporary.c_str());
}

void ReplacingFile::Fail(int error) {
    if (m_error == 0)
        m_error = error != 0 ? error : EIO;
}

void ReplacingFile::Write(const void* bytes, std::size_t count) {
    const auto* in = static_cast<const unsigned char*>(bytes);
    while (m_error == 0 && count > 0) {
        const ssize_t n = ::write(m_fd, in, count);
        if (n < 0) {
            if (errno != EINTR)
                Fail(errno);
            continue;
        }
        in += n;
        count -= static_cast<std::size_t>(n);
    }
}

int ReplacingFile::Commit() {
    if (m_error != 0)
        return m_error;
    if (::fsync(m_fd) != 0)
        Fail(errno);
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0)
        Fail(errno);
    if (m_error != 0)
        return m_error;
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        Fail(errno);
        return m_error;
    }
    m_committed = true;
    const int folder = ::open(FolderToOpen(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        Fail(errno);
        return m_error;
    }
    // Some file systems cannot flush a folder (EINVAL); the rename is then as safe as it gets.
    if (::fsync(folder) != 0 && errno != EINVAL)
        Fail(errno);
    ::close(folder);
    return m_error;
}

int ReplaceFileWith(const std::string& path, const void* bytes, std::size_t count) {
    ReplacingFile file(path);
    file.Write(bytes, count);
    return file.Commit();
}
