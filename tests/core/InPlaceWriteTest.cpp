// Files written into themselves (a second name, a folder that takes no new names) on the file
// systems a lab's disks have, near full: the old content stays byte for byte, or the new one
// is there whole. Disks are image files mounted as loop devices, which needs root.
#include "ReplaceFixture.h"
#include "ScopedEnvironment.h"

#include "core/InodeFlags.h"
#include "core/OsErrorText.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/statvfs.h>

namespace {

constexpr off_t kMiB = off_t(1) << 20;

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

// The file's or folder's inode flags; -1 when they cannot be read.
int FlagsOf(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    const bool read = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (fd >= 0)
        ::close(fd);
    return read ? flags : -1;
}

// Sets or clears inode flags of a file or folder.
bool SetFlags(const fs::path& path, int which, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    const bool done =
        fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
        (flags = on ? flags | which : flags & ~which, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (fd >= 0)
        ::close(fd);
    return done;
}

// Sets the folder's immutable flag: not even root may add names to it.
bool SetImmutable(const fs::path& folder, bool on) {
    return SetFlags(folder, FS_IMMUTABLE_FL, on);
}

// Runs the shell command quietly; true when it succeeded.
bool RunQuietly(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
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
        // Holes and nothing to reserve them with: written over a copy of the old content.
        {"ext2", true, false, 20 * kMiB, 0},
        // Copy-on-write without the waiting copy's blocks: every block needs room again, and
        // the copy of the old content in /tmp goes back when the disk runs full.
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

TEST_F(InPlaceWriteTest, OnBtrfsTheFileTakesTheNewBlocksOrKeepsItsOld) {
    const fs::path small = m_dir / "small-tmp";
    fs::create_directory(small);
    if (::geteuid() == 0 && !MountTmpfs("size=64m", small))
        GTEST_SKIP() << "No tmpfs can be mounted here";
    struct Case {
        const char* name;
        const char* folder; // on the disk
        off_t oldLength, newLength, free;
        int noCow;             // 1: the file has no copy-on-write; 2: its folder only
        bool lockedFolder;     // the folder takes no new names
        const char* temporary; // where the new content waits then: on the disk, else the tmpfs
        off_t quota;           // room left under the subvolume's quota; 0: none
    };
    const Case cases[] = {
        // The temporary folder on another subvolume of the same file system: a clone.
        {"subvolumes", "data/scans", 6 * kMiB, 6 * kMiB, 10 * kMiB, 0, true, "tmp", 0},
        // A file without copy-on-write, and one made in a folder before the folder lost it.
        {"no-cow file", "data/nocow", 10 * kMiB, 40 * kMiB, 48 * kMiB, 1, false, "tmp", 0},
        {"no-cow folder", "data/cowfile", 10 * kMiB, 40 * kMiB, 48 * kMiB, 2, false, "tmp", 0},
        // A quota, and a temporary folder on another file system: no clone; the write into
        // the file runs into the quota and the old content goes back, or stays in its copy.
        {"quota", "data/scans", 6 * kMiB, 6 * kMiB, 0, 0, true, nullptr, 4 * kMiB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const fs::path disk = MountDisk("btrfs", 256 * kMiB, why);
        if (disk.empty())
            GTEST_SKIP() << why;
        if (!RunQuietly("btrfs subvolume create '" + (disk / "data").string() + "'") ||
            !RunQuietly("btrfs subvolume create '" + (disk / "tmp").string() + "'"))
            GTEST_SKIP() << "btrfs subvolumes cannot be made here";
        const fs::path folder = disk / c.folder;
        fs::create_directories(folder);
        const fs::path target = folder / "bone.qel";
        const fs::path second = disk / "data" / "second.qel";
        const std::string old = Content('a', c.oldLength), fresh = Content('N', c.newLength);
        WriteAll(target, "");
        if (c.noCow == 1) {
            ASSERT_TRUE(SetFlags(target, FS_NOCOW_FL, true));
        }
        if (c.noCow == 2) {
            ASSERT_TRUE(SetFlags(folder, FS_NOCOW_FL, true));
        }
        WriteSynced(target, old);
        fs::create_hard_link(target, second);
        const auto limit = [&](const std::string& bytes) {
            return RunQuietly("btrfs qgroup limit " + bytes + " '" + (disk / "data").string() +
                              "'");
        };
        if (c.quota > 0 && (!RunQuietly("btrfs quota enable '" + disk.string() + "'") ||
                            !RunQuietly("btrfs quota rescan -w '" + disk.string() + "'") ||
                            !limit(std::to_string(c.oldLength + c.quota))))
            GTEST_SKIP() << "btrfs quotas cannot be set here";
        if (c.free > 0)
            LeaveFree(disk, c.free);
        if (c.lockedFolder) {
            ASSERT_TRUE(SetImmutable(folder, true));
        }
        WriteFailure failure;
        const fs::path state = m_dir / "state";
        {
            ScopedEnvironment environment;
            environment.Set("TMPDIR", (c.temporary ? disk / c.temporary : small).string());
            environment.Set("XDG_STATE_HOME", state.string());
            ReplacingFile file(target.string());
            file.Write(fresh.data(), fresh.size());
            file.Commit();
            failure = file.Failure();
        }
        if (c.quota > 0) {
            EXPECT_TRUE(limit("none"));
        }
        if (c.lockedFolder) {
            ASSERT_TRUE(SetImmutable(folder, false));
        }
        if (c.quota == 0) {
            EXPECT_EQ(failure.error, 0) << OsErrorText(failure.error);
            EXPECT_TRUE(ReadAll(target) == fresh);
            EXPECT_TRUE(ReadAll(second) == fresh);
        } else {
            EXPECT_EQ(failure.error, EDQUOT) << OsErrorText(failure.error);
            EXPECT_TRUE(ReadAll(failure.keptCopy.empty() ? target : fs::path(failure.keptCopy)) ==
                        old);
        }
        EXPECT_EQ(Names(folder), std::vector<std::string>{"bone.qel"});
        // A copy kept is on a disk: the state folder, not the tmpfs.
        EXPECT_EQ(Names(small), std::vector<std::string>{});
        if (!failure.keptCopy.empty()) {
            EXPECT_EQ(fs::path(failure.keptCopy).parent_path(), state / "quarvel");
        }
    }
}

TEST_F(InPlaceWriteTest, AReplacementKeepsTheInodeFlagsItsOwnerMaySet) {
    std::string why;
    const fs::path disk = MountDisk("btrfs", 256 * kMiB, why);
    if (disk.empty())
        GTEST_SKIP() << why;
    const struct {
        const char* name;
        int flags;
    } cases[] = {
        {"plain.ttg", 0},
        {"nodump-noatime.ttg", FS_NODUMP_FL | FS_NOATIME_FL},
        {"nocow.ttg", FS_NOCOW_FL | FS_NODUMP_FL},
        {"compressed.ttg", FS_COMPR_FL},
    };
    // A folder whose new files get no copy-on-write: the new file must not keep that.
    ASSERT_TRUE(SetFlags(disk, FS_NOCOW_FL, true));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = disk / c.name;
        WriteAll(target, "");
        ASSERT_TRUE(SetFlags(target, kKeptInodeFlags, false));
        ASSERT_TRUE(SetFlags(target, c.flags, true));
        WriteAll(target, "old");
        ASSERT_EQ(Replace(target, "new"), 0);
        EXPECT_EQ(ReadAll(target), "new");
        EXPECT_EQ(FlagsOf(target) & kKeptInodeFlags, c.flags);
    }
}

TEST_F(InPlaceWriteTest, ATemporaryFolderThatCannotServeIsNamedAndTheFileKept) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "An immutable folder and a small file system need root";
    const fs::path folder = m_dir / "locked";
    const fs::path small = m_dir / "tmp", noInodes = m_dir / "no-inodes";
    for (const fs::path& f : {folder, small, noInodes})
        fs::create_directory(f);
    if (!MountTmpfs("size=64k", small) || !MountTmpfs("size=1m,nr_inodes=1", noInodes))
        GTEST_SKIP() << "No small file system can be mounted here: " << std::strerror(errno);
    // The copy of the old content goes to the state folder, on a small disk; the temporary
    // folder is held in memory and cannot take it.
    std::string why;
    const fs::path disk = MountDisk("ext4", 8 * kMiB, why);
    if (disk.empty())
        GTEST_SKIP() << why;
    fs::create_directory(disk / "quarvel");
    LeaveFree(disk, 512 << 10);
    const fs::path target = folder / "notes.ttg";
    const struct {
        const char* name;
        fs::path temporary;
        std::string old, fresh;
        int error, reason;
    } cases[] = {
        {"no room for the new content", small, "old", std::string(1 << 20, 'x'),
         kErrorTemporaryFolderFull, ENOSPC},
        {"no room for the old content's copy", small, std::string(1 << 20, 'o'), "new",
         kErrorNoCopy, kErrorHeldInMemory},
        {"no such folder", m_dir / "absent", "old", "new", kErrorTemporaryFolder, ENOENT},
        {"no free inodes", noInodes, "old", "new", kErrorTemporaryFolder, ENOSPC},
        {"room enough", small, "old", "new tags", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(target, c.old);
        ASSERT_TRUE(SetImmutable(folder, true));
        WriteFailure failure;
        {
            ScopedEnvironment environment;
            environment.Set("TMPDIR", c.temporary.string());
            environment.Set("XDG_STATE_HOME", disk.string());
            ReplacingFile file(target.string());
            file.Write(c.fresh.data(), c.fresh.size());
            file.Commit();
            failure = file.Failure();
        }
        ASSERT_TRUE(SetImmutable(folder, false));
        EXPECT_EQ(failure.error, c.error);
        EXPECT_EQ(failure.reason, c.reason);
        if (c.error == kErrorNoCopy) {
            EXPECT_NE(failure.folder.find("in " + (disk / "quarvel").string() +
                                          " (no space left on the device) or in " +
                                          c.temporary.string() + " (it is held in memory"),
                      std::string::npos)
                << failure.folder;
        } else {
            EXPECT_EQ(failure.folder, c.error != 0 ? c.temporary.string() : "");
        }
        EXPECT_TRUE(ReadAll(target) == (c.error != 0 ? c.old : c.fresh));
        EXPECT_EQ(Names(small), std::vector<std::string>{});
        EXPECT_EQ(Names(disk / "quarvel"), std::vector<std::string>{});
    }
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

TEST_F(InPlaceWriteTest, AFileOfAnOverlaysLowerLayerIsWrittenWhereItIsCopiedUp) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "Mounting an overlay needs root";
    for (const char* f : {"lower", "upper", "work", "merged"})
        fs::create_directory(m_dir / f);
    WriteAll(m_dir / "lower" / "scan.ttg", "old");
    fs::create_hard_link(m_dir / "lower" / "scan.ttg", m_dir / "lower" / "second.ttg");
    const std::string options = "lowerdir=" + (m_dir / "lower").string() +
                                ",upperdir=" + (m_dir / "upper").string() +
                                ",workdir=" + (m_dir / "work").string();
    if (::mount("overlay", (m_dir / "merged").c_str(), "overlay", 0, options.c_str()) != 0)
        GTEST_SKIP() << "No overlay can be mounted here: " << std::strerror(errno);
    Mounted(m_dir / "merged");
    const fs::path target = m_dir / "merged" / "scan.ttg";
    EXPECT_EQ(Replace(target, "first"), 0);
    EXPECT_EQ(ReadAll(target), "first");
    EXPECT_EQ(Replace(target, "second"), 0);
    EXPECT_EQ(ReadAll(target), "second");
    EXPECT_EQ(ReadAll(m_dir / "lower" / "scan.ttg"), "old");
}

TEST(OsErrorTextTest, EveryNumberHasWords) {
    const struct {
        int error;
        const char* text;
    } cases[] = {
        {ENOTCONN, "the file system is not connected (its server may have ended)"},
        {ESTALE, "the file is no longer there on the file server (stale file handle)"},
        {ETIMEDOUT, "connection timed out"},
        {EUCLEAN, "structure needs cleaning"},
        {EOPNOTSUPP, "operation not supported"},
        {EEXIST, "file exists"},
        {4242, "an error the system has no description for (number 4242)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OsErrorText(c.error), c.text) << c.error;
}

TEST_F(InPlaceWriteTest, AGroupMembersFailedSaveSaysThatTheTimeMoved) {
    // Only the owner may set a file's time back; a member whose save into the file is refused
    // (no room for its growth: the reservation on ext4 gives its blocks back by a cut to length,
    // the write on ext2 fails part way and the old content goes back) is told that it moved.
    for (const char* kind : {"ext4", "ext2"}) {
        SCOPED_TRACE(kind);
        std::string why;
        const fs::path disk = MountDisk(kind, 64 * kMiB, why);
        if (disk.empty())
            GTEST_SKIP() << why;
        const gid_t group = 4242;
        const User member{4243, 4243, {group}};
        const fs::path folder = disk / "shared", target = folder / "scan.qel";
        fs::create_directory(folder);
        ASSERT_EQ(::chown(folder.c_str(), 0, group), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0775), 0);
        const std::string old = Content('a', static_cast<std::size_t>(kMiB));
        WriteSynced(target, old);
        fs::create_hard_link(target, folder / "second.qel");
        ASSERT_EQ(::chown(target.c_str(), 0, group), 0);
        ASSERT_EQ(::chmod(target.c_str(), 0664), 0);
        const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, target.c_str(), past, 0), 0);
        LeaveFree(disk, 7 * kMiB);
        const std::string fresh = Content('N', static_cast<std::size_t>(4 * kMiB));
        const int result = RunAs(member, [&] {
            ReplacingFile file(target.string());
            file.Write(fresh.data(), fresh.size());
            file.Commit();
            return file.Error() * 2 + (file.Failure().timeMoved ? 1 : 0);
        });
        EXPECT_EQ(result / 2, ENOSPC) << OsErrorText(result / 2);
        EXPECT_TRUE(ReadAll(target) == old);
        EXPECT_EQ(result % 2, 1);
        EXPECT_NE(MtimeOf(target).tv_sec, past[1].tv_sec);
        EXPECT_EQ(Names(folder), (std::vector<std::string>{"scan.qel", "second.qel"}));
    }
}
