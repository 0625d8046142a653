// Circles far larger than the surface: the painter is handed only what it can draw, and the
// part that shows is drawn.
#include "ViewFixture.h"

#include "platform/DC.h"
#include "platform/FileDialog.h"
#include "resources/Resource.h"

#include <QPainter>
#include <cmath>

namespace {

// The largest sphere radius, at zoom 6, in pixels.
constexpr int64_t kHuge = int64_t{6} * 2147483647;

using HugeSphere = ViewFixture;

} // namespace

TEST(HugeEllipse, DrawsThePartOnTheSurface) {
    // The circle meets the point (150, 100) of the window, its centre far to the lower left.
    const double ux = 0.28, uy = -0.96;
    const int64_t cx = 150 - std::llround(ux * kHuge);
    const int64_t cy = 100 - std::llround(uy * kHuge);
    for (const bool filled : {true, false}) {
        SCOPED_TRACE(filled ? "filled" : "hollow");
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            CDC dc(painter);
            dc.SetViewportOrg(-40, -30); // window (0, 0) is logical (40, 30)
            const CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
            const CBrush brush = filled ? CBrush(RGB(255, 0, 0)) : CBrush::Hollow();
            dc.SelectObject(&pen);
            dc.SelectObject(&brush);
            dc.Ellipse(cx + 40 - kHuge, cy + 30 - kHuge, cx + 40 + kHuge + 1, cy + 30 + kHuge + 1);
        }
        std::vector<int> column(image.width(), 0);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool red = Pixel(image, x, y) == kTagRgb;
                // Signed distance of the pixel from the circle, outside positive.
                const double d = (x - 150) * ux + (y - 100) * uy;
                column[x] += red;
                if (filled && std::fabs(d) > 1.5) {
                    ASSERT_EQ(red, d < 0) << x << ", " << y;
                }
                if (!filled && red) {
                    ASSERT_LE(std::fabs(d), 1.5) << x << ", " << y;
                }
            }
        if (!filled) {
            for (int x = 0; x < image.width(); ++x)
                EXPECT_GE(column[x], 1) << x; // the outline crosses every column
        }
    }
}

TEST_F(HugeSphere, TheLargestRadiusCoversTheWindowAtZoomSix) {
    m_view.m_bSliceBars = FALSE;
    LoadUniform(7, 7, 7, 50);
    ASSERT_EQ(m_view.m_nZoom, 6);
    const QImage plain = Render();
    const std::string line = "2147483647 3 3 3\r\n";
    platform::test::QueueFileDialogAnswer(m_dir.Write("huge.sph", {line.begin(), line.end()}));
    ASSERT_TRUE(m_view.OnCmdMsg(ID_TAG_SPHERE));
    ASSERT_EQ(m_view.m_nTagRadius, 2147483647);
    ASSERT_EQ(m_view.m_nTags, 1);
    for (const BOOL tagMode : {TRUE, FALSE}) {
        m_view.m_bTagMode = tagMode;
        for (const int plane : {PLANE_XY, PLANE_XZ, PLANE_YZ}) {
            SCOPED_TRACE(testing::Message() << "tag mode " << tagMode << " plane " << plane);
            m_view.m_nPlane = plane;
            Render();
            const QImage image = Render();
            if (!tagMode) {
                EXPECT_EQ(image, plain); // the outline lies far outside
                continue;
            }
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    ASSERT_EQ(Pixel(image, x, y), kTagRgb) << x << ", " << y;
        }
    }
}
