/*
 * Tests the view's navigation commands (slice steps, plane switches, paired bar toggles, voxel
 * averaging and the scale-and-offset dialog) through the view's fields and the grey of the drawn
 * image's bottom-left pixel. The Navigation fixture turns slice bars off, renders when asked, and
 * reads a command's check state by running its update handler against a fresh CCmdUI. Tests that
 * drive a dialog queue the driver before calling the command, because the command runs the dialog
 * while the test waits.
 */
#include "ViewFixture.h"

#include "platform/CmdTarget.h"
#include "resources/Resource.h"

#include <QApplication>

namespace {

class Navigation : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // Set before any test renders, so BottomLeft reads voxel grey rather than a slice bar.
        m_view.m_bSliceBars = FALSE;
    }
    // The grey of the image's bottom-left voxel, as drawn.
    unsigned BottomLeft() {
        const QImage image = Render();
        // The image is m_nZoom * m_nHeight pixels tall, so this is its last row: at zoom 6 and
        // height 4, row 23; the mask keeps the low channel, which equals the grey for a grey
        // pixel.
        return Pixel(image, 0, m_view.m_nZoom * m_view.m_nHeight - 1) & 0xFF;
    }
    int Check(void (CQuarvelView::*handler)(CCmdUI*)) {
        // A new CCmdUI for each call, so m_nCheck holds only what this handler set.
        CCmdUI ui(0);
        (m_view.*handler)(&ui);
        return ui.m_nCheck;
    }
};

} // namespace

TEST_F(Navigation, SliceStepsRepaintAtOnceAndStopSilentlyAtTheEnds) {
    LoadPattern(3, 4, 7); // position (1, 2, 3)
    m_view.m_nPosZ = 5;
    Render(); // the paint takes the stamp from the position
    const int stamp = m_view.m_nSliceStamp;
    // The stamp equals the z position of 5 that was set before the paint.
    ASSERT_EQ(stamp, 5);
    m_view.OnSliceUp();
    EXPECT_FALSE(m_view.HasInvalidArea()); // painted before the command returned
    EXPECT_EQ(m_view.m_nPosZ, 6);
    EXPECT_EQ(m_view.m_nSliceStamp, stamp + 1);
    // With 7 slices, z 6 is the last one, and the corner shows voxel (0, 0, 6).
    EXPECT_EQ(BottomLeft(), QelVoxel(0, 0, 6));
    m_view.OnSliceUp(); // the last slice
    EXPECT_EQ(m_view.m_nPosZ, 6);
    EXPECT_EQ(m_view.m_nSliceStamp, stamp + 1);
    EXPECT_FALSE(m_view.HasInvalidArea());
    // Slice 0 is the first, so stepping down from it leaves both the position and the stamp
    // unchanged.
    m_view.m_nPosZ = 0;
    m_view.OnSliceDown();
    EXPECT_EQ(m_view.m_nPosZ, 0);
    EXPECT_EQ(m_view.m_nSliceStamp, stamp + 1);
}

TEST_F(Navigation, PlanesShowTheSliceThroughTheCurrentPosition) {
    LoadPattern(12, 24, 32);
    m_view.m_nPosX = 10;
    m_view.m_nPosY = 20;
    m_view.m_nPosZ = 30;
    ++m_view.m_nSliceStamp;
    m_view.OnPlaneXZ();
    EXPECT_EQ(m_view.m_nPlane, PLANE_XZ);
    // In the XZ plane the image is as tall as the volume is deep, 32 slices.
    EXPECT_EQ(m_view.m_nHeight, 32);
    // The XZ plane passes through y 20, so the bottom-left shows voxel (0, 20, 0).
    EXPECT_EQ(BottomLeft(), QelVoxel(0, 20, 0));
    EXPECT_EQ(Check(&CQuarvelView::OnUpdatePlaneXZ), 1);
    EXPECT_EQ(Check(&CQuarvelView::OnUpdatePlaneXY), 0);
    m_view.OnPlaneYZ();
    // The YZ plane passes through x 10.
    EXPECT_EQ(BottomLeft(), QelVoxel(10, 0, 0));
    m_view.OnPlaneXY();
    EXPECT_EQ(BottomLeft(), QelVoxel(0, 0, 30));
    EXPECT_EQ(Check(&CQuarvelView::OnUpdatePlaneYZ), 0);
}

TEST_F(Navigation, BarTwinsShareOneSettingAndItsCheckMark) {
    LoadPattern(3, 4, 5);
    const struct {
        void (CQuarvelView::*menu)();
        void (CQuarvelView::*button)();
        void (CQuarvelView::*menuCheck)(CCmdUI*);
        void (CQuarvelView::*buttonCheck)(CCmdUI*);
    } pairs[] = {
        {&CQuarvelView::OnSliceBars, &CQuarvelView::OnViewSliceBars,
         &CQuarvelView::OnUpdateSliceBars, &CQuarvelView::OnUpdateViewSliceBars},
        {&CQuarvelView::OnOriginBars, &CQuarvelView::OnViewOrigin,
         &CQuarvelView::OnUpdateOriginBars, &CQuarvelView::OnUpdateViewOrigin},
    };
    for (const auto& p : pairs) {
        // The check is 0 or 1, so 1 - start is the other state.
        const int start = Check(p.menuCheck);
        (m_view.*p.menu)();
        EXPECT_FALSE(m_view.HasInvalidArea());
        EXPECT_EQ(Check(p.menuCheck), 1 - start);
        EXPECT_EQ(Check(p.buttonCheck), 1 - start);
        (m_view.*p.button)();
        EXPECT_EQ(Check(p.menuCheck), start);
        EXPECT_EQ(Check(p.buttonCheck), start);
    }
}

TEST_F(Navigation, AveragingFlipsWithoutRepaint) {
    LoadPattern(3, 4, 5);
    EXPECT_EQ(Check(&CQuarvelView::OnUpdateVoxelAverage), 0);
    m_view.OnVoxelAverage();
    EXPECT_TRUE(m_view.m_bAverage27);
    EXPECT_EQ(Check(&CQuarvelView::OnUpdateVoxelAverage), 1);
    EXPECT_FALSE(m_view.HasInvalidArea());
}

TEST_F(Navigation, ScaleAndOffsetRedrawsTheRescaledVolumeAlsoAfterCancel) {
    ASSERT_TRUE(
        Open(m_dir.Write("r.realqel", RealQelBytes(SmallHeader(2, 2, 1), {1.0f, 1, 1, 1}))));
    // Lets the events queued by the open run before the view is drawn.
    QApplication::processEvents();
    EXPECT_EQ(BottomLeft(), 100u);
    platform::test::QueueDialogDriver([](CDialog& d) {
        d.SetDlgItemText(IDC_SCALE, "50");
        d.ClickButton(IDOK);
    });
    m_view.OnScaleOffset();
    EXPECT_FALSE(m_view.HasInvalidArea());
    // Scale 50 on each 1.0 value gives grey 50, half of the 100 shown before.
    EXPECT_EQ(BottomLeft(), 50u);
    m_doc.m_slices[0][0] = 7; // Cancel still recomputes from the floating-point volume
    platform::test::QueueDialogDriver([](CDialog& d) { d.ClickButton(IDCANCEL); });
    m_view.OnScaleOffset();
    // Still 50, not 7: the redraw after Cancel comes from the floating-point values and not from
    // the overwritten byte.
    EXPECT_EQ(BottomLeft(), 50u);
}
