// What the replacing file's tests share: a fresh folder in /tmp for each test, removed with
// whatever is in it, and running a replace as another user (numeric ids, no account).
#pragma once

#include "core/ReplacingFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline int Replace(const fs::path& path, const std::string& bytes) {
    return ReplaceFileWith(path.string(), bytes.data(), bytes.size());
}

inline unsigned ModeOf(const fs::path& path) {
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
    // Mounts a small file system of its own on the test's folder; false when it cannot.
    bool MountTmpfs(const char* options) {
        m_mounted = ::mount("tmpfs", m_dir.c_str(), "tmpfs", 0, options) == 0;
        return m_mounted;
    }
    fs::path m_dir;
    bool m_mounted = false;
};

#define NEED_ROOT()                                                                                \
    if (::geteuid() != 0)                                                                          \
    GTEST_SKIP() << "This test acts as other users, which needs root"

// Someone the test acts as: numeric ids, no account.
struct User {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};
inline const User kNobody{65534, 65534, {}};

// Runs the work in a child process as the user and returns what it returns, or -1 when the
// child could not become the user or did not end by itself. `before` runs first, with the
// test's own privileges, in the child.
inline int RunAs(
    const User& user, const std::function<int()>& work,
    const std::function<void()>& before = [] {}) {
    int channel[2];
    if (::pipe(channel) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        before();
        int result = -1;
        if (::setgroups(user.groups.size(), user.groups.data()) == 0 &&
            ::setresgid(user.gid, user.gid, user.gid) == 0 &&
            ::setresuid(user.uid, user.uid, user.uid) == 0)
            result = work();
        const bool sent = ::write(channel[1], &result, sizeof result) == sizeof result;
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    int result = -1;
    if (::read(channel[0], &result, sizeof result) != sizeof result)
        result = -1;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

inline int ReplaceAs(const User& user, const fs::path& path, const std::string& bytes) {
    return RunAs(user, [&] { return Replace(path, bytes); });
}

// Runs the replace as an unprivileged user when the test runs as root, who may write anywhere.
inline int ReplaceWithoutPrivileges(const fs::path& path, const std::string& bytes) {
    return ::geteuid() == 0 ? ReplaceAs(kNobody, path, bytes) : Replace(path, bytes);
}
