#include "core/ReplacingFile.h"

#include "core/CopyPlaces.h"
#include "core/FileBytes.h"
#include "core/InPlaceRoom.h"
#include "core/InodeFlags.h"
#include "core/KeepAttributes.h"
#include "core/OsErrorText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Small writes are gathered into this many bytes before they go to the file.
constexpr std::size_t kBufferBytes = std::size_t(1) << 20;
// Written bytes are handed to the disk in runs of this many.
constexpr off_t kWriteBackBytes = off_t(8) << 20;

// Waits until no other save writes into the file, then holds it: an open-file-description
// lock, given up when the file is closed. A write into the file takes it alone (F_WRLCK, on a
// descriptor open for writing); a save that replaces the file shares it with other such saves
// (F_RDLCK). 0, or the error; a file system that keeps no locks is written without one.
int LockFile(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    while (::fcntl(fd, F_OFD_SETLKW, &lock) != 0) {
        if (errno == EINTR)
            continue;
        const bool none =
            errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS;
        return none ? 0 : errno;
    }
    return 0;
}

// Opens the target's file as it was found with the access, waits for its lock of the type, and
// checks that its name still shows it. 0, the error, or kErrorNameTaken; `fd` is not valid when
// the file could not be opened.
int OpenLocked(const ReplaceTarget& target, int access, short type, UniqueFd& fd,
               struct stat& locked) {
    fd = UniqueFd(OpenFoundFile(target, access));
    if (!fd.Valid())
        return errno;
    const int error = LockFile(fd.Get(), type);
    if (error != 0 || ::fstat(fd.Get(), &locked) != 0)
        return error != 0 ? error : errno;
    struct stat named;
    if (::fstatat(target.folder.Get(), target.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !(IdOf(named) == IdOf(locked)))
        return kErrorNameTaken;
    return 0;
}

// The folder's path as the system knows it, for telling the user where a file is.
std::string PathOf(int folder) {
    char path[4096];
    const std::string self = "/proc/self/fd/" + std::to_string(folder);
    const ssize_t n = ::readlink(self.c_str(), path, sizeof path);
    return n > 0 && static_cast<std::size_t>(n) < sizeof path
               ? std::string(path, static_cast<std::size_t>(n))
               : std::string(".");
}

} // namespace

ReplacingFile::ReplacingFile(const std::string& target, const ReplaceRules& rules)
    : m_target(FindReplaceTarget(target, rules.last)), m_buffer(kBufferBytes) {
    if (m_target.error != 0) {
        Fail(m_target.error);
        return;
    }
    const bool replacing = m_target.file.Valid();
    if (replacing && std::find(rules.refused.begin(), rules.refused.end(), IdOf(m_target.old)) !=
                         rules.refused.end()) {
        Fail(kErrorProtectedFile);
        return;
    }
    // A file we may not write is not replaced behind its owner's back.
    if (replacing &&
        ::faccessat(m_target.folder.Get(), m_target.name.c_str(), W_OK, AT_EACCESS) != 0) {
        Fail(errno);
        return;
    }
    // A new file gets what creating it gives (the user's mask, the folder's default ACL); a
    // replacement grants no one but its owner anything until it has the old file's attributes.
    const mode_t mode = replacing ? 0600 & m_target.old.st_mode : 0666;
    const int created = m_temporary.Create(m_target.folder.Get(), mode);
    if ((created == EACCES || created == EPERM) && replacing) {
        // A folder that takes no new names (no write permission, or immutable): the new
        // content waits in the system's temporary folder, then goes into the file itself.
        m_inPlace = true;
        const std::string staging = SystemTemporaryFolder();
        m_stagingFolder = UniqueFd(::open(staging.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        const int made =
            m_stagingFolder.Valid() ? m_temporary.Create(m_stagingFolder.Get(), 0600) : errno;
        if (made != 0)
            Fail(kErrorTemporaryFolder, made, staging);
    } else if (created != 0) {
        Fail(created);
    }
    if (!replacing || m_failure.error != 0)
        return;
    const UniqueFd old(OpenFoundFile(m_target, O_RDONLY));
    // While it is empty, the new content takes the old file's copy-on-write setting: only then
    // can the old file take its blocks.
    if (old.Valid())
        GiveInodeFlags(m_temporary.Fd(), old.Get(), FS_NOCOW_FL);
    m_inPlace = m_inPlace || m_target.old.st_nlink != 1 || !old.Valid() ||
                !KeepAttributes(m_temporary.Fd(), old.Get(), m_target.old) ||
                !GiveInodeFlags(m_temporary.Fd(), old.Get(), kKeptInodeFlags);
}

void ReplacingFile::Fail(int error, int reason, const std::string& folder) {
    if (m_failure.error != 0 || error == 0)
        return;
    m_failure.error = error;
    m_failure.reason = reason;
    m_failure.folder = folder;
}

void ReplacingFile::Write(const void* bytes, std::size_t count) {
    const auto* in = static_cast<const unsigned char*>(bytes);
    while (m_failure.error == 0 && count > 0) {
        if (m_buffered == 0 && count >= m_buffer.size()) {
            FailWriting(WriteAt(m_temporary.Fd(), in, count, m_length));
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

void ReplacingFile::FailWriting(int error) {
    const bool full = error == ENOSPC || error == EDQUOT;
    if (full && m_stagingFolder.Valid())
        Fail(kErrorTemporaryFolderFull, error, SystemTemporaryFolder());
    else
        Fail(error);
}

void ReplacingFile::FlushBuffer() {
    if (m_failure.error == 0 && m_buffered > 0)
        FailWriting(WriteAt(m_temporary.Fd(), m_buffer.data(), m_buffered, m_length));
    m_length += static_cast<off_t>(m_buffered);
    m_buffered = 0;
    StartWriteBack();
}

void ReplacingFile::StartWriteBack() {
    // The disk writes what has come so far while the rest is made, so that the flush at the
    // end has little left to wait for. Only a request: the flush reports any failure. New
    // content that goes into the old file itself is only read back (or its blocks taken, which
    // writes them), so it is left to the page cache.
    if (m_failure.error != 0 || m_inPlace || m_length - m_writeBackFrom < kWriteBackBytes)
        return;
    ::sync_file_range(m_temporary.Fd(), m_writeBackFrom, m_length - m_writeBackFrom,
                      SYNC_FILE_RANGE_WRITE);
    m_writeBackFrom = m_length;
}

int ReplacingFile::Commit() {
    FlushBuffer();
    if (m_failure.error == 0 && m_inPlace)
        WriteInPlace();
    else if (m_failure.error == 0)
        Rename();
    return m_failure.error;
}

void ReplacingFile::Rename() {
    if (::fsync(m_temporary.Fd()) != 0) {
        Fail(errno);
        return;
    }
    // Under the old file's lock, so that a write into it by another save comes before or after
    // the rename, never across it, and while the name still shows that file. A file the user
    // may not read is renamed over without it.
    UniqueFd old;
    struct stat locked;
    const int error = OpenLocked(m_target, O_RDONLY | O_NONBLOCK, F_RDLCK, old, locked);
    if (error != 0 && (old.Valid() || error == kErrorNameTaken)) {
        Fail(error);
        return;
    }
    const int renamed = m_temporary.RenameTo(m_target.name);
    if (renamed != 0) {
        Fail(renamed);
        return;
    }
    // The name now holds the new content; the folder's flush only makes that last, so it
    // fails nothing.
    if (FlushNames(m_target.folder.Get()) != 0)
        m_mayNotBeOnDisk = true;
}

void ReplacingFile::WriteInPlace() {
    // The file as it is once no other save is writing into it, still under its name. What
    // cannot be read cannot be kept: it is opened for reading too.
    UniqueFd to;
    struct stat before;
    const int error = OpenLocked(m_target, O_RDWR, F_WRLCK, to, before);
    if (error != 0) {
        Fail(error);
        return;
    }
    OldContentCopy copy;
    std::string copyFolder;
    if (!KeepOldContent(copy, to.Get(), before.st_size, copyFolder))
        return;
    switch (PutInto(to.Get(), before)) {
    case PutResult::Done:
        copy.Remove(); // the new content is on the disk
        break;
    case PutResult::Untouched:
        GiveBackRoom(to.Get(), before);
        break;
    case PutResult::Changed:
        if (copy.PutBack(to.Get()) == 0)
            GiveBackRoom(to.Get(), before);
        else
            m_failure.keptCopy = copyFolder + "/" + copy.Keep();
        break;
    }
    if (to.Reset() != 0)
        Fail(errno);
}

ReplacingFile::PutResult ReplacingFile::PutInto(int to, const struct stat& before) {
    const int cloned = CloneInPlace(to, m_temporary.Fd(), before.st_size, m_length);
    if (cloned > 0) {
        Fail(cloned);
        return PutResult::Changed;
    }
    if (cloned < 0) {
        const int room = ReserveRoomInPlace(to, before.st_size, m_length);
        if (room != 0) {
            Fail(room);
            return PutResult::Untouched;
        }
        CopyToTarget(to, 0, m_length);
        if (m_failure.error == 0 && ::ftruncate(to, m_length) != 0)
            Fail(errno);
    }
    if (m_failure.error == 0 && ::fsync(to) != 0)
        Fail(errno);
    return m_failure.error == 0 ? PutResult::Done : PutResult::Changed;
}

bool ReplacingFile::KeepOldContent(OldContentCopy& copy, int from, off_t length,
                                   std::string& folder) {
    std::vector<std::string> tried;
    const auto note = [&](const std::string& where, int error) {
        tried.push_back(where + " (" + OsErrorText(error) + ")");
    };
    if (!m_stagingFolder.Valid()) {
        const int error = copy.Make(m_target.folder.Get(), m_target.name, from, length);
        if (error == 0) {
            folder = PathOf(m_target.folder.Get());
            return true;
        }
        note("beside it", error);
    } else {
        note("beside it", kErrorNoNewNames);
    }
    int last = 0;
    std::vector<CopyPlace> places = CopyPlacesFor(from);
    for (CopyPlace& place : places) {
        last = place.error != 0 ? place.error
                                : copy.Make(place.folder.Get(), m_target.name, from, length);
        if (last == 0) {
            folder = PathOf(place.folder.Get());
            return true;
        }
        note("in " + place.path, last);
    }
    Fail(kErrorNoCopy, last);
    for (std::size_t i = 0; i < tried.size(); ++i)
        m_failure.folder += (i == 0 ? "" : i + 1 < tried.size() ? ", " : " or ") + tried[i];
    return false;
}

void ReplacingFile::GiveBackRoom(int to, const struct stat& before) {
    struct stat now;
    if (::fstat(to, &now) != 0)
        return;
    if ((now.st_blocks > before.st_blocks || now.st_size != before.st_size) &&
        (::ftruncate(to, before.st_size) != 0 || ::fstat(to, &now) != 0))
        return;
    if (now.st_mtim.tv_sec == before.st_mtim.tv_sec &&
        now.st_mtim.tv_nsec == before.st_mtim.tv_nsec)
        return;
    // Only the owner may set the time back; for anyone else it stays the failed write's.
    const struct timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
    if (::futimens(to, times) != 0)
        m_failure.timeMoved = true;
}

void ReplacingFile::CopyToTarget(int to, off_t from, off_t end) {
    for (off_t at = from; m_failure.error == 0 && at < end;) {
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

int ReplaceFileWith(const std::string& path, const void* bytes, std::size_t count,
                    const ReplaceRules& rules) {
    ReplacingFile file(path, rules);
    file.Write(bytes, count);
    return file.Commit();
}
