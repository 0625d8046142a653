/*
 * Paints the fixture's view and checks pixel colours for slices through the palette and zoom,
 * contrast and LUT, the slice bars, the origin cross and its label, the tag circles and the slice
 * stamp. The expected positions are zoom * h across and zoom * (height - 1 - v) down, because rows
 * are shown with v = 0 at the bottom. BoxOf and Count scan every pixel of a grab.
 */
#include "ViewFixture.h"

#include "core/Palette.h"

#include <QPainter>
#include <functional>

using ViewPaint = ViewFixture;

namespace {

// Every pixel of the image that has the colour, as a bounding box (empty when none).
QRect BoxOf(const QImage& image, unsigned rgb) {
    // A default QRect is null, and uniting a null rect with another yields the other, so the first
    // match starts the box.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Pixel(image, x, y) == rgb)
                box |= QRect(x, y, 1, 1);
    return box;
}

int Count(const QImage& image, unsigned rgb) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += Pixel(image, x, y) == rgb;
    return n;
}

unsigned Grey(int g) {
    // Puts g in each of red, green and blue; for example, 0x80 gives 0x808080.
    return static_cast<unsigned>(g) * 0x010101u;
}

} // namespace

TEST_F(ViewPaint, EachPlaneIsZoomedThroughThePalette) {
    m_view.m_bSliceBars = FALSE;
    m_view.m_bNegative = TRUE;
    LoadPattern(3, 4, 5);
    // The view chose zoom 6 on load; the block arithmetic below depends on it.
    ASSERT_EQ(m_view.m_nZoom, 6);
    struct Case {
        int plane;
        std::function<unsigned char(int h, int r)> voxel;
    };
    const Case cases[] = {
        {PLANE_XY, [](int h, int r) { return QelVoxel(h, r, 2); }},
        {PLANE_XZ, [](int h, int r) { return QelVoxel(h, 2, r); }},
        {PLANE_YZ, [](int h, int r) { return QelVoxel(1, h, r); }},
    };
    for (const Case& c : cases) {
        m_view.m_nPlane = c.plane;
        // The first paint after the plane change is thrown away; only the second is checked.
        Render();
        const QImage image = Render();
        const int w = m_view.m_nWidth;
        const int h = m_view.m_nHeight;
        ASSERT_EQ(m_view.TotalWidth(), 6 * w);
        for (int r = 0; r < h; ++r)
            for (int col = 0; col < w; ++col)
                for (int k : {0, 5})
                    ASSERT_EQ(Pixel(image, 6 * col + k, 6 * (h - 1 - r) + 5 - k),
                              Grey(255 - c.voxel(col, r)))
                        << "plane " << c.plane << " row " << r << " column " << col;
    }
    // YZ of a 3 x 4 x 5 volume: column 1 of the row third from the bottom is (x, 1, 2).
    EXPECT_EQ(m_view.m_nWidth, 4);
    // The loop left the YZ plane on, so the image spans the y size across and the z size up.
    EXPECT_EQ(m_view.m_nHeight, 5);
}

TEST_F(ViewPaint, ContrastActsOnThePaletteOnlyWhileDirty) {
    m_view.m_bSliceBars = FALSE;
    LoadPattern(3, 4, 5);
    m_view.m_nContrast = 7;
    // Pixel (0, 23) is the bottom-left of voxel (0, 0) at zoom 6 in a 24-pixel-high image.
    // Contrast 7 has no effect yet, because the palette is not marked dirty.
    EXPECT_EQ(Pixel(Render(), 0, 23), Grey(QelVoxel(0, 0, 2)));
    m_view.m_bPaletteDirty = TRUE;
    // Once the palette is marked dirty, the same voxel is drawn black under contrast 7.
    EXPECT_EQ(Pixel(Render(), 0, 23), Grey(0));
    m_view.m_bUseLut = TRUE;
    // RGBQUAD stores blue, green, red and reserved in that order, so this entry shows as 0x102030.
    m_view.m_pLut[QelVoxel(0, 0, 2)] = RGBQUAD{0x30, 0x20, 0x10, 0};
    EXPECT_EQ(Pixel(Render(), 0, 23), 0x102030u);
}

TEST_F(ViewPaint, SliceBarsCrossAtTheVoxelCentreAndLeaveOutTheirEnds) {
    struct Case {
        int x, y, zoom;
    };
    // The 351 x 360 volume fits at zoom 1 and the 100 x 90 one at zoom 4, as asserted below.
    for (const Case c : {Case{351, 360, 1}, Case{100, 90, 4}}) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom);
        LoadUniform(c.x, c.y, 2);
        ASSERT_EQ(m_view.m_nZoom, c.zoom);
        m_view.m_nPosX = 30;
        m_view.m_nPosY = 20;
        const QImage image = Render();
        // The bars pass through the voxel centre. At zoom 4 with y size 90, the row is 4 * (89 -
        // 20) + 2 = 278 and the column is 4 * 30 + 2 = 122.
        const int row = c.zoom * (c.y - 1 - 20) + c.zoom / 2;
        const int column = c.zoom * 30 + c.zoom / 2;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool onBar = y == row || x == column;
                ASSERT_TRUE(onBar || Pixel(image, x, y) != kBarRgb) << x << ", " << y;
            }
        EXPECT_EQ(Pixel(image, 0, row), kBarRgb);
        EXPECT_EQ(Pixel(image, column, 0), kBarRgb);
        // Bars cover most of the picture, but the loop above already keeps them on their own row
        // and column.
        EXPECT_GT(Count(image, kBarRgb), (c.x + c.y) * c.zoom / 3);
        // The last pixel of the bar's row and column is not bar-coloured: the bars stop short of
        // the edge.
        EXPECT_NE(Pixel(image, c.zoom * c.x - 1, row), kBarRgb);
        EXPECT_NE(Pixel(image, column, c.zoom * c.y - 1), kBarRgb);
        // The pixel diagonal to the crossing shows the volume's grey 0, so the bars are one pixel
        // wide.
        EXPECT_EQ(Pixel(image, column + 1, row + 1), 0u);
    }
}

TEST_F(ViewPaint, OriginCrossAndItsLabel) {
    m_view.m_bSliceBars = FALSE;
    m_view.m_bOriginBars = TRUE;
    LoadUniform(100, 100, 50);
    for (int offset : {0, -3}) {
        SCOPED_TRACE(offset);
        // Moving the stamp together with the slice makes this paint cut the new slice; the label
        // shows the offset from origin z 25.
        m_view.m_nPosZ = m_view.m_nSliceStamp = 25 + offset;
        const QImage image = Render();
        // The origin is at (50, 50) at zoom 4, so its centre pixel is (202, 4 * 49 + 2 = 198);
        // each arm spans from -10 to +9.
        const int cx = 4 * 50 + 2;
        const int cy = 4 * (100 - 1 - 50) + 2;
        for (int d = -10; d < 10; ++d) {
            EXPECT_EQ(Pixel(image, cx + d, cy), kOriginRgb) << d;
            EXPECT_EQ(Pixel(image, cx, cy + d), kOriginRgb) << d;
        }
        for (QPoint outside : {QPoint(cx - 11, cy), QPoint(cx + 10, cy), QPoint(cx, cy - 11),
                               QPoint(cx, cy + 10), QPoint(cx + 1, cy + 1)})
            EXPECT_EQ(Pixel(image, outside.x(), outside.y()), 0u)
                << outside.x() << ", " << outside.y();

        // The label is drawn into a reference image with the viewport's font and the origin
        // colour, then compared pixel for pixel with the grab's top-left 130 x 30.
        QImage expected(130, 30, QImage::Format_RGB32);
        expected.fill(Qt::black);
        QPainter painter(&expected);
        painter.setFont(m_view.viewport()->font());
        painter.setPen(QColor(0x20, 0xFF, 0x40));
        painter.drawText(QRect(0, 0, 130, 30), Qt::AlignLeft | Qt::AlignTop,
                         offset == 0 ? "Origin+0" : "Origin-3");
        painter.end();
        EXPECT_GT(Count(expected, kOriginRgb), 0);
        EXPECT_EQ(image.copy(0, 0, 130, 30), expected);
        // Nothing origin-coloured lies right of the label within the top 60 rows; the cross itself
        // sits lower, near row 198.
        EXPECT_TRUE(BoxOf(image.copy(0, 0, 200, 60), kOriginRgb).right() < 130);
    }
}

TEST_F(ViewPaint, TagCirclesMeetTheSliceAtTheVoxelCorner) {
    m_view.m_bSliceBars = FALSE;
    LoadUniform(200, 200, 12);
    // Zoom 2 with slice 6, half of the 12-voxel depth.
    ASSERT_EQ(m_view.m_nZoom, 2);
    ASSERT_EQ(m_view.m_nPosZ, 6);
    m_view.m_nTags = 1;
    struct Case {
        int tagZ;
        BOOL tagMode;
        int radius;
    };
    // Expected circle radius by tag z: 10 on the slice, 8 at 3 away, 6 at 4 away, and nothing
    // drawn at 5 or 6 away. Tag mode does not change the radius.
    const Case cases[] = {{6, TRUE, 10}, {6, FALSE, 10}, {9, TRUE, 8},
                          {2, FALSE, 6}, {11, TRUE, 0},  {12, TRUE, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tag z " << c.tagZ << " tag mode " << c.tagMode);
        m_view.m_pTags[0] = {60, 70, static_cast<int16_t>(c.tagZ)};
        m_view.m_bTagMode = c.tagMode;
        const QImage image = Render();
        const QRect box = BoxOf(image, kTagRgb);
        if (c.radius <= 0) {
            EXPECT_TRUE(box.isEmpty());
            continue;
        }
        // The centre is the voxel's corner, 2 * (200 - 70) = 260 down, rather than its middle.
        const QPoint centre(2 * 60, 2 * (200 - 70));
        EXPECT_NEAR(box.left(), centre.x() - c.radius, 1);
        EXPECT_NEAR(box.right(), centre.x() + c.radius - 1, 1);
        EXPECT_NEAR(box.top(), centre.y() - c.radius, 1);
        EXPECT_NEAR(box.bottom(), centre.y() + c.radius - 1, 1);
        // The centre pixel is tag-coloured exactly when tag mode is on.
        EXPECT_EQ(Pixel(image, centre.x(), centre.y()) == kTagRgb, bool(c.tagMode));
    }
}

TEST_F(ViewPaint, EveryPlaneDrawsItsTagsAndBars) {
    LoadUniform(100, 120, 110);
    m_view.m_nTags = 1;
    m_view.m_pTags[0] = {10, 20, 30};
    m_view.m_nPosX = 10;
    m_view.m_nPosY = 20;
    m_view.m_nPosZ = 30;
    m_view.m_nSliceStamp = 30;
    struct Case {
        int plane, h, v;
    };
    for (const Case c : {Case{PLANE_XY, 10, 20}, Case{PLANE_XZ, 10, 30}, Case{PLANE_YZ, 20, 30}}) {
        m_view.m_nPlane = c.plane;
        // As above, only the second paint after the plane change is checked.
        Render();
        const QImage image = Render();
        const int zoom = m_view.m_nZoom;
        const int height = m_view.m_nHeight;
        const QRect box = BoxOf(image, kTagRgb);
        // Tags are centred on the voxel corner, zoom * (height - v) down, while the bar row below
        // uses the voxel centre.
        EXPECT_NEAR(box.center().x(), zoom * c.h, 1) << c.plane;
        EXPECT_NEAR(box.center().y(), zoom * (height - c.v), 1) << c.plane;
        // The horizontal bar reaches the left edge on the row of the slice position.
        EXPECT_EQ(Pixel(image, 0, zoom * (height - 1 - c.v) + zoom / 2), kBarRgb) << c.plane;
    }
}

TEST_F(ViewPaint, ASliceMovedWithoutTheStampIsCutOnTheSecondPaint) {
    m_view.m_bSliceBars = FALSE;
    LoadPattern(3, 4, 5);
    // Moving the slice without the stamp: the first paint still shows slice 2 and moves the stamp
    // to 4, and the second paint shows slice 4.
    m_view.m_nPosZ = 4;
    EXPECT_EQ(Pixel(Render(), 0, 23), Grey(QelVoxel(0, 0, 2)));
    EXPECT_EQ(m_view.m_nSliceStamp, 4);
    EXPECT_EQ(Pixel(Render(), 0, 23), Grey(QelVoxel(0, 0, 4)));
    // Setting the stamp along with the slice takes effect on the same paint.
    m_view.m_nPosZ = m_view.m_nSliceStamp = 1;
    EXPECT_EQ(Pixel(Render(), 0, 23), Grey(QelVoxel(0, 0, 1)));
}
