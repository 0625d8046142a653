/*
 * Tests that Edit Copy puts the shown plane on the Qt clipboard as an image, and that with no
 * image the clipboard is left alone.
 */
#include "ViewFixture.h"

#include "platform/AfxRes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using EditCopy = ViewFixture;

TEST_F(EditCopy, ThePlaneGoesOnTheClipboardUnzoomedInItsPaletteWithoutOverlays) {
    m_view.m_bOriginBars = TRUE;
    m_view.m_bNegative = TRUE;
    LoadPattern(8, 6, 3);
    m_view.m_nZoom = 4;
    m_view.m_nTags = 1;
    m_view.m_pTags[0] = {2, 2, 1};
    Render();
    ASSERT_TRUE(m_view.OnCmdMsg(ID_EDIT_COPY));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasImage());
    const QImage copied = qvariant_cast<QImage>(data->imageData());
    ASSERT_EQ(copied.size(), QSize(8, 6));
    for (int r = 0; r < 6; ++r)
        for (int h = 0; h < 8; ++h)
            ASSERT_EQ(Pixel(copied, h, 5 - r), (255u - QelVoxel(h, r, 1)) * 0x010101u)
                << h << ", " << r;
}

TEST_F(EditCopy, WithoutAnImageTheClipboardIsLeftAlone) {
    QGuiApplication::clipboard()->setText("kept");
    ASSERT_TRUE(m_view.OnCmdMsg(ID_EDIT_COPY));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}
