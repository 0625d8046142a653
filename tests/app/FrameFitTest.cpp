/*
 * Starts the shell on a generated Qel file of given sizes and checks how the frame is fitted to
 * the screen's available area. An image bigger than the screen fills it and shows both scroll
 * bars. A wide image keeps its full zoomed height above a lone horizontal bar. A frame moved
 * partly off screen comes back inside when the image size is set again. Scroll ranges are checked
 * as image pixels minus viewport size.
 */
#include "ShellFixture.h"

#include "platform/Document.h"
#include "view/QuarvelView.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>

namespace {

class FrameFit : public ShellFixture {
protected:
    CQuarvelView* View() { return static_cast<CQuarvelView*>(Frame()->GetActiveView()); }
    QRect Available() { return Frame()->screen()->availableGeometry(); }
    // Events are processed after the start so the frame fit has been applied.
    void StartOn(int x, int y, int z) {
        ASSERT_TRUE(Start({m_files.Write("fit.qel", QelBytes(SmallHeader(x, y, z)))}));
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(FrameFit, AnImageTallerAndWiderThanTheScreenGivesTheScreenAndBothBars) {
    StartOn(1024, 1024, 2);
    ASSERT_GT(1024, Available().height());
    ASSERT_EQ(View()->m_nZoom, 1);
    EXPECT_EQ(Frame()->frameGeometry(), Available());
    QScrollBar* vertical = View()->verticalScrollBar();
    QScrollBar* horizontal = View()->horizontalScrollBar();
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_TRUE(horizontal->isVisible());
    // The maximum scroll leaves the last viewport's worth of image in view.
    EXPECT_EQ(vertical->maximum(), 1024 - View()->viewport()->height());
    EXPECT_EQ(horizontal->maximum(), 1024 - View()->viewport()->width());
    // A page is a tenth of the image: 1024 / 10 = 102.
    EXPECT_EQ(View()->PageSize(), QSize(102, 102));
    EXPECT_EQ(View()->LineSize(), QSize(10, 10));
}

TEST_F(FrameFit, AWideImageKeepsItsHeightAboveTheHorizontalBar) {
    StartOn(2000, 60, 10);
    ASSERT_EQ(View()->m_nZoom, 6); // 12000 x 360 pixels
    EXPECT_EQ(Frame()->frameGeometry().width(), Available().width());
    EXPECT_TRUE(Available().contains(Frame()->frameGeometry()));
    EXPECT_TRUE(View()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(View()->verticalScrollBar()->isVisible());
    // The viewport is exactly the 360 image rows, so no vertical bar is needed.
    EXPECT_EQ(View()->viewport()->height(), 360);
    EXPECT_EQ(View()->horizontalScrollBar()->maximum(), 12000 - View()->viewport()->width());
    EXPECT_EQ(View()->PageSize(), QSize(1200, 36));
}

TEST_F(FrameFit, AFrameMovedPartlyOffTheScreenIsBroughtBackWhenFitted) {
    StartOn(100, 100, 4); // zoom 4
    // Only 100 by 100 pixels of the frame stay on screen.
    Frame()->move(Available().right() - 100, Available().bottom() - 100);
    View()->SetImageSize();
    EXPECT_TRUE(Available().contains(Frame()->frameGeometry()));
    // 100 voxels at zoom 4 give 400 pixels each way.
    EXPECT_EQ(View()->viewport()->size(), QSize(400, 400));
}
