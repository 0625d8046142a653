/*
 * Drives the zoom dialog through queued drivers: OnZoom opens the modal dialog, and the driver
 * checks its buttons, clicks and closes it before the test checks the view. The fixture loads a 5
 * x 6 x 7 volume, which comes up at zoom 6, and paints once so the view is set up.
 */
#include "ViewFixture.h"

#include "resources/Resource.h"
#include "view/ZoomDialog.h"

#include <QAbstractButton>

namespace {

class ZoomDialog : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        LoadPattern(5, 6, 7); // zoom 6
        Render();
    }
    // The zoom dialog's checked button, 0 for none.
    static int Checked(CDialog& d) {
        // Relies on the button ids from 100 to 500 being consecutive, and returns the first one
        // checked.
        for (int id = IDC_ZOOM_100; id <= IDC_ZOOM_500; ++id)
            if (d.IsDlgButtonChecked(id))
                return id;
        return 0;
    }
    static void Click(CDialog& d, int id) {
        // Clicks through the Qt button so that its handlers run as they would for a user's click.
        qobject_cast<QAbstractButton*>(d.GetDlgItem(id))->click();
    }
    void Run(std::function<void(CDialog&)> driver) {
        // The driver must be queued before OnZoom, which opens the dialog and runs it.
        platform::test::QueueDialogDriver(std::move(driver));
        m_view.OnZoom();
    }
};

} // namespace

TEST_F(ZoomDialog, OkTakesTheChosenZoomAndAppliesTheImageSize) {
    Run([&](CDialog& d) {
        EXPECT_EQ(d.TemplateId(), IDD_ZOOM);
        EXPECT_EQ(Checked(d), 0); // zoom 6 has no button
        Click(d, IDC_ZOOM_100);
        EXPECT_EQ(m_view.m_nZoom, 6); // nothing happens while open
        Click(d, IDC_ZOOM_300);
        EXPECT_EQ(Checked(d), IDC_ZOOM_300);
        d.ClickButton(IDOK);
    });
    // Zoom 3 gives 5 * 3 by 6 * 3, and the view is already repainted.
    EXPECT_EQ(m_view.m_nZoom, 3);
    EXPECT_EQ(m_view.TotalWidth(), 15);
    EXPECT_EQ(m_view.TotalHeight(), 18);
    EXPECT_FALSE(m_view.HasInvalidArea());
    const QImage image = Render();
    // Voxel (1, 0) of the bottom row now covers columns 3 to 5.
    EXPECT_EQ(Pixel(image, 3, 17) & 0xFF, QelVoxel(1, 0, 3));
    EXPECT_EQ(Pixel(image, 2, 17) & 0xFF, QelVoxel(0, 0, 3));

    // Reopened at zoom 3, the dialog starts with its 300 button checked.
    Run([&](CDialog& d) {
        EXPECT_EQ(Checked(d), IDC_ZOOM_300);
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(m_view.m_nZoom, 3);
}

TEST_F(ZoomDialog, CancelChangesNothing) {
    m_view.m_nZoom = 6;
    Run([&](CDialog& d) {
        Click(d, IDC_ZOOM_500);
        d.ClickButton(IDCANCEL);
    });
    EXPECT_EQ(m_view.m_nZoom, 6);
    // The size stays 5 * 6 = 30; pressing OK with no button checked keeps zoom 6 as well.
    EXPECT_EQ(m_view.TotalWidth(), 30);
    Run([&](CDialog& d) { d.ClickButton(IDOK); });
    EXPECT_EQ(m_view.m_nZoom, 6);
}

// The menu item and the tool-bar button of each of the view's dialogs.
TEST_F(ZoomDialog, EveryDialogCommandOpensItsDialog) {
    const struct {
        UINT command;
        int dialog;
    } cases[] = {{ID_VIEW_ZOOM, IDD_ZOOM},         {ID_TOOL_ZOOM, IDD_ZOOM},
                 {ID_VIEW_SLICE, IDD_SLICE},       {ID_TOOL_SLICE, IDD_SLICE},
                 {ID_VIEW_CONTRAST, IDD_CONTRAST}, {ID_TOOL_CONTRAST, IDD_CONTRAST}};
    for (const auto& c : cases) {
        int opened = 0;
        platform::test::QueueDialogDriver([&](CDialog& d) { opened = d.TemplateId(); });
        // The command must be handled, and the driver records which template opened.
        EXPECT_TRUE(m_view.OnCmdMsg(c.command));
        EXPECT_EQ(opened, c.dialog) << c.command;
    }
}
