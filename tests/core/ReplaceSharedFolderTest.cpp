// Replacing files in folders that several users share: a sticky folder anyone may write to,
// a group's folder, files with ACLs and more than one name. The tests run as root and act as
// the users.
#include "ReplaceFixture.h"

#include "core/OsErrorText.h"

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/xattr.h>

namespace {

// Numeric ids with no accounts. Only kMember has the supplementary group 5000, which is the group
// given to the lab and group folders below.
const User kVictim{4001, 4001, {}};
const User kOther{4002, 4002, {}};
const User kMember{4003, 4003, {5000}};
const User kAclUser{4004, 4004, {}};

// lstat reports a link's own owner, not its target's owner. If it fails, the zeroed struct is
// returned.
struct stat StatOf(const fs::path& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

void Own(const fs::path& path, uid_t uid, gid_t gid, mode_t mode) {
    // lchown gives a link itself its owner, and the link's owner is what the replace checks. chmod
    // is skipped for links because it would change the target instead.
    ASSERT_EQ(::lchown(path.c_str(), uid, gid), 0) << path;
    if (!fs::is_symlink(path)) {
        ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
    }
}

void MakeFile(const fs::path& path, uid_t uid, gid_t gid, mode_t mode) {
    WriteAll(path, "old");
    Own(path, uid, gid, mode);
}

void MakeLink(const fs::path& link, const std::string& to, uid_t uid) {
    fs::create_symlink(to, link);
    // The mode is ignored here, since Own never calls chmod on a link.
    Own(link, uid, uid, 0);
}

// The file's extended attributes, names and values, in the order listed.
std::vector<std::string> Attributes(const fs::path& path) {
    std::vector<std::string> out;
    char names[4096];
    // llistxattr fills the buffer with NUL-separated names and returns their total length. The
    // loop steps over each name by strlen + 1. A negative n, meaning an error, skips the loop.
    const ssize_t n = ::llistxattr(path.c_str(), names, sizeof names);
    for (ssize_t at = 0; at < n; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
        char value[4096];
        // A value that cannot be read is recorded as empty rather than dropped, so the name still
        // counts.
        const ssize_t size = ::lgetxattr(path.c_str(), names + at, value, sizeof value);
        out.push_back(std::string(names + at) + "=" +
                      std::string(value, static_cast<std::size_t>(std::max<ssize_t>(size, 0))));
    }
    // Sorting makes the before and after lists comparable whatever order the kernel lists them in.
    std::sort(out.begin(), out.end());
    return out;
}

// The owner, user 4004 and the mask may read and write, the owning group only read, others
// nothing.
std::string AclWithUser4004() {
    return AclGrantingOneUser(4004, 6, 6);
}

// Opens the file for writing in a child running as the user. It yields 1 only when both open and
// close succeed. A child that could not become the user returns -1 from RunAs, which also counts
// as false.
bool CanWrite(const User& user, const fs::path& path) {
    return RunAs(user, [&] {
               const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
               return fd >= 0 && ::close(fd) == 0 ? 1 : 0;
           }) == 1;
}

class ReplaceSharedFolderTest : public ReplacingFileTest {
protected:
    void SetUp() override {
        // The base SetUp runs first, so m_dir and the state folder exist and are removed at the
        // end even when NEED_ROOT skips the test.
        ReplacingFileTest::SetUp();
        NEED_ROOT();
        m_shared = m_dir / "shared";
        m_home = m_dir / "home";
        fs::create_directory(m_shared);
        // Sticky and writable by anyone: every user may add names, but only a name's owner, the
        // folder's owner (root here) or root may remove or rename it.
        ASSERT_EQ(::chmod(m_shared.c_str(), 01777), 0);
        fs::create_directory(m_home);
        // The victim's home, whose profile holding "old" is what the links point at.
        Own(m_home, kVictim.uid, kVictim.gid, 0755);
        MakeFile(m_home / "profile", kVictim.uid, kVictim.gid, 0644);
    }
    fs::path m_shared, m_home;
};

} // namespace

TEST_F(ReplaceSharedFolderTest, InAStickyFolderOnlyTheUsersOwnOrTheFolderOwnersLinksAreFollowed) {
    struct Case {
        const char* name;
        const char* to;
        uid_t linkOwner;     // none: a regular file of the other user
        const char* through; // the rest of the path, after a link to a folder
        int error;
    };
    // uid -1 marks the case that uses another user's regular file instead of a link.
    const uid_t noLink = static_cast<uid_t>(-1);
    // Links made by kOther are refused with kErrorForeignLink, whether they name the file, a
    // missing file or a folder on the way. Links made by the victim, or by root as the folder's
    // owner, are followed. The c_str of m_home stays valid because m_home outlives the loop.
    const Case cases[] = {
        {"planted.ijm", "../home/profile", kOther.uid, "", kErrorForeignLink},
        {"dangling.ijm", "../home/made", kOther.uid, "", kErrorForeignLink},
        {"theirs.ijm", nullptr, noLink, "", EACCES},
        {"own.ijm", "../home/profile", kVictim.uid, "", 0},
        {"folder-owners.ijm", "../home/profile", 0, "", 0},
        // Links to folders, on any part of the path.
        {"proj", "../home", kOther.uid, "/profile", kErrorForeignLink},
        {"proj-abs", m_home.c_str(), kOther.uid, "/profile", kErrorForeignLink},
        {"deeper", "../home", kOther.uid, "/../home/profile", kErrorForeignLink},
        {"own-proj", "../home", kVictim.uid, "/profile", 0},
        {"owners-proj", "../home", 0, "/./profile", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path link = m_shared / c.name;
        if (c.linkOwner == noLink)
            MakeFile(link, kOther.uid, kOther.gid, 0666);
        else
            MakeLink(link, c.to, c.linkOwner);
        // For links to folders, the rest of the path is appended, so the link sits in the middle
        // of the path.
        EXPECT_EQ(ReplaceAs(kVictim, link.string() + c.through, "macro"), c.error);
        EXPECT_EQ(ReadAll(m_home / "profile"), c.error == 0 ? "macro" : "old");
        // The link itself is neither replaced nor given a new owner, so any write went to its
        // target.
        EXPECT_EQ(fs::is_symlink(link), c.linkOwner != noLink);
        EXPECT_EQ(StatOf(link).st_uid, c.linkOwner == noLink ? kOther.uid : c.linkOwner);
        WriteAll(m_home / "profile", "old");
    }
    // The dangling case must not create its target, and the replace must leave no temporary file
    // in home.
    EXPECT_FALSE(fs::exists(m_home / "made"));
    EXPECT_EQ(Names(m_home), std::vector<std::string>{"profile"});
    EXPECT_EQ(OsErrorText(kErrorForeignLink),
              "it is, or leads through, a symbolic link that another user made in a folder that "
              "others may write to");
}

TEST_F(ReplaceSharedFolderTest, ADerivedNameFollowsNoOtherUsersLinkWhereOthersMayWrite) {
    // A lab's group folder: its members may add names, and so plant links at the names that
    // the program derives from a volume's.
    const fs::path lab = m_dir / "lab";
    fs::create_directory(lab);
    // Setgid and group-writable: kMember may add names here, so a link with a member as owner is
    // one that a member could have planted.
    Own(lab, kVictim.uid, 5000, 02775);
    const fs::path mine = m_dir / "mine";
    fs::create_directory(mine);
    Own(mine, kVictim.uid, kVictim.gid, 0755);
    struct Case {
        fs::path link;
        uid_t owner;
        LastName last;
        int error;
    };
    // Derived names refuse member links in lab, while Chosen ones are followed. In mine, 0755,
    // only the victim could have added names, so a link owned by the member is still followed.
    const Case cases[] = {
        {lab / "scan.ijm", kMember.uid, LastName::Derived, kErrorForeignLink},
        {lab / "scan0000.bmp", kMember.uid, LastName::Derived, kErrorForeignLink},
        {lab / "own.ijm", kVictim.uid, LastName::Derived, 0},
        // A name the user chose in a dialog is followed as the kernel would.
        {lab / "chosen.ttg", kMember.uid, LastName::Chosen, 0},
        // Where only the user may add names, his folder's links are his.
        {mine / "scan.ijm", kMember.uid, LastName::Derived, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.string());
        MakeLink(c.link, (m_home / "profile").string(), c.owner);
        const int error = RunAs(kVictim, [&] {
            // Only the first option is set; the second is left at its default.
            return ReplaceFileWith(c.link.string(), "macro", 5, {c.last, {}});
        });
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(ReadAll(m_home / "profile"), c.error == 0 ? "macro" : "old");
        EXPECT_TRUE(fs::is_symlink(c.link));
        WriteAll(m_home / "profile", "old");
    }
    EXPECT_EQ(Names(m_home), std::vector<std::string>{"profile"});
}

TEST_F(ReplaceSharedFolderTest, ADerivedNameFollowsNoOtherUsersFolderLinkOnTheWay) {
    // The user opened lab/scan/bone.qel; a member moved scan away and put a link to the
    // user's own private folder in its place.
    const fs::path lab = m_dir / "lab";
    fs::create_directory(lab);
    // The lab is owned by root with group 5000. The private folder, 0700, is reachable only by the
    // victim. scan is a member's link to it and own is the victim's.
    Own(lab, 0, 5000, 02775);
    const fs::path mine = m_home / "private";
    fs::create_directory(mine);
    Own(mine, kVictim.uid, kVictim.gid, 0700);
    MakeFile(mine / "bone.ijm", kVictim.uid, kVictim.gid, 0600);
    MakeLink(lab / "scan", mine.string(), kMember.uid);
    MakeLink(lab / "own", mine.string(), kVictim.uid);
    // A "./" after the link still counts as passing through it. A Chosen path through the same
    // link is followed.
    const struct {
        const char* path;
        LastName last;
        int error;
    } cases[] = {
        {"scan/bone.ijm", LastName::Derived, kErrorForeignLink},
        {"scan/./bone.ijm", LastName::Derived, kErrorForeignLink},
        {"own/bone.ijm", LastName::Derived, 0},
        // A path the user chose is followed as the kernel would.
        {"scan/bone.ijm", LastName::Chosen, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string path = (lab / c.path).string();
        EXPECT_EQ(RunAs(kVictim,
                        [&] {
                            return ReplaceFileWith(path, "macro", 5, {c.last, {}});
                        }),
                  c.error);
        EXPECT_EQ(ReadAll(mine / "bone.ijm"), c.error == 0 ? "macro" : "old");
        WriteAll(mine / "bone.ijm", "old");
    }
}

TEST_F(ReplaceSharedFolderTest, NamesOthersPlantedForTemporaryFilesStopNothing) {
    const fs::path target = m_shared / "scan.ttg";
    MakeFile(target, kVictim.uid, kVictim.gid, 0644);
    std::vector<std::string> expected{"scan.ttg"};
    // Every name another user could guess from the process id and a count.
    const auto plant = [&] {
        // plant runs in the child before it becomes the victim, so getpid here is the pid of the
        // process that replaces, and the names match those the replace might try. Root then hands
        // them to kOther.
        for (int i = 0; i < 100; ++i) {
            const fs::path name =
                m_shared / (".qv" + std::to_string(::getpid()) + "-" + std::to_string(i));
            WriteAll(name, "");
            static_cast<void>(::chown(name.c_str(), kOther.uid, kOther.gid));
        }
    };
    // The third argument to RunAs runs plant with root's privileges before the switch to the
    // victim.
    EXPECT_EQ(RunAs(
                  kVictim, [&] { return Replace(target, "new"); }, plant),
              0);
    EXPECT_EQ(ReadAll(target), "new");
    const std::vector<std::string> names = Names(m_shared);
    // 101 is the 100 planted names plus the target: the replace removed none of them and left no
    // temporary file of its own.
    EXPECT_EQ(names.size(), 101u);
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.rfind(".qv", 0) == 0; }),
              100);
}

TEST_F(ReplaceSharedFolderTest, AFileKeepsOwnerGroupModeAclAttributesAndEveryName) {
    const fs::path group = m_dir / "group";
    fs::create_directory(group);
    Own(group, 0, 5000, 02775);
    struct Case {
        const char* name;
        User saver;
        uid_t owner;
        gid_t ownerGroup;
        mode_t mode;
        bool acl;
        bool secondName;
        User stillWrites;
    };
    // The savers are root; the ACL user, who may write only through its ACL entry; a member,
    // through the 0664 group bit; and the owner of a file with a second hard link outside the
    // folder.
    const Case cases[] = {
        {"acl-by-root.ttg", User{0, 0, {}}, 4001, 5000, 0640, true, false, kAclUser},
        {"acl-by-its-user.ttg", kAclUser, 4001, 5000, 0640, true, false, kAclUser},
        {"members.ttg", kMember, kOther.uid, 5000, 0664, false, false, User{4005, 4005, {5000}}},
        {"two-names.ttg", kVictim, kVictim.uid, 5000, 0664, false, true, kMember},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = group / c.name;
        MakeFile(path, c.owner, c.ownerGroup, c.mode);
        // A user attribute, which must survive the replace along with the ACL.
        ASSERT_EQ(::setxattr(path.c_str(), "user.quarvel.note", "kept", 4, 0), 0);
        const std::string acl = AclWithUser4004();
        if (c.acl) {
            ASSERT_EQ(
                ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
        }
        const fs::path other = m_dir / (std::string(c.name) + ".link");
        if (c.secondName)
            fs::create_hard_link(path, other);
        // The owner, mode and attributes are taken before the replace to be compared after it.
        const struct stat before = StatOf(path);
        const std::vector<std::string> attributes = Attributes(path);

        ASSERT_EQ(ReplaceAs(c.saver, path, "new content"), 0);
        const struct stat after = StatOf(path);
        EXPECT_EQ(ReadAll(path), "new content");
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(Attributes(path), attributes);
        // A different member, 4005, checks that group writing survives, not just that the saver
        // can still write.
        EXPECT_TRUE(CanWrite(c.stillWrites, path));
        if (c.secondName) {
            // The second name shows the new content, so the file reached under both names was
            // changed, not swapped for a new one.
            EXPECT_EQ(ReadAll(other), "new content");
        }
        // Does nothing in cases that have no second name.
        fs::remove(other);
    }
    // One name per case: no temporary files are left.
    EXPECT_EQ(Names(group).size(), std::size(cases));
}

TEST_F(ReplaceSharedFolderTest, AFolderTheUserMayWriteButNotReadTakesTheFile) {
    const fs::path drop = m_dir / "drop";
    fs::create_directory(drop);
    MakeFile(drop / "f.ttg", kVictim.uid, kVictim.gid, 0644);
    // Restricted only after the file exists. 0300 allows adding and opening names but not listing
    // them. Names runs as root, so it can still list.
    Own(drop, kVictim.uid, kVictim.gid, 0300);
    EXPECT_EQ(ReplaceAs(kVictim, drop / "f.ttg", "new tags"), 0);
    EXPECT_EQ(ReadAll(drop / "f.ttg"), "new tags");
    EXPECT_EQ(Names(drop), std::vector<std::string>{"f.ttg"});
}
