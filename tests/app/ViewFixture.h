// A shown slice view on the test document, with helpers that render it and load volumes.
#pragma once

#include "DocumentFixture.h"
#include "view/QuarvelView.h"

#include <QApplication>
#include <QImage>

class ViewFixture : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        m_doc.AddView(&m_view);
        m_view.resize(200, 150);
        m_view.show();
        QApplication::processEvents();
    }
    // One paint of the view, as the window shows it.
    QImage Render() {
        return m_view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // A volume whose voxels are all the given grey level.
    void LoadUniform(int x, int y, int z, unsigned char grey = 0) {
        const auto head = SmallHeader(x, y, z).Encode();
        std::vector<unsigned char> bytes(head.begin(), head.end());
        bytes.resize(bytes.size() + static_cast<std::size_t>(x) * y * z, grey);
        ASSERT_TRUE(Open(m_dir.Write("uniform.qel", bytes)));
        QApplication::processEvents();
    }
    // A volume whose voxel (x, y, z) is QelVoxel(x, y, z).
    void LoadPattern(int x, int y, int z) {
        ASSERT_TRUE(Open(m_dir.Write("pattern.qel", QelBytes(SmallHeader(x, y, z)))));
        QApplication::processEvents();
    }

    CQuarvelView m_view;
};

// The colour of a pixel as 0xRRGGBB.
inline unsigned Pixel(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}
constexpr unsigned kBarRgb = 0xFF4020;
constexpr unsigned kOriginRgb = 0x20FF40;
constexpr unsigned kTagRgb = 0xFF0000;
