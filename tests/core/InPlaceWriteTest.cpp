// Files written into themselves (a second name, a folder that takes no new names) on the file
// systems a lab's disks have, near full: the old content stays byte for byte, or the new one
// is there whole. Disks are image files mounted as loop devices, which needs root.
#include "ReplaceFixture.h"

#include "core/OsErrorText.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/statvfs.h>

namespace {

constexpr off_t kMiB = off_t(1) << 20;

// A pattern that differs from block to block, so that a mix of two contents shows.
std::string Content(char seed, off_t length) {
    std::string bytes(static_cast<std::size_t>(length), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(seed + (i / 4096) % 61 + (i % 7));
    return bytes;
}

off_t FreeBytes(const fs::path& at) {
    struct statvfs vfs;
    return ::statvfs(at.c_str(), &vfs) == 0 ? static_cast<off_t>(vfs.f_bavail * vfs.f_frsize) : 0;
}

void WriteSynced(const fs::path& path, const std::string& bytes) {
    WriteAll(path, bytes);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ::fsync(fd);
    ::syncfs(fd);
    ::close(fd);
}

// Sets the folder's immutable flag: not even root may add names to it.
bool SetImmutable(const fs::path& folder, bool on) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    const bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                      (flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL,
                       ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (fd >= 0)
        ::close(fd);
    return done;
}

struct timespec MtimeOf(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtim;
}

class InPlaceWriteTest : public ReplacingFileTest {
protected:
    // Makes a disk of the kind and mounts it on a folder of the test's; an empty path, with
    // the reason in `why`, when this machine or user cannot.
    fs::path MountDisk(const std::string& kind, off_t size, std::string& why) {
        const std::string name = kind + "-" + std::to_string(++m_disks);
        if (::geteuid() != 0) {
            why = "mounting a disk needs root";
            return {};
        }
        const fs::path image = m_dir / (name + ".img");
        const fs::path at = m_dir / name;
        fs::create_directory(at);
        WriteAll(image, "");
        fs::resize_file(image, static_cast<std::uintmax_t>(size));
        const std::string options = kind == "btrfs" ? " -q -f "
                                    : kind == "xfs" ? " -q -f "
                                                    : " -q -F -b 4096 ";
        const std::string make = "mkfs." + kind + options + "'" + image.string() + "'";
        if (std::system((make + " >/dev/null 2>&1").c_str()) != 0) {
            why = "mkfs." + kind + " is missing or failed";
            return {};
        }
        const std::string mount = "mount -o loop '" + image.string() + "' '" + at.string() + "'";
        if (std::system((mount + " >/dev/null 2>&1").c_str()) != 0) {
            why = "a loop device cannot be mounted here";
            return {};
        }
        Mounted(at);
        return at;
    }
    // Fills the disk until about `bytes` are left free.
    static void LeaveFree(const fs::path& disk, off_t bytes) {
        const off_t fill = FreeBytes(disk) - bytes;
        if (fill > 0)
            WriteSynced(disk / "filler", std::string(static_cast<std::size_t>(fill), 'f'));
    }
    int m_disks = 0;
};

} // namespace

TEST_F(InPlaceWriteTest, NearAFullDiskTheFileEndsOldOrNewNeverMixed) {
    struct Case {
        const char* kind;
        bool sparse;       // the old file has holes
        bool lockedFolder; // the folder takes no new names: the new content waits in /tmp
        off_t free;        // room left beside the old file
        int error;
    };
    const Case cases[] = {
        // The old file takes the temporary file's blocks: no new room at all.
        {"btrfs", false, false, 20 * kMiB, 0},
        {"xfs", false, false, 20 * kMiB, 0},
        // Blocks overwritten where they are: nothing to reserve.
        {"ext4", false, false, 20 * kMiB, 0},
        {"ext2", false, false, 20 * kMiB, 0},
        {"xfs", false, true, 12 * kMiB, 0},
        // Holes and nothing to reserve them with: the whole content must fit in what is free.
        {"ext2", true, false, 20 * kMiB, ENOSPC},
        // Copy-on-write without the waiting copy's blocks: every block needs room again.
        {"btrfs", false, true, 12 * kMiB, ENOSPC},
    };
    const off_t length = 16 * kMiB;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.sparse ? " sparse" : "") +
                     (c.lockedFolder ? " locked folder" : ""));
        std::string why;
        const fs::path disk =
            MountDisk(c.kind, c.kind == std::string("btrfs") ? 256 * kMiB : 320 * kMiB, why);
        if (disk.empty())
            GTEST_SKIP() << why;
        const fs::path folder = disk / "scans";
        fs::create_directory(folder);
        const fs::path target = folder / "crop.qel";
        std::string old = Content('a', length);
        if (c.sparse) {
            for (off_t at = 0; at < length; at += 4 * kMiB)
                old.replace(static_cast<std::size_t>(at), 4096, 4096, '\0');
            old.replace(static_cast<std::size_t>(kMiB), static_cast<std::size_t>(2 * kMiB),
                        static_cast<std::size_t>(2 * kMiB), '\0');
            WriteSynced(target, "");
            const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
            for (off_t at = 0; at < length; at += 4096) {
                if (old.compare(static_cast<std::size_t>(at), 4096, std::string(4096, '\0')) != 0) {
                    ASSERT_EQ(::pwrite(fd, old.data() + at, 4096, at), 4096);
                }
            }
            ASSERT_EQ(::ftruncate(fd, length), 0);
            ::fsync(fd);
            ::close(fd);
            struct stat st {};
            ASSERT_EQ(::stat(target.c_str(), &st), 0);
            ASSERT_LT(st.st_blocks * 512, length);
        } else {
            WriteSynced(target, old);
        }
        fs::create_hard_link(target, disk / "second-name.qel");
        const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, target.c_str(), past, 0), 0);
        LeaveFree(disk, c.free);
        if (c.lockedFolder) {
            ASSERT_TRUE(SetImmutable(folder, true));
        }

        const std::string fresh = Content('N', length);
        EXPECT_EQ(Replace(target, fresh), c.error);
        const std::string& expected = c.error == 0 ? fresh : old;
        EXPECT_TRUE(ReadAll(target) == expected);
        EXPECT_TRUE(ReadAll(disk / "second-name.qel") == expected);
        if (c.error != 0) {
            EXPECT_EQ(MtimeOf(target).tv_sec, past[1].tv_sec);
        }
        if (c.lockedFolder) {
            ASSERT_TRUE(SetImmutable(folder, false));
        }
        EXPECT_EQ(Names(folder), std::vector<std::string>{"crop.qel"});
    }
}

TEST_F(InPlaceWriteTest, AFullTemporaryFolderIsNamedAndTheFileKept) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "An immutable folder and a small file system need root";
    const fs::path folder = m_dir / "locked";
    const fs::path small = m_dir / "tmp";
    fs::create_directory(folder);
    fs::create_directory(small);
    if (!MountTmpfs("size=64k", small))
        GTEST_SKIP() << "No small file system can be mounted here: " << std::strerror(errno);
    const fs::path target = folder / "notes.ttg";
    WriteAll(target, "old");
    ASSERT_TRUE(SetImmutable(folder, true));
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", small.c_str(), 1);
    const int full = Replace(target, std::string(1 << 20, 'x'));
    const int fits = Replace(target, "new tags");
    before ? ::setenv("TMPDIR", saved.c_str(), 1) : ::unsetenv("TMPDIR");
    EXPECT_EQ(full, kErrorTemporaryFolderFull);
    EXPECT_EQ(fits, 0);
    EXPECT_EQ(ReadAll(target), "new tags");
    EXPECT_EQ(Names(small), std::vector<std::string>{});
}

TEST_F(InPlaceWriteTest, ASaveWaitsForAnotherProgramsLease) {
    const fs::path target = m_dir / "tags.ttg";
    WriteAll(target, "old");
    fs::create_hard_link(target, m_dir / "second.ttg");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // Holds a read lease and gives it up when a writer breaks it.
        static volatile sig_atomic_t broken = 0;
        ::signal(SIGIO, [](int) { broken = 1; });
        const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        const char taken = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0 ? 1 : 0;
        static_cast<void>(::write(ready[1], &taken, 1));
        while (taken && !broken)
            ::usleep(1000);
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        ::_exit(0);
    }
    ::close(ready[1]);
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    if (!taken) {
        ::waitpid(holder, nullptr, 0);
        GTEST_SKIP() << "This file system takes no leases";
    }
    EXPECT_EQ(Replace(target, "new"), 0);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(ReadAll(m_dir / "second.ttg"), "new");
}

TEST_F(InPlaceWriteTest, AFileThatLosesItsNameDuringTheSaveIsNotWritten) {
    const fs::path target = m_dir / "tags.ttg";
    WriteAll(target, "old");
    fs::create_hard_link(target, m_dir / "second.ttg");
    WriteAll(m_dir / "other.ttg", "other");
    ReplacingFile file(target.string());
    file.Write("new", 3);
    fs::rename(m_dir / "other.ttg", target);
    EXPECT_EQ(file.Commit(), kErrorNameTaken);
    EXPECT_EQ(ReadAll(target), "other");
    EXPECT_EQ(ReadAll(m_dir / "second.ttg"), "old");
}

TEST(OsErrorTextTest, ErrorsAWriteCanMeetHaveWords) {
    for (const int error : {EAGAIN, ENXIO, EINVAL, kErrorNameTaken, kErrorTemporaryFolderFull,
                            kErrorProtectedFile, kErrorForeignLink}) {
        SCOPED_TRACE(error);
        EXPECT_EQ(OsErrorText(error).rfind("system error", 0), std::string::npos);
    }
}
