// A replacement's permission bits open it to its group and others only once its ACL limits
// them: where the temporary file has a name (FUSE, NFS), anyone it grants something can open
// it in between. Every change of permission bits that the program makes is seen here, with the
// ACL the file had at that moment.
#include "ReplaceFixture.h"

#include <sys/syscall.h>
#include <sys/xattr.h>

namespace {

struct ModeChange {
    mode_t mode;
    bool hadAcl;
};
std::vector<ModeChange>* g_modeChanges = nullptr;

} // namespace

// The program's fchmod, watched, then done by the system.
extern "C" int fchmod(int fd, mode_t mode) {
    if (g_modeChanges)
        g_modeChanges->push_back(
            {mode, ::fgetxattr(fd, "system.posix_acl_access", nullptr, 0) > 0});
    return static_cast<int>(::syscall(SYS_fchmod, fd, mode));
}

namespace {} // namespace

TEST_F(ReplacingFileTest, AReplacementGrantsNothingBeforeItsAclLimitsIt) {
    const fs::path target = m_dir / "notes.ttg";
    WriteAll(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // User 65533 may not even read it, though the group may.
    const std::string acl = AclGrantingOneUser(65533, 0, 4);
    if (::setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "This file system has no ACLs";
    std::vector<ModeChange> changes;
    g_modeChanges = &changes;
    const int error = Replace(target, "new");
    g_modeChanges = nullptr;
    ASSERT_EQ(error, 0);
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_EQ(ModeOf(target), 0640u);
    ASSERT_FALSE(changes.empty());
    for (const ModeChange& change : changes) {
        SCOPED_TRACE(change.mode);
        EXPECT_TRUE((change.mode & 077) == 0 || change.hadAcl);
    }
    char value[256];
    const ssize_t size = ::getxattr(target.c_str(), "system.posix_acl_access", value, sizeof value);
    EXPECT_EQ(std::string(value, static_cast<std::size_t>(std::max<ssize_t>(size, 0))), acl);
}
