// Writes into a file itself (it has a second name) that meet another save, a kill or a failing
// disk halfway: the test slows down, or fails, the program's writes into that one file, its
// copies from it, and its clones into it, which the test then does itself by writes.
#include "ReplaceFixture.h"
#include "ScopedEnvironment.h"

#include "core/OsErrorText.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <linux/magic.h>
#include <sys/syscall.h>
#include <sys/vfs.h>

namespace {

// The file whose writes are watched; 0 for none.
std::atomic<ino_t> g_watched{0};
// Each write into it first sends a byte here (when set), then waits this long.
int g_announce = -1;
useconds_t g_delay = 0;
// Writes into it after this many fail with EIO (negative: none fail); so do the next this many
// cuts of its length (negative: all).
int g_writesBeforeFailure = -1;
int g_truncatesToFail = 0;
// Cutting it to length is announced and waited for as well.
bool g_truncateAnnounced = false;
// Reads and copies out of it go 1 MiB at a time, each announced and waited for.
bool g_copiesAnnounced = false;
// The next this many clones into it are done by writes of 1 MiB, stopping with ENOSPC once
// `g_cloneStopsAt` bytes are in (never, when negative).
int g_clonesToFake = 0;
off_t g_cloneStopsAt = -1;

bool Watched(int fd) {
    struct stat st;
    return g_watched != 0 && ::fstat(fd, &st) == 0 && st.st_ino == g_watched;
}

} // namespace

// The program's pwrite and ftruncate, watched, then done by the system.
extern "C" ssize_t pwrite(int fd, const void* bytes, size_t count, off_t at) {
    if (Watched(fd)) {
        if (g_announce >= 0)
            static_cast<void>(::write(g_announce, "w", 1));
        ::usleep(g_delay);
        if (g_writesBeforeFailure == 0) {
            errno = EIO;
            return -1;
        }
        if (g_writesBeforeFailure > 0)
            --g_writesBeforeFailure;
    }
    return ::syscall(SYS_pwrite64, fd, bytes, count, at);
}

extern "C" int ftruncate(int fd, off_t length) {
    if (g_truncateAnnounced && Watched(fd)) {
        static_cast<void>(::write(g_announce, "t", 1));
        ::usleep(g_delay);
    }
    if (g_truncatesToFail != 0 && Watched(fd)) {
        if (g_truncatesToFail > 0)
            --g_truncatesToFail;
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_ftruncate, fd, length));
}

extern "C" ssize_t pread(int fd, void* bytes, size_t count, off_t at) {
    if (g_copiesAnnounced && Watched(fd)) {
        static_cast<void>(::write(g_announce, "c", 1));
        ::usleep(g_delay);
        count = std::min<size_t>(count, size_t(1) << 20);
    }
    return ::syscall(SYS_pread64, fd, bytes, count, at);
}

extern "C" ssize_t copy_file_range(int in, off64_t* inAt, int out, off64_t* outAt, size_t count,
                                   unsigned flags) {
    if (g_copiesAnnounced && Watched(in)) {
        static_cast<void>(::write(g_announce, "c", 1));
        ::usleep(g_delay);
        count = std::min<size_t>(count, size_t(1) << 20);
    }
    return ::syscall(SYS_copy_file_range, in, inAt, out, outAt, count, flags);
}

namespace {

// A clone of `from` into `to` as the file system does it: a range at a time, not in one step.
int FakeClone(int to, int from) {
    std::vector<char> chunk(std::size_t(1) << 20);
    for (off_t at = 0;; at += static_cast<off_t>(chunk.size())) {
        if (g_cloneStopsAt >= 0 && at >= g_cloneStopsAt) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t n = ::syscall(SYS_pread64, from, chunk.data(), chunk.size(), at);
        if (n <= 0)
            return static_cast<int>(n);
        if (::pwrite(to, chunk.data(), static_cast<size_t>(n), at) != n)
            return -1;
    }
}

} // namespace

extern "C" int ioctl(int fd, unsigned long request, ...) {
    va_list arguments;
    va_start(arguments, request);
    const unsigned long argument = va_arg(arguments, unsigned long);
    va_end(arguments);
    if (request == FICLONE && g_clonesToFake > 0 && Watched(fd)) {
        --g_clonesToFake;
        return FakeClone(fd, static_cast<int>(argument));
    }
    return static_cast<int>(::syscall(SYS_ioctl, fd, request, argument));
}

namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;

class InPlaceInterruptedTest : public ReplacingFileTest {
protected:
    void SetUp() override {
        ReplacingFileTest::SetUp();
        m_target = m_dir / "scan.qel";
        WriteAll(m_target, m_old);
        fs::create_hard_link(m_target, m_dir / "second.qel");
        struct stat st {};
        ASSERT_EQ(::stat(m_target.c_str(), &st), 0);
        g_watched = st.st_ino;
    }
    void TearDown() override {
        g_watched = 0;
        g_announce = -1;
        g_delay = 0;
        g_writesBeforeFailure = -1;
        g_truncatesToFail = 0;
        g_truncateAnnounced = false;
        g_copiesAnnounced = false;
        g_clonesToFake = 0;
        g_cloneStopsAt = -1;
        ReplacingFileTest::TearDown();
    }
    // The copies of old content left in the folder (the test's own by default).
    std::vector<fs::path> Copies(const fs::path& in = {}) const {
        const fs::path folder = in.empty() ? m_dir : in;
        std::vector<fs::path> copies;
        for (const std::string& name : Names(folder))
            if (name.rfind("scan.qel.quarvel-old-", 0) == 0)
                copies.push_back(folder / name);
        return copies;
    }
    // Saves the content in a child process; once `count` steps of the kind ('w' write, 't' cut
    // to length, 'c' copy out of the file) have begun, does the action, then waits for the
    // child, which the action may have killed. Returns the child's status.
    int SaveUntil(char kind, int count, const std::string& content,
                  const std::function<void(pid_t)>& action) {
        int steps[2], go[2];
        if (::pipe(steps) != 0 || ::pipe(go) != 0)
            return -1;
        g_announce = steps[1];
        const pid_t saver = StartSave(m_target, content, go[0]);
        // Only the child announces: the steps end when it does.
        g_announce = -1;
        ::close(steps[1]);
        static_cast<void>(::write(go[1], "g", 1));
        for (char step = 0; count > 0 && ::read(steps[0], &step, 1) == 1;)
            count -= step == kind;
        action(saver);
        int status = -1;
        ::waitpid(saver, &status, 0);
        for (const int fd : {steps[0], go[0], go[1]})
            ::close(fd);
        return status;
    }
    void KillSaveAt(char kind, int count, const std::string& content) {
        SaveUntil(kind, count, content, [](pid_t saver) { ::kill(saver, SIGKILL); });
    }
    // Makes the folder take no new names from this user; false when it cannot.
    static bool LockFolder(const fs::path& folder, bool on) {
        if (::geteuid() != 0)
            return ::chmod(folder.c_str(), on ? 0555 : 0755) == 0;
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        const bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                          (flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL,
                           ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
        if (fd >= 0)
            ::close(fd);
        return done;
    }
    // Starts a save of the content in a child process, which waits for a byte on `go`.
    static pid_t StartSave(const fs::path& target, const std::string& content, int go) {
        const pid_t child = ::fork();
        if (child == 0) {
            char byte;
            static_cast<void>(::read(go, &byte, 1));
            ::_exit(Replace(target, content) == 0 ? 0 : 1);
        }
        return child;
    }
    const std::string m_old = Content('a', 8 * kMiB + 4321);
    fs::path m_target;
};

} // namespace

TEST_F(InPlaceInterruptedTest, TwoSavesAtOnceWriteOneAfterTheOther) {
    g_delay = 30000;
    int writes[2], goFirst[2], goSecond[2];
    ASSERT_EQ(::pipe(writes), 0);
    ASSERT_EQ(::pipe(goFirst), 0);
    ASSERT_EQ(::pipe(goSecond), 0);
    g_announce = writes[1];
    const std::string first = Content('F', 8 * kMiB), second = Content('S', 6 * kMiB);
    const pid_t a = StartSave(m_target, first, goFirst[0]);
    const pid_t b = StartSave(m_target, second, goSecond[0]);
    // The second starts while the first is writing into the file.
    ASSERT_EQ(::write(goFirst[1], "g", 1), 1);
    char byte;
    ASSERT_EQ(::read(writes[0], &byte, 1), 1);
    ASSERT_EQ(::write(goSecond[1], "g", 1), 1);
    int statusA = -1, statusB = -1;
    ::waitpid(a, &statusA, 0);
    ::waitpid(b, &statusB, 0);
    for (const int fd : {writes[0], writes[1], goFirst[0], goFirst[1], goSecond[0], goSecond[1]})
        ::close(fd);
    EXPECT_EQ(statusA, 0);
    EXPECT_EQ(statusB, 0);
    EXPECT_TRUE(ReadAll(m_target) == second);
    EXPECT_TRUE(ReadAll(m_dir / "second.qel") == second);
    EXPECT_EQ(Copies(), std::vector<fs::path>{});
}

TEST_F(InPlaceInterruptedTest, AKilledSaveLeavesTheOldContentInItsCopy) {
    g_delay = 50000;
    // Killed once its second write into the file has begun: the first is in.
    KillSaveAt('w', 2, Content('N', 8 * kMiB));
    EXPECT_FALSE(ReadAll(m_target) == m_old);
    const std::vector<fs::path> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadAll(copies[0]) == m_old);
    EXPECT_EQ(ModeOf(copies[0]), 0600u);
}

TEST_F(InPlaceInterruptedTest, AFailedWriteGetsTheOldContentBackOrSaysWhereItIs) {
    for (const bool putBackFails : {false, true}) {
        SCOPED_TRACE(putBackFails ? "the write back fails too" : "the write back succeeds");
        g_writesBeforeFailure = 3;
        g_truncatesToFail = putBackFails ? -1 : 0;
        ReplacingFile file(m_target.string());
        file.Write(Content('N', 8 * kMiB).data(), 8 * kMiB);
        EXPECT_EQ(file.Commit(), EIO);
        g_writesBeforeFailure = -1;
        g_truncatesToFail = 0;
        const std::vector<fs::path> copies = Copies();
        if (putBackFails) {
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(file.Failure().keptCopy, copies[0].string());
            EXPECT_TRUE(ReadAll(copies[0]) == m_old);
            fs::remove(copies[0]);
            WriteAll(m_target, m_old);
        } else {
            EXPECT_EQ(copies, std::vector<fs::path>{});
            EXPECT_EQ(file.Failure().keptCopy, "");
            EXPECT_TRUE(ReadAll(m_target) == m_old);
            EXPECT_TRUE(ReadAll(m_dir / "second.qel") == m_old);
        }
    }
}

TEST_F(InPlaceInterruptedTest, AKillAtAnyStepLeavesTheOldContentWholeInACopyOrUntouched) {
    const struct {
        const char* name;
        char step;
        int count;
        std::size_t newLength;
        bool cloned;   // the file system shares blocks (the test clones, a range at a time)
        bool changing; // the file has begun to change
    } cases[] = {
        {"inside the clone", 'w', 2, 8 * kMiB, true, true},
        {"between the clone and the cut to length", 't', 1, 6 * kMiB, true, true},
        {"inside the copy of the old content", 'c', 2, 8 * kMiB, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(m_target, m_old);
        g_delay = 50000;
        g_clonesToFake = c.cloned ? 1 : 0;
        g_truncateAnnounced = c.step == 't';
        g_copiesAnnounced = c.step == 'c';
        KillSaveAt(c.step, c.count, Content('N', c.newLength));
        g_delay = 0;
        const std::vector<fs::path> copies = Copies();
        if (c.changing) {
            EXPECT_FALSE(ReadAll(m_target) == m_old);
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_TRUE(ReadAll(copies[0]) == m_old);
            EXPECT_EQ(ModeOf(copies[0]), 0600u);
        } else {
            // A copy that is not whole has no name that says it holds the old content.
            EXPECT_TRUE(ReadAll(m_target) == m_old);
            EXPECT_EQ(copies, std::vector<fs::path>{});
        }
        for (const fs::path& copy : copies)
            fs::remove(copy);
    }
}

TEST_F(InPlaceInterruptedTest, AFailureInsideOrAfterTheCloneGetsTheOldContentBack) {
    const struct {
        const char* name;
        off_t stopsAt; // where the clone fails with ENOSPC; negative: never
        int truncatesToFail;
        int error;
    } cases[] = {
        {"the clone stops part way", 3 * off_t(kMiB), 0, ENOSPC},
        {"the cut to length fails", -1, 1, EIO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_clonesToFake = 1;
        g_cloneStopsAt = c.stopsAt;
        g_truncatesToFail = c.truncatesToFail;
        EXPECT_EQ(Replace(m_target, Content('N', 6 * kMiB)), c.error);
        EXPECT_TRUE(ReadAll(m_target) == m_old);
        EXPECT_TRUE(ReadAll(m_dir / "second.qel") == m_old);
        EXPECT_EQ(Copies(), std::vector<fs::path>{});
    }
}

TEST_F(InPlaceInterruptedTest, TheCopyIsKeptOnADiskThatOutlivesTheFile) {
    // A folder held in memory: a small tmpfs of the test's own, else the system's /dev/shm.
    fs::path memory = m_dir / "memory";
    fs::create_directory(memory);
    if (::geteuid() != 0 || !MountTmpfs("size=64m", memory)) {
        memory = fs::path("/dev/shm") / m_dir.filename();
        struct statfs shm {};
        if (::statfs("/dev/shm", &shm) != 0 || shm.f_type != TMPFS_MAGIC)
            GTEST_SKIP() << "No folder held in memory (tmpfs) can be made here";
        fs::create_directory(memory);
        RemovedAtEnd(memory);
    }
    struct statfs here {};
    if (::statfs(m_dir.c_str(), &here) != 0 || here.f_type == TMPFS_MAGIC)
        GTEST_SKIP() << "The test folder " << m_dir << " is itself held in memory";
    const fs::path state = m_dir / "state";
    fs::create_directory(state);
    const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, m_target.c_str(), past, 0), 0);
    ASSERT_TRUE(LockFolder(m_dir, true));
    ScopedEnvironment environment;
    environment.Set("TMPDIR", memory.string());
    {
        SCOPED_TRACE("a killed save: the copy is in the state folder, not in memory");
        environment.Set("XDG_STATE_HOME", state.string());
        g_delay = 50000;
        KillSaveAt('w', 2, Content('N', 8 * kMiB));
        g_delay = 0;
        const std::vector<fs::path> copies = Copies(state / "quarvel");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(ReadAll(copies[0]) == m_old);
        EXPECT_EQ(ModeOf(state / "quarvel"), 0700u);
        EXPECT_EQ(Copies(memory), std::vector<fs::path>{});
        fs::remove(copies[0]);
    }
    ASSERT_TRUE(LockFolder(m_dir, false));
    WriteAll(m_target, m_old);
    ASSERT_EQ(::utimensat(AT_FDCWD, m_target.c_str(), past, 0), 0);
    ASSERT_TRUE(LockFolder(m_dir, true));
    {
        SCOPED_TRACE("no folder on a disk can take the copy: the file is left as it was");
        environment.Set("XDG_STATE_HOME", (m_target / "state").string());
        ReplacingFile file(m_target.string());
        file.Write("new", 3);
        EXPECT_EQ(file.Commit(), kErrorNoCopy);
        EXPECT_TRUE(ReadAll(m_target) == m_old);
        struct stat st {};
        ASSERT_EQ(::stat(m_target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, past[1].tv_sec);
        EXPECT_EQ(file.Failure().folder,
                  "beside it (its folder takes no new names), in " + (m_target / "state").string() +
                      "/quarvel (a part of the path is not a folder) or in " + memory.string() +
                      " (it is held in memory, and a copy there would not outlive a stop of the "
                      "machine)");
        EXPECT_EQ(Names(memory), std::vector<std::string>{});
    }
    {
        SCOPED_TRACE("a file held in memory may keep its copy in memory");
        const fs::path scans = memory / "scans";
        fs::create_directory(scans);
        WriteAll(scans / "scan.qel", "old");
        fs::create_hard_link(scans / "scan.qel", scans / "second.qel");
        ASSERT_TRUE(LockFolder(scans, true));
        EXPECT_EQ(Replace(scans / "scan.qel", "new"), 0);
        ASSERT_TRUE(LockFolder(scans, false));
        EXPECT_EQ(ReadAll(scans / "second.qel"), "new");
        EXPECT_EQ(Names(memory), std::vector<std::string>{"scans"});
    }
    ASSERT_TRUE(LockFolder(m_dir, false));
}

TEST_F(InPlaceInterruptedTest, ACopyRenamedAwayIsNotTakenForTheFileAtItsName) {
    // Someone who may write to the folder renames the copy while the save runs and puts a file
    // of his own at its name: his file stays, and so does the copy under its new name.
    g_delay = 30000;
    std::vector<fs::path> copies;
    const int status = SaveUntil('w', 1, Content('N', 8 * kMiB), [&](pid_t) {
        copies = Copies();
        if (copies.size() != 1)
            return;
        fs::rename(copies[0], m_dir / "moved");
        WriteAll(copies[0], "his");
    });
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadAll(copies[0]), "his");
    EXPECT_TRUE(ReadAll(m_dir / "moved") == m_old);
}

TEST_F(InPlaceInterruptedTest, ARenameSaveWaitsForAWriteIntoTheFile) {
    NEED_ROOT();
    // A group member's save goes into the file (he cannot give a new file its owner); the
    // owner's own save, a moment later, replaces it by a rename, once the member's is done.
    fs::remove(m_dir / "second.qel");
    const gid_t group = 4242;
    const User member{4243, 4243, {group}};
    ASSERT_EQ(::chown(m_dir.c_str(), 0, group), 0);
    ASSERT_EQ(::chmod(m_dir.c_str(), 0775), 0);
    ASSERT_EQ(::chown(m_target.c_str(), 0, group), 0);
    ASSERT_EQ(::chmod(m_target.c_str(), 0664), 0);
    // The member takes over a second to write, far longer than the owner's save.
    g_delay = 150000;
    int steps[2];
    ASSERT_EQ(::pipe(steps), 0);
    g_announce = steps[1];
    const std::string memberContent = Content('M', 8 * kMiB), ownerContent = Content('O', 4 * kMiB);
    const int replaced = ::open(m_target.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(replaced, 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        const bool became = ::setgroups(1, &group) == 0 &&
                            ::setresgid(member.gid, member.gid, member.gid) == 0 &&
                            ::setresuid(member.uid, member.uid, member.uid) == 0;
        ::_exit(became && Replace(m_target, memberContent) == 0 ? 0 : 1);
    }
    char step;
    ASSERT_EQ(::read(steps[0], &step, 1), 1);
    g_delay = 0;
    g_announce = -1;
    EXPECT_EQ(Replace(m_target, ownerContent), 0);
    // Read at once: a rename that did not wait leaves the member still writing into the
    // file it replaced, which then holds only part of his content.
    EXPECT_TRUE(ReadAll("/proc/self/fd/" + std::to_string(replaced)) == memberContent)
        << "the rename did not wait";
    ::close(replaced);
    int status = -1;
    ::waitpid(writer, &status, 0);
    ::close(steps[0]);
    ::close(steps[1]);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(ReadAll(m_target) == ownerContent);
    EXPECT_EQ(Copies(), std::vector<fs::path>{});
}
