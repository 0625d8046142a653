/*
 * Tests ReplaceFileWith and ReplacingFile on single-user files. The new content must replace the
 * old content whole, or the call must return an error code with its OsErrorText and leave the old
 * file and no other name. Cases cover kept modes, the longest names, chains of links, missing
 * folders, folders that take no new names, read-only files, a full or read-only tmpfs, nodes that
 * are not regular files, and a writer killed before it finishes.
 */
#include "ReplaceFixture.h"

#include "core/OsErrorText.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>

TEST_F(ReplacingFileTest, ReplacesWholeKeepingModeAndLeavesNoTemporaryFile) {
    const fs::path target = m_dir / "a.ttg";
    // As root even 0444 is written. Otherwise it is skipped here and its refusal is tested below.
    for (unsigned mode : {0600u, 0640u, 0755u, 0444u}) {
        WriteAll(target, std::string(5000, 'x'));
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        if (mode == 0444u && ::geteuid() != 0)
            continue; // A file we may not write is refused; see below.
        ASSERT_EQ(Replace(target, "new"), 0) << std::oct << mode;
        EXPECT_EQ(ReadAll(target), "new");
        EXPECT_EQ(ModeOf(target), mode) << std::oct << mode;
        // Only the target name remains, so no temporary file is left.
        EXPECT_EQ(Names(m_dir), std::vector<std::string>{"a.ttg"});
    }
    // A new file gets the mode that the user's mask gives.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    // umask has no getter, so it is read by setting and then restoring it. With a mask of 022 the
    // new file gets 0644.
    ASSERT_EQ(Replace(m_dir / "b.ttg", ""), 0);
    EXPECT_EQ(ModeOf(m_dir / "b.ttg"), 0666u & ~mask);
    EXPECT_EQ(ReadAll(m_dir / "b.ttg"), "");
}

TEST_F(ReplacingFileTest, EveryNameThatCanBeCreatedCanBeReplaced) {
    // 255 bytes is the longest name the usual Linux file systems take. Replacing it works and
    // leaves one name. 256 bytes is refused before anything is created.
    const fs::path longest = m_dir / std::string(255, 'n');
    WriteAll(longest, "old");
    ASSERT_EQ(Replace(longest, "new"), 0);
    EXPECT_EQ(ReadAll(longest), "new");
    EXPECT_EQ(Names(m_dir).size(), 1u);
    const fs::path tooLong = m_dir / std::string(256, 'n');
    EXPECT_EQ(Replace(tooLong, "new"), ENAMETOOLONG);
    EXPECT_EQ(OsErrorText(ENAMETOOLONG), "the file name is too long");
    EXPECT_EQ(Names(m_dir).size(), 1u);
}

TEST_F(ReplacingFileTest, WritesThroughSymbolicLinks) {
    fs::create_directory(m_dir / "real");
    WriteAll(m_dir / "real" / "t.ttg", "old");
    ::chmod((m_dir / "real" / "t.ttg").c_str(), 0600);
    fs::create_symlink("real/t.ttg", m_dir / "near.ttg");      // relative to its folder
    fs::create_symlink(m_dir / "near.ttg", m_dir / "far.ttg"); // a link to a link
    fs::create_symlink("real/new.ttg", m_dir / "dangling.ttg");
    // far leads to near, which leads to real/t.ttg. Both links stay links, and the target keeps
    // its 0600 mode.
    ASSERT_EQ(Replace(m_dir / "far.ttg", "via far"), 0);
    EXPECT_TRUE(fs::is_symlink(m_dir / "far.ttg"));
    EXPECT_TRUE(fs::is_symlink(m_dir / "near.ttg"));
    EXPECT_EQ(ReadAll(m_dir / "real" / "t.ttg"), "via far");
    EXPECT_EQ(ModeOf(m_dir / "real" / "t.ttg"), 0600u);
    // A dangling link gets its target created, and the link itself stays.
    ASSERT_EQ(Replace(m_dir / "dangling.ttg", "made"), 0);
    EXPECT_TRUE(fs::is_symlink(m_dir / "dangling.ttg"));
    EXPECT_EQ(ReadAll(m_dir / "real" / "new.ttg"), "made");
    EXPECT_EQ(Names(m_dir / "real"), (std::vector<std::string>{"new.ttg", "t.ttg"}));
    fs::create_symlink("loop.ttg", m_dir / "loop.ttg");
    // A link to itself ends in ELOOP.
    EXPECT_EQ(Replace(m_dir / "loop.ttg", "x"), ELOOP);
}

TEST_F(ReplacingFileTest, FailuresKeepTheOldFileAndLeaveNothingBehind) {
    fs::create_directory(m_dir / "taken.ttg");
    WriteAll(m_dir / "taken.ttg" / "inside", "kept");
    // A directory at the name is refused with EISDIR and its contents are untouched. A missing
    // folder gives ENOENT, and nothing is made.
    EXPECT_EQ(Replace(m_dir / "taken.ttg", "x"), EISDIR);
    EXPECT_EQ(ReadAll(m_dir / "taken.ttg" / "inside"), "kept");
    EXPECT_EQ(Replace(m_dir / "absent" / "a.ttg", "x"), ENOENT);
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{"taken.ttg"});

    const fs::path locked = m_dir / "locked";
    fs::create_directory(locked);
    WriteAll(locked / "a.ttg", "old");
    ::chmod((locked / "a.ttg").c_str(), 0666);
    ::chmod(locked.c_str(), 0555);
    // locked, 0555, takes no new names. ReplaceWithoutPrivileges runs as nobody under root,
    // because root ignores permission bits.
    EXPECT_EQ(ReplaceWithoutPrivileges(locked / "b.ttg", "new"), EACCES);
    EXPECT_EQ(Names(locked), std::vector<std::string>{"a.ttg"});
    // A file that may be written in a folder that takes no new names is written in place.
    EXPECT_EQ(ReplaceWithoutPrivileges(locked / "a.ttg", "new"), 0);
    EXPECT_EQ(ReadAll(locked / "a.ttg"), "new");
    EXPECT_EQ(Names(locked), std::vector<std::string>{"a.ttg"});
    // A file its owner made read-only is not replaced.
    const fs::path open = m_dir / "open";
    fs::create_directory(open);
    ::chmod(open.c_str(), 0777);
    WriteAll(open / "ro.ttg", "old");
    ::chmod((open / "ro.ttg").c_str(), 0444);
    // The 0777 folder could take a new name, yet the file's own 0444 still refuses the replace.
    EXPECT_EQ(ReplaceWithoutPrivileges(open / "ro.ttg", "new"), EACCES);
    EXPECT_EQ(ReadAll(open / "ro.ttg"), "old");
    EXPECT_EQ(Names(open), std::vector<std::string>{"ro.ttg"});
    EXPECT_EQ(OsErrorText(EACCES), "permission denied");
}

TEST_F(ReplacingFileTest, AFullOrReadOnlyFileSystemKeepsTheOldFile) {
    // A 64 KiB tmpfs mounted over m_dir, which TearDown unmounts.
    if (!MountTmpfs("size=64k"))
        GTEST_SKIP() << "No small file system can be mounted here (this needs root): "
                     << std::strerror(errno);
    const fs::path target = m_dir / "a.bmp";
    WriteAll(target, "old");
    // 1 MiB cannot fit. The old file stays and no temporary file is left.
    EXPECT_EQ(Replace(target, std::string(1 << 20, 'x')), ENOSPC);
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{"a.bmp"});
    EXPECT_EQ(OsErrorText(ENOSPC), "no space left on the device");
    // A file with two names is written in place: the new content fits once, waiting, but not
    // a second time in the file, and the reservation fails before a byte of it changes.
    fs::create_hard_link(target, m_dir / "second.bmp");
    // 36000 bytes fit once in the 65536 bytes but not twice.
    EXPECT_EQ(Replace(target, std::string(36000, 'y')), ENOSPC);
    EXPECT_TRUE(ReadAll(target) == "old");
    EXPECT_TRUE(ReadAll(m_dir / "second.bmp") == "old");
    fs::remove(m_dir / "second.bmp");
    // What fits is written.
    EXPECT_EQ(Replace(target, std::string(30000, 'y')), 0);
    EXPECT_EQ(fs::file_size(target), 30000u);

    // Remounts the same tmpfs read-only. The replace must fail without touching the 30000 bytes.
    ASSERT_EQ(::mount("tmpfs", m_dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    EXPECT_EQ(Replace(target, "new"), EROFS);
    EXPECT_EQ(fs::file_size(target), 30000u);
    EXPECT_EQ(OsErrorText(EROFS), "the file system is read-only");
}

TEST_F(ReplacingFileTest, ANodeThatIsNotARegularFileIsRefusedAndStays) {
    ASSERT_EQ(::mkfifo((m_dir / "pipe").c_str(), 0666), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (m_dir / "socket").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    // Binding creates the socket node. Closing the socket leaves the node in place.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(sock);
    fs::create_symlink("pipe", m_dir / "to-pipe");
    fs::create_symlink("/dev/null", m_dir / "to-null");
    const struct {
        const char* name;
        int error;
        fs::file_type type;
    } cases[] = {
        {"pipe", kErrorIsFifo, fs::file_type::fifo},
        {"to-pipe", kErrorIsFifo, fs::file_type::fifo},
        {"socket", kErrorIsSocket, fs::file_type::socket},
        {"to-null", kErrorIsDevice, fs::file_type::character},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // fs::status follows links, so to-pipe reports a fifo and to-null a character device. Each
        // node keeps its type.
        EXPECT_EQ(Replace(m_dir / c.name, "new"), c.error);
        EXPECT_EQ(fs::status(m_dir / c.name).type(), c.type);
    }
    EXPECT_TRUE(fs::is_symlink(m_dir / "to-null"));
    EXPECT_EQ(Names(m_dir), (std::vector<std::string>{"pipe", "socket", "to-null", "to-pipe"}));
    EXPECT_EQ(OsErrorText(kErrorIsFifo), "it is a FIFO (named pipe), not a regular file");
    EXPECT_EQ(OsErrorText(kErrorIsDevice), "it is a device, not a regular file");
    EXPECT_EQ(OsErrorText(kErrorIsSocket), "it is a socket, not a regular file");
}

TEST_F(ReplacingFileTest, AWriterKilledHalfwayLeavesTheTargetAndNothingElse) {
    // First on the folder's own file system, then on a tmpfs mounted over m_dir, which starts
    // empty.
    for (const bool tmpfs : {false, true}) {
        SCOPED_TRACE(tmpfs ? "tmpfs" : "the folder's own file system");
        if (tmpfs && !MountTmpfs("size=64m"))
            GTEST_SKIP() << "No file system can be mounted here (this needs root): "
                         << std::strerror(errno);
        const fs::path target = m_dir / "crop.qel";
        WriteAll(target, "old");
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            // The child writes 16 MiB through ReplacingFile without finishing, reports whether
            // Error is still 0, then waits forever.
            ReplacingFile file(target.string());
            const std::string block(1 << 20, 'v');
            for (int i = 0; i < 16; ++i)
                file.Write(block.data(), block.size());
            const char written = file.Error() == 0 ? 1 : 0;
            static_cast<void>(::write(started[1], &written, 1));
            for (;;)
                ::pause();
        }
        ::close(started[1]);
        char written = 0;
        // The read blocks until the child reports. If the child dies first, the read returns 0 and
        // the test fails instead of hanging.
        EXPECT_EQ(::read(started[0], &written, 1), 1);
        ::close(started[0]);
        EXPECT_EQ(written, 1);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // SIGKILL runs no destructor or cleanup, yet the target keeps "old" and no other name
        // appears.
        EXPECT_EQ(ReadAll(target), "old");
        EXPECT_EQ(Names(m_dir), std::vector<std::string>{"crop.qel"});
        fs::remove(target);
    }
}
