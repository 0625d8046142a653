// A FIFO or a device named where a file is read is refused at once, as a file that cannot be
// read, and nothing changes; named where a file is saved, it is refused with what it is. A watchdog
// ends the test program if an open or a read hangs.
#include "ShellFixture.h"
#include "ViewFixture.h"

#include "platform/FileDialog.h"
#include "resources/Resource.h"

#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Ends the process with SIGALRM when the scope lasts longer than a few seconds.
class Watchdog {
public:
    Watchdog() {
        // Restores the default action, so the alarm ends the process instead of being caught.
        std::signal(SIGALRM, SIG_DFL);
        // After 20 seconds SIGALRM is raised unless the destructor cancels it first.
        alarm(20);
    }
    // Cancels the pending alarm, so a scope that finished in time cannot end a later test.
    ~Watchdog() { alarm(0); }
};

// A FIFO with each extension a reader is chosen by, and /dev/zero.
std::vector<std::string> NonRegularFiles(const TestFolder& folder) {
    std::vector<std::string> paths;
    // One FIFO for each extension that picks a reader, plus one without an extension, so every
    // reader path meets a FIFO.
    for (const char* name :
         {"pipe.qel", "pipe.realqel", "pipe.rvk", "pipe.ttg", "pipe.sph", "pipe.lut", "pipe"}) {
        paths.push_back(folder.Path(name));
        // mkfifo fails on a name that already exists, so each test folder is filled only once.
        EXPECT_EQ(mkfifo(paths.back().c_str(), 0600), 0) << paths.back();
    }
    // A character device that never runs out of bytes, so a reader that does not check the file
    // type would read forever.
    paths.push_back("/dev/zero");
    return paths;
}

// Clears the boxes afterwards, so the next path starts with none shown.
void ExpectRefusal(std::vector<platform::test::ShownBox>& boxes, const std::string& path) {
    ASSERT_EQ(boxes.size(), 1u) << path;
    EXPECT_EQ(boxes[0].text, "Access to " + path + " was denied.");
    EXPECT_EQ(boxes[0].icon, platform::Icon::Stop);
    boxes.clear();
}

class NonRegularFile : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        m_paths = NonRegularFiles(m_dir);
    }

    // A member, so the alarm is armed when the fixture is constructed and covers SetUp as well as
    // the test body.
    Watchdog m_watchdog;
    std::vector<std::string> m_paths;
};

} // namespace

TEST_F(NonRegularFile, AsAVolumeIsRefusedAndTheDocumentKeepsItsVolume) {
    LoadSmallQel();
    for (const std::string& path : m_paths) {
        EXPECT_FALSE(Open(path)) << path;
        ExpectRefusal(Boxes(), path);
        // The document still holds small.qel with its x size of 3.
        EXPECT_FALSE(m_doc.m_bEmpty);
        EXPECT_EQ(m_doc.GetTitle(), "small.qel");
        EXPECT_EQ(m_doc.m_header.xSize, 3);
    }
}

TEST_F(NonRegularFile, AsATagOrSphereFileIsRefusedAndTheTagsStay) {
    for (const UINT command : {ID_TAG_LOAD, ID_TAG_SPHERE})
        for (const std::string& path : m_paths) {
            SCOPED_TRACE(path);
            // Known tag state set before each attempt, so any change caused by the refusal shows.
            m_view.m_nTags = 1;
            m_view.m_pTags[0] = {1, 2, 3};
            m_view.m_nCurrentTag = 2;
            m_view.m_nTagRadius = 4;
            platform::test::QueueFileDialogAnswer(path);
            // True means the view handled the command.
            ASSERT_TRUE(m_view.OnCmdMsg(command));
            ExpectRefusal(Boxes(), path);
            EXPECT_EQ(m_view.m_nTags, 1);
            EXPECT_EQ(m_view.m_pTags[0].z, 3);
            EXPECT_EQ(m_view.m_nCurrentTag, 2);
            EXPECT_EQ(m_view.m_nTagRadius, 4);
        }
}

TEST_F(NonRegularFile, AsAPaletteFileIsRefusedAndTheGreyRampStays) {
    LoadSmallQel();
    // A colour table unlike the grey ramp, so an overwrite of the table would show in the memcmp
    // below.
    for (int i = 0; i < 256; ++i)
        m_view.m_pLut[i] = RGBQUAD{7, 8, 9, 0};
    const std::vector<RGBQUAD> lut(m_view.m_pLut, m_view.m_pLut + 256);
    for (const std::string& path : m_paths) {
        platform::test::QueueFileDialogAnswer(path);
        platform::test::QueueDialogDriver([](CDialog& d) {
            // The colour button opens the file dialog that takes the queued path; the contrast
            // dialog must still be open after the refusal.
            d.ClickButton(IDC_COLOUR);
            EXPECT_TRUE(d.isVisible());
            d.ClickButton(IDOK);
        });
        m_view.OnContrastBrightness();
        ExpectRefusal(Boxes(), path);
        // The colour table is still not in use.
        EXPECT_FALSE(m_view.m_bUseLut);
        EXPECT_EQ(std::memcmp(m_view.m_pLut, lut.data(), 256 * sizeof(RGBQUAD)), 0);
    }
}

TEST_F(NonRegularFile, AsTheTagFileToSaveIsRefusedWithWhatItIsAndStays) {
    LoadSmallQel();
    m_view.m_nTags = 1;
    m_view.m_pTags[0] = {1, 2, 3};
    for (const std::string& path : m_paths) {
        SCOPED_TRACE(path);
        platform::test::QueueFileDialogAnswer(path);
        ASSERT_TRUE(m_view.OnCmdMsg(ID_TAG_SAVE));
        // Every path but /dev/zero is one of the FIFOs.
        const bool fifo = path != "/dev/zero";
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "An error occurred while accessing " + path + ": it is a " +
                                       (fifo ? "FIFO (named pipe)" : "device") +
                                       ", not a regular file.");
        Boxes().clear();
        struct stat st;
        // stat confirms that the save did not replace the FIFO or device with a regular file.
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_TRUE(fifo ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode));
    }
}

using NonRegularFileOnTheCommandLine = ShellFixture;

TEST_F(NonRegularFileOnTheCommandLine, IsReportedAndEndsWithoutWindow) {
    const Watchdog watchdog;
    for (const std::string& path : NonRegularFiles(m_files)) {
        EXPECT_FALSE(Start({path})) << path;
        // Two boxes are shown for each path; only the second, the refusal, is checked.
        ASSERT_EQ(Boxes().size(), 2u) << path;
        EXPECT_EQ(Boxes()[1].text, "Access to " + path + " was denied.");
        EXPECT_EQ(m_app->m_pMainWnd, nullptr);
        // Stops the application before the next path starts it again.
        Stop();
        Boxes().clear();
    }
}
