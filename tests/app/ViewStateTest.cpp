/*
 * Checks the view's state: its members at construction, what a load sets (zoom, centring, origin,
 * stamps, scroll sizes), and when that set-up happens relative to the paint. It also checks that
 * failed loads, empty volumes and failed bitmap allocations all fall back to drawing "New".
 * Further tests cover the bitmap's row layout, the crop box taken from the tags, and scroll bars,
 * pages and lines. ShowsNew compares a whole grab with a reference painted in the default font.
 */
#include "ViewFixture.h"

#include "view/ImageMemory.h"

#include <QFile>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

using ViewState = ViewFixture;

namespace {

// True when the image is the word "New" in black at the top-left corner of a blank window.
bool ShowsNew(const QImage& image) {
    // A zero-size rectangle with TextDontClip places the word at the corner without clipping it.
    QImage expected(image.size(), QImage::Format_RGB32);
    expected.fill(QColor(Qt::white));
    QPainter painter(&expected);
    painter.setPen(QColor(Qt::black));
    painter.drawText(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, "New");
    painter.end();
    // Exact equality, so any slice, bar or tag pixel makes this false.
    return image == expected;
}

} // namespace

TEST_F(ViewState, MembersAtConstruction) {
    // A separate view that SetUp never attached to the document.
    const CQuarvelView v;
    EXPECT_EQ(v.m_nImageBytes, 0);
    EXPECT_TRUE(v.m_bSliceBars);
    EXPECT_FALSE(v.m_bOriginBars);
    EXPECT_EQ(v.m_nPlane, PLANE_XY);
    EXPECT_EQ(v.m_nBuiltPlane, PLANE_XY);
    EXPECT_EQ(v.m_pBits, nullptr);
    EXPECT_EQ(v.m_ppRows, nullptr);
    EXPECT_EQ(v.m_nZoom, 1);
    EXPECT_EQ(v.m_nLevel, 128);
    EXPECT_EQ(v.m_nContrast, 0);
    EXPECT_EQ(v.m_nTagRadius, 5);
    EXPECT_EQ(v.m_nCurrentTag, 1);
    EXPECT_EQ(v.m_nTags, 0);
    EXPECT_FALSE(v.m_bTagMode);
    EXPECT_FALSE(v.m_bNegative);
    EXPECT_FALSE(v.m_bUseLut);
    EXPECT_FALSE(v.m_bPaletteDirty);
    EXPECT_FALSE(v.m_bAverage27);
    ASSERT_NE(v.m_pTags, nullptr);
    ASSERT_NE(v.m_pLut, nullptr);
    // Channels are unsigned, so a zero sum means every LUT entry starts black.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(v.m_pLut[i].rgbRed + v.m_pLut[i].rgbGreen + v.m_pLut[i].rgbBlue, 0);
    // biSize stays 0 until a bitmap is built; after a load it is 40.
    EXPECT_EQ(v.m_bmi.bmiHeader.biSize, 0u);
}

TEST_F(ViewState, NoVolumeDrawsNewAndLeavesTheCropBox) {
    m_doc.m_cropXMin = 7;
    m_doc.m_bCropBox = true;
    m_view.m_nTags = 2;
    m_view.m_bTagMode = TRUE;
    // With no volume, the paint draws "New" and leaves the crop box alone, even with tags in tag
    // mode.
    EXPECT_TRUE(ShowsNew(Render()));
    EXPECT_EQ(m_doc.m_cropXMin, 7);
    EXPECT_TRUE(m_doc.m_bCropBox);
    m_template.NewDocument();
    // A new empty document gives the 100 x 100 default scroll size.
    EXPECT_EQ(m_view.TotalWidth(), 100);
    EXPECT_EQ(m_view.TotalHeight(), 100);
}

TEST_F(ViewState, NewVolumeIsCentredZoomedAndFramed) {
    // The plane and level are set before the load; the load resets the plane to XY but keeps level
    // 90.
    m_view.m_nPlane = PLANE_YZ;
    m_view.m_nBuiltPlane = PLANE_YZ;
    m_view.m_nLevel = 90;
    LoadUniform(100, 100, 50);
    Render();
    EXPECT_FALSE(m_doc.m_bNewVolume);
    // At zoom 4 the 100 x 100 slice is 400 x 400, and the view centres on 100 / 2, 100 / 2 and 50
    // / 2.
    EXPECT_EQ(m_view.m_nZoom, 4);
    EXPECT_EQ(m_view.m_nPosX, 50);
    EXPECT_EQ(m_view.m_nPosY, 50);
    EXPECT_EQ(m_view.m_nPosZ, 25);
    EXPECT_EQ(m_view.m_nOriginX, 50);
    EXPECT_EQ(m_view.m_nOriginY, 50);
    EXPECT_EQ(m_view.m_nOriginZ, 25);
    EXPECT_EQ(m_view.m_nSliceStamp, 25);
    EXPECT_EQ(m_view.m_nFilledSlice, 25);
    EXPECT_EQ(m_view.m_nPlane, PLANE_XY);
    EXPECT_EQ(m_view.m_nSizeZ, 50);
    EXPECT_EQ(m_view.m_nLevel, 90);
    EXPECT_EQ(m_view.TotalWidth(), 400);
    EXPECT_EQ(m_view.TotalHeight(), 400);
    EXPECT_EQ(m_view.viewport()->size(), QSize(400, 400));
    // The built plane is left to the plane-change step, which rebuilds the XY bitmap.
    EXPECT_EQ(m_view.m_nBuiltPlane, PLANE_XY);
    // With the new-volume flag already cleared, a further initial update leaves the 400 scroll
    // width.
    m_view.OnInitialUpdate();
    EXPECT_EQ(m_view.TotalWidth(), 400);
}

TEST_F(ViewState, TheLoadRepaintsAnInvalidViewBeforeItReturns) {
    // The view is already invalid when the load starts; by the end the volume is set up at zoom 6
    // with width 3 * 6 = 18.
    m_view.Invalidate(TRUE);
    LoadPattern(3, 4, 5);
    EXPECT_FALSE(m_doc.m_bNewVolume);
    EXPECT_EQ(m_view.m_nZoom, 6);
    EXPECT_EQ(m_view.TotalWidth(), 18);
}

TEST_F(ViewState, AValidViewIsReinitialisedByThePaintAfterTheInitialUpdate) {
    // Open alone only marks the view invalid: the flag stays set and the old width of 100 remains.
    // The paint run by processEvents does the set-up, giving 3 * 6 by 4 * 6.
    ASSERT_TRUE(Open(m_dir.Write("p.qel", QelBytes(SmallHeader(3, 4, 5)))));
    EXPECT_TRUE(m_doc.m_bNewVolume);
    EXPECT_EQ(m_view.TotalWidth(), 100);
    EXPECT_TRUE(m_view.HasInvalidArea());
    QApplication::processEvents();
    EXPECT_FALSE(m_doc.m_bNewVolume);
    EXPECT_EQ(m_view.TotalWidth(), 18);
    EXPECT_EQ(m_view.TotalHeight(), 24);
}

TEST_F(ViewState, RefusedAndFailedLoadsShowNew) {
    LoadPattern(3, 4, 5);
    ASSERT_FALSE(ShowsNew(Render()));
    // A 513-byte file of 1s opens without error, but the view shows "New" and drops back to the
    // 100 default.
    ASSERT_TRUE(Open(m_dir.Write("bad.qel", std::vector<unsigned char>(513, 1))));
    EXPECT_TRUE(m_view.HasInvalidArea());
    EXPECT_TRUE(ShowsNew(Render()));
    EXPECT_EQ(m_view.TotalWidth(), 100);

    LoadPattern(3, 4, 5);
    ASSERT_FALSE(ShowsNew(Render()));
    const auto values = std::vector<float>(64, 0.5f);
    const std::string path =
        m_dir.Write("shrink.realqel", RealQelBytes(SmallHeader(4, 4, 4), values));
    // The driver resizes the file while the dialog is open, so the read after OK meets another
    // length and Open fails.
    platform::test::QueueDialogDriver([path](CDialog& d) {
        QFile::resize(QString::fromStdString(path), 512 + 4 * 16 * 2 + 8);
        d.ClickButton(IDOK);
    });
    EXPECT_FALSE(Open(path));
    EXPECT_TRUE(m_view.HasInvalidArea());
    EXPECT_TRUE(ShowsNew(Render()));
    // The bitmap of the previous volume stays, undrawn.
    EXPECT_NE(m_view.m_pBits, nullptr);
}

TEST_F(ViewState, VolumesWithoutVoxelsDrawNew) {
    // Each size has a zero dimension; a drawable volume is loaded first each time, so its bitmap
    // must be freed.
    const int sizes[][3] = {{0, 4, 5}, {3, 4, 0}, {3, 0, 5}, {0, 0, 0}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s[0] << " x " << s[1] << " x " << s[2]);
        LoadPattern(3, 4, 5);
        ASSERT_NE(m_view.m_pBits, nullptr);
        LoadUniform(s[0], s[1], s[2]);
        // The document is not marked empty, yet the view must still draw "New" and free its
        // bitmap.
        ASSERT_FALSE(m_doc.m_bEmpty);
        EXPECT_TRUE(ShowsNew(Render()));
        EXPECT_FALSE(m_doc.m_bNewVolume);
        EXPECT_EQ(m_view.m_pBits, nullptr);
        EXPECT_EQ(m_view.m_nImageBytes, 0);
        m_view.m_nPlane = PLANE_YZ;
        // Building another plane's bitmap still allocates nothing when there are no voxels.
        m_view.FillImage();
        EXPECT_EQ(m_view.m_pBits, nullptr);
        EXPECT_TRUE(ShowsNew(Render()));
    }
}

TEST_F(ViewState, ABitmapThatCannotBeAllocatedDrawsNew) {
    LoadPattern(3, 4, 5);
    // The plane change makes the paint rebuild the bitmap, and that allocation is made to fail.
    view::test::FailImageMemory(true);
    m_view.m_nPlane = PLANE_XZ;
    const QImage failed = Render();
    view::test::FailImageMemory(false);
    EXPECT_TRUE(ShowsNew(failed));
    EXPECT_EQ(m_view.m_pBits, nullptr);
    EXPECT_EQ(m_view.m_ppRows, nullptr);
    EXPECT_EQ(m_view.m_nImageBytes, 0);
    // With allocation working again, the next paint still does not rebuild on its own.
    EXPECT_TRUE(ShowsNew(Render()));

    // When allocation fails during a load, the load still finishes but leaves no bitmap; a later
    // load with memory draws normally.
    view::test::FailImageMemory(true);
    LoadPattern(5, 4, 3);
    view::test::FailImageMemory(false);
    EXPECT_FALSE(m_doc.m_bNewVolume);
    EXPECT_EQ(m_view.m_pBits, nullptr);
    EXPECT_TRUE(ShowsNew(Render()));
    LoadPattern(5, 4, 3);
    EXPECT_FALSE(ShowsNew(Render()));
}

TEST_F(ViewState, BitmapLayoutOfAFiveVoxelWideImage) {
    LoadPattern(5, 3, 2);
    ASSERT_NE(m_view.m_pBits, nullptr);
    // Rows are padded to a multiple of 4 bytes, so width 5 takes 8 bytes and 3 rows take 24.
    EXPECT_EQ(m_view.m_nImageBytes, 8 * 3);
    const BITMAPINFOHEADER& h = m_view.m_bmi.bmiHeader;
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 5);
    EXPECT_EQ(h.biHeight, 3);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biClrUsed, 256u);
    for (int r = 0; r < 3; ++r) {
        // Row r starts 8 * r bytes into the bits and holds y = r of slice z 1 (2 / 2), followed by
        // zero padding.
        ASSERT_EQ(m_view.m_ppRows[r], m_view.m_pBits + 8 * r);
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(m_view.m_ppRows[r][x], QelVoxel(x, r, 1));
        for (int pad = 5; pad < 8; ++pad)
            EXPECT_EQ(m_view.m_ppRows[r][pad], 0);
    }
}

TEST_F(ViewState, FillImageRebuildsABitmapOfAnotherPlane) {
    LoadPattern(3, 4, 5);
    // In YZ the width is the y size 4, already a multiple of 4, and the height is the z size 5, so
    // there is no padding: 20 bytes.
    m_view.m_nPlane = PLANE_YZ;
    m_view.m_nPosX = 2;
    m_view.FillImage();
    EXPECT_EQ(m_view.m_nBuiltPlane, PLANE_YZ);
    EXPECT_EQ(m_view.m_nWidth, 4);
    EXPECT_EQ(m_view.m_nHeight, 5);
    EXPECT_EQ(m_view.m_nImageBytes, 4 * 5);
    EXPECT_EQ(m_view.TotalWidth(), 6 * 4);
    EXPECT_EQ(m_view.TotalHeight(), 6 * 5);
    // Row 2, column 1 is z 2, y 1 at x position 2.
    EXPECT_EQ(m_view.m_ppRows[2][1], QelVoxel(2, 1, 2));
}

TEST_F(ViewState, TheCropBoxFollowsTheTagsOnEveryPaint) {
    LoadUniform(10, 20, 30);
    struct Case {
        const char* what;
        int tags;
        BOOL tagMode;
        bool flag;
        int32_t bounds[6];
    };
    // Bounds are ordered x min, x max, y min, y max, z min, z max. The flag is set only with two
    // tags in tag mode. The cases run in order, and the last one expects the bounds left by the
    // case before it.
    const Case cases[] = {
        {"one tag in tag mode", 1, TRUE, false, {3, 3, 19, 40, -4, 0}},
        {"two tags, tag mode off", 2, FALSE, false, {3, 8, 1, 40, -4, 0}},
        {"two tags in tag mode", 2, TRUE, true, {3, 8, 1, 40, -4, 0}},
        {"no tag keeps the bounds", 0, TRUE, false, {3, 8, 1, 40, -4, 0}},
    };
    // Tags lying outside the 10 x 20 x 30 volume (y 40, z -4) are used as given.
    m_view.m_pTags[0] = {3, 40, -4};
    m_view.m_pTags[1] = {8, 1, -1};
    for (const Case& c : cases) {
        m_view.m_nTags = c.tags;
        m_view.m_bTagMode = c.tagMode;
        Render();
        const int32_t got[] = {m_doc.m_cropXMin, m_doc.m_cropXMax, m_doc.m_cropYMin,
                               m_doc.m_cropYMax, m_doc.m_cropZMin, m_doc.m_cropZMax};
        EXPECT_EQ(m_doc.m_bCropBox, c.flag) << c.what;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(got[i], c.bounds[i]) << c.what << " bound " << i;
    }
}

TEST_F(ViewState, ScrollBarsFollowTheWindowSize) {
    LoadUniform(100, 100, 50);
    ASSERT_EQ(m_view.viewport()->size(), QSize(400, 400));
    // A 300-wide window on the 400-wide drawing needs a horizontal bar with maximum 400 - 300 =
    // 100; the 420 height leaves room for that bar without a vertical one.
    m_view.resize(300, 420);
    QApplication::processEvents();
    EXPECT_TRUE(m_view.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(m_view.verticalScrollBar()->isVisible());
    EXPECT_EQ(m_view.horizontalScrollBar()->maximum(), 100);
    m_view.horizontalScrollBar()->setValue(40);
    const QImage image = Render();
    EXPECT_EQ(m_view.GetScrollPosition().x, 40);
    // The bar column 4 * 50 + 2 = 202 moves left by the scroll of 40.
    EXPECT_EQ(Pixel(image, 4 * 50 + 2 - 40, 0), kBarRgb);
    m_view.resize(400, 400);
    QApplication::processEvents();
    EXPECT_FALSE(m_view.horizontalScrollBar()->isVisible());
    EXPECT_EQ(m_view.viewport()->size(), QSize(400, 400));
}

TEST_F(ViewState, APageIsATenthOfTheTotalAndALineATenthOfAPage) {
    // A 2000 x 3000 drawing in a 300 x 250 window, much smaller than a tenth of the total high.
    m_view.resize(300, 250);
    // A page is a tenth of the total, 200 x 300, and a line is a tenth of a page, 20 x 30.
    // PageDown adds 300, Up subtracts 30, Right adds 20, and PageUp stops at 0.
    m_view.SetScrollSizes(2000, 3000);
    QApplication::processEvents();
    QScrollBar* vertical = m_view.verticalScrollBar();
    QScrollBar* horizontal = m_view.horizontalScrollBar();
    ASSERT_TRUE(vertical->isVisible());
    ASSERT_TRUE(horizontal->isVisible());
    EXPECT_EQ(m_view.PageSize(), QSize(200, 300));
    EXPECT_EQ(m_view.LineSize(), QSize(20, 30));
    // The thumb shows the window.
    EXPECT_EQ(vertical->pageStep(), m_view.viewport()->height());
    // The page step equals the viewport height, so the maximum is the total less one window.
    EXPECT_EQ(vertical->maximum(), 3000 - m_view.viewport()->height());

    const struct {
        Qt::Key key;
        int x, y;
    } keys[] = {{Qt::Key_PageDown, 0, 300}, {Qt::Key_PageDown, 0, 600}, {Qt::Key_Up, 0, 570},
                {Qt::Key_PageUp, 0, 270},   {Qt::Key_Right, 20, 270},   {Qt::Key_Down, 20, 300},
                {Qt::Key_Left, 0, 300},     {Qt::Key_PageUp, 0, 0},     {Qt::Key_PageUp, 0, 0}};
    for (const auto& k : keys) {
        QTest::keyClick(&m_view, k.key);
        EXPECT_EQ(horizontal->value(), k.x) << k.key;
        EXPECT_EQ(vertical->value(), k.y) << k.key;
    }
    // A click in the trough below the thumb pages down; near the end the page stops there.
    QTest::mouseClick(vertical, Qt::LeftButton, {},
                      QPoint(vertical->width() / 2, vertical->height() - 40));
    // From 0, one page down by the trough click is 300; the horizontal click gives one 200 page.
    EXPECT_EQ(vertical->value(), 300);
    QTest::mouseClick(horizontal, Qt::LeftButton, {},
                      QPoint(horizontal->width() - 40, horizontal->height() / 2));
    EXPECT_EQ(horizontal->value(), 200);
    vertical->setValue(vertical->maximum() - 100);
    QTest::keyClick(&m_view, Qt::Key_PageDown);
    // Starting 100 from the end, a 300 page stops at the maximum.
    EXPECT_EQ(vertical->value(), vertical->maximum());
}
