// What the replacing file's tests share: a fresh folder in /tmp for each test, removed with
// whatever is in it, a state folder of the test's own beside it (where copies of old content go
// when a file's folder cannot take them), and running a replace as another user (numeric ids,
// no account).
#pragma once

#include "ScopedEnvironment.h"
#include "core/ReplacingFile.h"

#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <iterator>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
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

// A pattern that differs from block to block, so that a mix of two contents shows.
inline std::string Content(char seed, std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(seed + (i / 4096) % 61 + (i % 7));
    return bytes;
}

inline int Replace(const fs::path& path, const std::string& bytes) {
    return ReplaceFileWith(path.string(), bytes.data(), bytes.size());
}

inline unsigned ModeOf(const fs::path& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
}

// An access ACL in the system.posix_acl_access format: entries of tag, permission bits and id.
struct AclEntry {
    uint16_t tag;
    uint16_t permissions;
    uint32_t id;
};
constexpr uint16_t kTagUserObj = 0x01, kTagUser = 0x02, kTagGroupObj = 0x04, kTagMask = 0x10,
                   kTagOther = 0x20;
constexpr uint32_t kAclNoId = 0xffffffff;

inline std::string AccessAcl(const std::vector<AclEntry>& entries) {
    std::string acl;
    const auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl += static_cast<char>(v >> (8 * i) & 0xff);
    };
    put(2, 4); // version
    for (const AclEntry& e : entries) {
        put(e.tag, 2);
        put(e.permissions, 2);
        put(e.id, 4);
    }
    return acl;
}

// The owner may read and write, the user as given, the owning group read, others nothing; the
// mask as given.
inline std::string AclGrantingOneUser(uint32_t user, uint16_t permissions, uint16_t mask) {
    return AccessAcl({{kTagUserObj, 6, kAclNoId},
                      {kTagUser, permissions, user},
                      {kTagGroupObj, 4, kAclNoId},
                      {kTagMask, mask, kAclNoId},
                      {kTagOther, 0, kAclNoId}});
}

class ReplacingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("quarvel-replace-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        const fs::path state = m_dir.string() + "-state";
        m_environment.Set("XDG_STATE_HOME", state.string());
        RemovedAtEnd(state);
    }
    void TearDown() override {
        for (auto at = m_mounts.rbegin(); at != m_mounts.rend(); ++at)
            ::umount2(at->c_str(), MNT_DETACH);
        m_removed.push_back(m_dir);
        for (const fs::path& folder : m_removed) {
            MakeRemovable(folder);
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }
    // The names in the folder, temporary files included.
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Mounts a small file system of its own on the folder (the test's own by default); false
    // when it cannot.
    bool MountTmpfs(const char* options, const fs::path& on = {}) {
        const fs::path at = on.empty() ? m_dir : on;
        if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options) != 0)
            return false;
        m_mounts.push_back(at);
        return true;
    }
    // Unmounted, in the reverse order, when the test ends.
    void Mounted(const fs::path& at) { m_mounts.push_back(at); }
    // A folder outside the test's own, removed with whatever is in it when the test ends.
    void RemovedAtEnd(const fs::path& folder) { m_removed.push_back(folder); }
    fs::path m_dir;

private:
    // Whatever a test did to the folders' permissions and flags, they can be emptied.
    static void MakeRemovable(const fs::path& folder) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            int flags = 0;
            if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & kLockingFlags)) {
                flags &= ~kLockingFlags;
                static_cast<void>(::ioctl(fd, FS_IOC_SETFLAGS, &flags));
            }
            ::close(fd);
        }
        if (::chmod(folder.c_str(), 0700) != 0)
            return;
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error))
            if (it->is_directory(error) && !it->is_symlink(error))
                MakeRemovable(it->path());
    }
    static constexpr int kLockingFlags = FS_IMMUTABLE_FL | FS_APPEND_FL;
    std::vector<fs::path> m_mounts;
    std::vector<fs::path> m_removed;
    ScopedEnvironment m_environment;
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
