/*
 * Checks that the tag and radius commands reach the active view through the frame's command
 * routing. Command state is read through a CCmdUI and commands are sent with SendCommand, after
 * which the view's members are checked. Saving tags stays disabled until a volume is open; the
 * save then writes to a path supplied by a queued file-dialog answer.
 */
#include "ShellFixture.h"

#include "document/QuarvelDoc.h"
#include "resources/Resource.h"
#include "view/QuarvelView.h"

#include <QApplication>
#include <QFile>

namespace {

class TagMenu : public ShellFixture {
protected:
    // Builds a CCmdUI for the id and lets the frame's update handlers fill it in; the result is
    // whatever enabled flag they leave.
    bool Enabled(UINT id) {
        CCmdUI ui(id);
        Frame()->GetCommandState(&ui);
        return ui.m_bEnabled;
    }
    // The cast is unchecked, so the frame must have an active view of this type.
    CQuarvelView* View() { return static_cast<CQuarvelView*>(Frame()->GetActiveView()); }
};

// Commands that must be enabled before any document is open, because they are checked straight
// after Start.
const UINT kAlwaysEnabled[] = {ID_TAG_LOAD,    ID_TAG_SPHERE,        ID_TAG_CLEAR, ID_TAG_ENABLE,
                               ID_TAG_DISABLE, ID_TOGGLE_TAG_ENABLE, ID_RADIUS_1,  ID_RADIUS_2,
                               ID_RADIUS_3,    ID_RADIUS_4,          ID_RADIUS_5,  ID_RADIUS_6,
                               ID_RADIUS_7,    ID_RADIUS_8,          ID_RADIUS_9,  ID_RADIUS_10,
                               ID_RADIUS_15,   ID_RADIUS_20,         ID_RADIUS_30};

} // namespace

TEST_F(TagMenu, CommandsReachTheViewThroughTheFrame) {
    ASSERT_TRUE(Start());
    for (UINT id : kAlwaysEnabled)
        EXPECT_TRUE(Enabled(id)) << id;
    // With no volume there is nothing to save, so this command alone is disabled.
    EXPECT_FALSE(Enabled(ID_TAG_SAVE));
    EXPECT_TRUE(Frame()->SendCommand(ID_RADIUS_15));
    EXPECT_EQ(View()->m_nTagRadius, 15);
    EXPECT_TRUE(Frame()->SendCommand(ID_TOGGLE_TAG_ENABLE));
    EXPECT_TRUE(View()->m_bTagMode);

    m_app->OpenDocumentFile(Volume("scan.qel"));
    // Runs pending events so that the opened document reaches the view before the save command's
    // state is read.
    QApplication::processEvents();
    ASSERT_TRUE(Enabled(ID_TAG_SAVE));
    // One tag is written straight into the view; m_nTags tells how many entries of m_pTags are
    // saved.
    View()->m_pTags[0] = {1, 2, 3};
    View()->m_nTags = 1;
    const std::string path = m_files.Path("scan.ttg");
    // The answer is queued before the command, so the save dialog returns this path without anyone
    // using it.
    platform::test::QueueFileDialogAnswer(path);
    EXPECT_TRUE(Frame()->SendCommand(ID_TAG_SAVE));
    QFile saved(QString::fromStdString(path));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Voxel (1, 2, 3) of the test volume: grey 1 + 20 + 150 at grey scale 100.
    EXPECT_EQ(saved.readAll().toStdString(), "   1    2    3   1.72\r\n");
}
