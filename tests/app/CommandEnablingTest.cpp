/*
 * Asks the frame for command state after each load and after a failed load, then checks which
 * commands are enabled. It also checks that a disabled command is not run. Volume shortcuts must
 * do nothing without a volume, and Save must never run or change the file.
 */
#include "ShellFixture.h"

#include "document/QuarvelDoc.h"
#include "platform/AfxRes.h"
#include "resources/Resource.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

// Enabled only while a volume is loaded.
const UINT kLoadedCommands[] = {
    ID_HEADER_INFORMATION, ID_COPY_METADATA,  ID_EXPORT_CROP, ID_EXPORT_IMAGEJ, ID_EXPORT_DRISHTI,
    ID_VIEW_SLICE,         ID_TOOL_SLICE,     ID_VIEW_ZOOM,   ID_TOOL_ZOOM,     ID_VIEW_CONTRAST,
    ID_TOOL_CONTRAST,      ID_EXPORT_BITMAPS, ID_EDIT_COPY,   ID_FILE_PRINT,    ID_TAG_SAVE,
};

// Commands the document never disables.
const UINT kFreeCommands[] = {
    ID_SLICE_UP,        ID_SLICE_DOWN,      ID_PLANE_XY,         ID_PLANE_XZ,    ID_PLANE_YZ,
    ID_VIEW_SLICE_BARS, ID_TOOL_SLICE_BARS, ID_VIEW_ORIGIN_BARS, ID_TOOL_ORIGIN, ID_VOXEL_AVERAGE};

class CommandEnabling : public ShellFixture {
protected:
    // Fills a CCmdUI through the frame, the same query a menu update makes.
    bool Enabled(UINT id) {
        CCmdUI ui(id);
        Frame()->GetCommandState(&ui);
        return ui.m_bEnabled;
    }
    // Every command of the table against the state expected of it.
    void ExpectState(bool loaded, bool real) {
        for (UINT id : kLoadedCommands)
            EXPECT_EQ(Enabled(id), loaded) << id;
        // Scale and offset also need a real-valued volume. Save is always disabled. The free
        // commands are always enabled.
        EXPECT_EQ(Enabled(ID_SCALE_OFFSET), loaded && real);
        EXPECT_FALSE(Enabled(ID_FILE_SAVE));
        for (UINT id : kFreeCommands)
            EXPECT_TRUE(Enabled(id)) << id;
    }
    void Open(const std::string& path) {
        m_app->OpenDocumentFile(path);
        QApplication::processEvents();
    }
    // Writes a 2 by 2 by 2 .realqel volume holding eight values.
    std::string RealVolume() {
        return m_files.Write("r.realqel",
                             RealQelBytes(SmallHeader(2, 2, 2), {1, 2, 3, 4, 5, 6, 7, 8}));
    }
};

} // namespace

// The seven-byte file fails to load. The document is then left with no volume, and every
// volume-bound command is disabled again.
TEST_F(CommandEnabling, FollowsTheDocumentThroughLoadsAndRefusals) {
    ASSERT_TRUE(Start());
    ExpectState(false, false);
    Open(Volume("a.qel"));
    ExpectState(true, false);
    Open(RealVolume());
    ExpectState(true, true);
    Open(Volume("b.qel"));
    ExpectState(true, false);
    Open(m_files.Write("bad.qel", {1, 2, 3, 4, 5, 6, 7}));
    ExpectState(false, false);
}

TEST_F(CommandEnabling, ADisabledCommandDoesNotRun) {
    ASSERT_TRUE(Start({Volume("a.qel")}));
    const int dialogs = platform::test::DialogsRun();
    // SendCommand reports false for the disabled command, and no dialog runs. Once a real volume
    // is loaded, the dialog runs once and the queued driver cancels it.
    EXPECT_FALSE(Frame()->SendCommand(ID_SCALE_OFFSET)); // an 8-bit volume: no rescale
    EXPECT_EQ(platform::test::DialogsRun(), dialogs);
    Open(RealVolume());
    platform::test::QueueDialogDriver([](CDialog& d) { d.ClickButton(IDCANCEL); });
    const int before = platform::test::DialogsRun();
    EXPECT_TRUE(Frame()->SendCommand(ID_SCALE_OFFSET));
    EXPECT_EQ(platform::test::DialogsRun(), before + 1);
}

TEST_F(CommandEnabling, VolumeAcceleratorsDoNothingWithoutAVolumeAndSaveNever) {
    const std::string path = Volume("keep.qel");
    // The file's bytes are read before start so that Save can be shown not to change them.
    const QByteArray original = [&] {
        QFile f(QString::fromStdString(path));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ASSERT_TRUE(Start());
    // The frame must be the active window for the shortcuts to reach it.
    Frame()->show();
    Frame()->activateWindow();
    QApplication::setActiveWindow(Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    Boxes().clear();
    const int dialogs = platform::test::DialogsRun();
    // Copy, Ctrl+Insert, Print and Save are sent with no volume. Then Save is sent again with the
    // volume loaded. No box or dialog may appear.
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert),
          QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::CTRL | Qt::Key_S)})
        QTest::keySequence(Frame(), key);
    Open(path);
    Boxes().clear();
    QTest::keySequence(Frame(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QApplication::processEvents();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(platform::test::DialogsRun(), dialogs);
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
}
