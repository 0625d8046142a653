#include "core/ReplacingFile.h"
#include "core/OsErrorText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

int Replace(const fs::path& path, const std::string& bytes) {
    return ReplaceFileWith(path.string(), bytes.data(), bytes.size());
}

unsigned ModeOf(const fs::path& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
}

class ReplacingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("quarvel-replace-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        if (m_mounted)
            ::umount2(m_dir.c_str(), MNT_DETACH);
        std::error_code ignored;
        fs::permissions(m_dir, fs::perms::all, ignored);
        fs::remove_all(m_dir);
    }
    // The names in the folder, temporary files included.
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path m_dir;
    bool m_mounted = false;
};

// Runs the replace as an unprivileged user when the test runs as root, who may write anywhere.
int ReplaceWithoutPrivileges(const fs::path& path, const std::string& bytes) {
    if (::geteuid() != 0)
        return Replace(path, bytes);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(255);
        ::_exit(Replace(path, bytes));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST_F(ReplacingFileTest, ReplacesWholeKeepingModeAndLeavesNoTemporaryFile) {
    const fs::path target = m_dir / "a.ttg";
    for (unsigned mode : {0600u, 0640u, 0755u, 0444u}) {
        WriteAll(target, std::string(5000, 'x'));
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        if (mode == 0444u && ::geteuid() != 0)
            continue; // A file we may not write is refused; see below.
        ASSERT_EQ(Replace(target, "new"), 0) << std::oct << mode;
        EXPECT_EQ(ReadAll(target), "new");
        EXPECT_EQ(ModeOf(target), mode) << std::oct << mode;
        EXPECT_EQ(Names(m_dir), std::vector<std::string>{"a.ttg"});
    }
    // A new file gets the mode that the user's mask gives.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_EQ(Replace(m_dir / "b.ttg", ""), 0);
    EXPECT_EQ(ModeOf(m_dir / "b.ttg"), 0666u & ~mask);
    EXPECT_EQ(ReadAll(m_dir / "b.ttg"), "");
}

TEST_F(ReplacingFileTest, EveryNameThatCanBeCreatedCanBeReplaced) {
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
    ASSERT_EQ(Replace(m_dir / "far.ttg", "via far"), 0);
    EXPECT_TRUE(fs::is_symlink(m_dir / "far.ttg"));
    EXPECT_TRUE(fs::is_symlink(m_dir / "near.ttg"));
    EXPECT_EQ(ReadAll(m_dir / "real" / "t.ttg"), "via far");
    EXPECT_EQ(ModeOf(m_dir / "real" / "t.ttg"), 0600u);
    ASSERT_EQ(Replace(m_dir / "dangling.ttg", "made"), 0);
    EXPECT_TRUE(fs::is_symlink(m_dir / "dangling.ttg"));
    EXPECT_EQ(ReadAll(m_dir / "real" / "new.ttg"), "made");
    EXPECT_EQ(Names(m_dir / "real"), (std::vector<std::string>{"new.ttg", "t.ttg"}));
    fs::create_symlink("loop.ttg", m_dir / "loop.ttg");
    EXPECT_EQ(Replace(m_dir / "loop.ttg", "x"), ELOOP);
}

TEST_F(ReplacingFileTest, FailuresKeepTheOldFileAndLeaveNothingBehind) {
    fs::create_directory(m_dir / "taken.ttg");
    WriteAll(m_dir / "taken.ttg" / "inside", "kept");
    EXPECT_EQ(Replace(m_dir / "taken.ttg", "x"), EISDIR);
    EXPECT_EQ(ReadAll(m_dir / "taken.ttg" / "inside"), "kept");
    EXPECT_EQ(Replace(m_dir / "absent" / "a.ttg", "x"), ENOENT);
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{"taken.ttg"});

    const fs::path locked = m_dir / "locked";
    fs::create_directory(locked);
    WriteAll(locked / "a.ttg", "old");
    ::chmod((locked / "a.ttg").c_str(), 0666);
    ::chmod(locked.c_str(), 0555);
    EXPECT_EQ(ReplaceWithoutPrivileges(locked / "a.ttg", "new"), EACCES);
    EXPECT_EQ(ReadAll(locked / "a.ttg"), "old");
    EXPECT_EQ(Names(locked), std::vector<std::string>{"a.ttg"});
    // A file its owner made read-only is not replaced either.
    const fs::path open = m_dir / "open";
    fs::create_directory(open);
    ::chmod(open.c_str(), 0777);
    WriteAll(open / "ro.ttg", "old");
    ::chmod((open / "ro.ttg").c_str(), 0444);
    EXPECT_EQ(ReplaceWithoutPrivileges(open / "ro.ttg", "new"), EACCES);
    EXPECT_EQ(ReadAll(open / "ro.ttg"), "old");
    EXPECT_EQ(Names(open), std::vector<std::string>{"ro.ttg"});
    EXPECT_EQ(OsErrorText(EACCES), "permission denied");
}

TEST_F(ReplacingFileTest, AFullOrReadOnlyFileSystemKeepsTheOldFile) {
    if (::mount("tmpfs", m_dir.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "No small file system can be mounted here (this needs root): "
                     << std::strerror(errno);
    m_mounted = true;
    const fs::path target = m_dir / "a.bmp";
    WriteAll(target, "old");
    EXPECT_EQ(Replace(target, std::string(1 << 20, 'x')), ENOSPC);
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{"a.bmp"});
    EXPECT_EQ(OsErrorText(ENOSPC), "no space left on the device");
    // What fits is written.
    EXPECT_EQ(Replace(target, std::string(30000, 'y')), 0);
    EXPECT_EQ(fs::file_size(target), 30000u);

    ASSERT_EQ(::mount("tmpfs", m_dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    EXPECT_EQ(Replace(target, "new"), EROFS);
    EXPECT_EQ(fs::file_size(target), 30000u);
    EXPECT_EQ(OsErrorText(EROFS), "the file system is read-only");
}
