// Writes into a file itself (it has a second name) that meet another save, a kill or a failing
// disk halfway: the test slows down, or fails, the program's writes into that one file.
#include "ReplaceFixture.h"

#include "core/OsErrorText.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/syscall.h>

namespace {

// The file whose writes are watched; 0 for none.
std::atomic<ino_t> g_watched{0};
// Each write into it first sends a byte here (when set), then waits this long.
int g_announce = -1;
useconds_t g_delay = 0;
// Writes into it after this many fail with EIO (negative: none fail); so does emptying it.
int g_writesBeforeFailure = -1;
bool g_truncateFails = false;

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
    if (g_truncateFails && Watched(fd)) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_ftruncate, fd, length));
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
        g_truncateFails = false;
        ReplacingFileTest::TearDown();
    }
    // The copies of old content left in the folder.
    std::vector<fs::path> Copies() const {
        std::vector<fs::path> copies;
        for (const std::string& name : Names(m_dir))
            if (name.rfind("scan.qel.quarvel-old-", 0) == 0)
                copies.push_back(m_dir / name);
        return copies;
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
    const std::string m_old = Content('a', 8 * kMiB);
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
    int writes[2], go[2];
    ASSERT_EQ(::pipe(writes), 0);
    ASSERT_EQ(::pipe(go), 0);
    g_announce = writes[1];
    const pid_t saver = StartSave(m_target, Content('N', 8 * kMiB), go[0]);
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    // Killed once its second write into the file has begun: the first is in.
    char byte;
    ASSERT_EQ(::read(writes[0], &byte, 1), 1);
    ASSERT_EQ(::read(writes[0], &byte, 1), 1);
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    for (const int fd : {writes[0], writes[1], go[0], go[1]})
        ::close(fd);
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
        g_truncateFails = putBackFails;
        ReplacingFile file(m_target.string());
        file.Write(Content('N', 8 * kMiB).data(), 8 * kMiB);
        EXPECT_EQ(file.Commit(), EIO);
        g_writesBeforeFailure = -1;
        g_truncateFails = false;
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
