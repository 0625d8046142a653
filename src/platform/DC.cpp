/*
 * Draws on a QPainter in the manner of a device context. The selected pen and brush, the
 * background mode and the colours are kept as plain state and are turned into QPainter pens,
 * brushes and background only when a drawing call needs them. One-pixel lines are rasterised here
 * point by point, and wider lines go to the painter. Ellipses near the origin are drawn by the
 * painter, while far ones are cut by EllipseInBox to the visible surface. 8-bit images are
 * converted through their palette by CDibCache and reused until Invalidate, a size change or a
 * palette change.
 */
#include "platform/DC.h"

#include "core/EllipseClip.h"
#include "platform/Narrow.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>
#include <QPolygonF>
#include <QTransform>
#include <cstdlib>
#include <cstring>

namespace {

// Ellipses whose rectangle lies within this many units of the origin are drawn by the painter
// itself; farther out its outlines drift from the curve, and past the int range they overflow.
constexpr int64_t kEllipseLimit = int64_t{1} << 20;

// COLORREF keeps red in the low byte: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
QColor ToQColor(COLORREF c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Pixels of a one-pixel line from a to b, b itself left out; dots of a dotted pen alternate in
// runs of three pixels, the first run drawn.
void RasteriseLine(POINT a, POINT b, bool dotted, QPolygon& on, QPolygon& off) {
    const int dx = std::abs(b.x - a.x);
    const int dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    // The error term tracks the distance from the ideal line, scaled by dx and -dy. Each step
    // moves x when twice the error is at least dy and moves y when it is at most dx; a diagonal
    // step moves both. From (0,0) to (3,1) this yields (0,0), (1,0), (2,1).
    int error = dx + dy;
    int x = a.x;
    int y = a.y;
    // The loop stops on reaching b before appending it, so a zero-length line draws nothing. The
    // counter i sets the dot pattern: pixels 0-2 are on, 3-5 are off, and so on.
    for (int i = 0; x != b.x || y != b.y; ++i) {
        (!dotted || (i / 3) % 2 == 0 ? on : off).append(QPoint(x, y));
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

} // namespace

const QImage& CDibCache::Image(const unsigned char* bits, const BITMAPINFO256& bmi) {
    const int width = bmi.bmiHeader.biWidth;
    const int height = bmi.bmiHeader.biHeight;
    // The bits are not compared, so a caller whose pixels changed at the same size and palette
    // must call Invalidate, or the old image is returned.
    if (m_valid && m_image.width() == width && m_image.height() == height &&
        std::memcmp(m_palette, bmi.bmiColors, sizeof m_palette) == 0)
        return m_image;
    std::memcpy(m_palette, bmi.bmiColors, sizeof m_palette);
    uint32_t colours[256];
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD& q = bmi.bmiColors[i];
        // Each palette entry becomes an opaque 0xAARRGGBB word, the layout that Format_RGB32 scan
        // lines hold.
        colours[i] = 0xFF000000u | uint32_t{q.rgbRed} << 16 | uint32_t{q.rgbGreen} << 8 | q.rgbBlue;
    }
    // The image is reallocated only on a size change; otherwise its pixels are overwritten in
    // place.
    if (m_image.width() != width || m_image.height() != height)
        m_image = QImage(width, height, QImage::Format_RGB32);
    const int stride = DibStride(width);
    for (int r = 0; r < height; ++r) {
        const unsigned char* source = bits + static_cast<std::size_t>(r) * stride;
        // DIB rows run bottom-up, so source row r lands on image row height-1-r. Each source byte
        // is an index into the palette table.
        auto* target = reinterpret_cast<uint32_t*>(m_image.scanLine(height - 1 - r));
        for (int h = 0; h < width; ++h)
            target[h] = colours[source[h]];
    }
    m_valid = true;
    return m_image;
}

CDC::CDC(QPainter& painter) : m_painter(painter) {
    // Smoothing is turned off so that lines, ellipses and stretched images land on whole pixels
    // with unblended colours.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void CDC::SetViewportOrg(int x, int y) {
    // Replaces the whole transform, so a previous origin is not added to the new one.
    m_painter.setTransform(QTransform::fromTranslate(x, y));
}

const CPen* CDC::SelectObject(const CPen* pen) {
    const CPen* previous = m_pen;
    // Null selects the stock object, so m_pen and m_brush are never null for the drawing calls.
    m_pen = pen ? pen : &m_stockPen;
    return previous;
}

const CBrush* CDC::SelectObject(const CBrush* brush) {
    const CBrush* previous = m_brush;
    m_brush = brush ? brush : &m_stockBrush;
    return previous;
}

int CDC::SetBkMode(int mode) {
    const int previous = m_bkMode;
    m_bkMode = mode;
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF colour) {
    const COLORREF previous = m_bkColour;
    m_bkColour = colour;
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF colour) {
    const COLORREF previous = m_textColour;
    m_textColour = colour;
    return previous;
}

void CDC::ApplyBackground() {
    m_painter.setBackgroundMode(m_bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(ToQColor(m_bkColour));
}

void CDC::UseLinePen() {
    // Width 0 is Qt's cosmetic one-pixel pen and is used for every width of 1 or less. Any style
    // other than PS_DOT is drawn solid. The brush set here is what fills Ellipse.
    QPen pen(ToQColor(m_pen->Colour()), m_pen->Width() <= 1 ? 0 : m_pen->Width());
    pen.setStyle(m_pen->Style() == PS_DOT ? Qt::DotLine : Qt::SolidLine);
    m_painter.setPen(pen);
    if (m_brush->IsHollow())
        m_painter.setBrush(Qt::NoBrush);
    else
        m_painter.setBrush(ToQColor(m_brush->Colour()));
}

void CDC::UseTextPen() {
    m_painter.setPen(ToQColor(m_textColour));
    ApplyBackground();
}

void CDC::MoveTo(int x, int y) {
    m_position = {x, y};
}

void CDC::LineTo(int x, int y) {
    const POINT from = m_position;
    m_position = {x, y};
    // Pens wider than one pixel are handed to the painter. One-pixel pens are rasterised so that
    // the end point is left out and the three-pixel dot runs are exact.
    if (m_pen->Width() > 1) {
        UseLinePen();
        m_painter.drawLine(from.x, from.y, x, y);
        return;
    }
    QPolygon on;
    QPolygon off;
    RasteriseLine(from, m_position, m_pen->Style() == PS_DOT, on, off);
    m_painter.setPen(ToQColor(m_pen->Colour()));
    m_painter.drawPoints(on);
    // Only in opaque mode are the gaps of a dotted line painted, in the background colour; in
    // transparent mode they stay untouched.
    if (m_bkMode == OPAQUE && !off.isEmpty()) {
        m_painter.setPen(ToQColor(m_bkColour));
        m_painter.drawPoints(off);
    }
}

void CDC::Ellipse(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    // An empty or inverted rectangle draws nothing.
    if (right <= left || bottom <= top)
        return;
    UseLinePen();
    if (left >= -kEllipseLimit && top >= -kEllipseLimit && right <= kEllipseLimit &&
        bottom <= kEllipseLimit) {
        // The width right-left-1 makes the outline span left..right-1, which keeps the right and
        // bottom edges outside as RECT does.
        m_painter.drawEllipse(QRect(static_cast<int>(left), static_cast<int>(top),
                                    static_cast<int>(right - left - 1),
                                    static_cast<int>(bottom - top - 1)));
        return;
    }
    // The surface in logical units, with a margin so that the cut edges do not show.
    const QRectF surface = m_painter.combinedTransform().inverted().mapRect(
        QRectF(0, 0, m_painter.device()->width(), m_painter.device()->height()));
    const BoxF64 box = {surface.left() - 2, surface.top() - 2, surface.right() + 2,
                        surface.bottom() + 2};
    // The ellipse of the rectangle the painter is given above: left to right - 1, top to
    // bottom - 1.
    const double a = 0.5 * (static_cast<double>(right) - 1 - static_cast<double>(left));
    const double b = 0.5 * (static_cast<double>(bottom) - 1 - static_cast<double>(top));
    const std::vector<PointF64> outline =
        EllipseInBox(static_cast<double>(left) + a, static_cast<double>(top) + b, a, b, box);
    QPolygonF polygon;
    polygon.reserve(static_cast<int>(outline.size()));
    for (const PointF64& p : outline)
        polygon.append(QPointF(p.x, p.y));
    // The clipped outline is drawn as a closed polygon, outlined with the pen and filled with the
    // brush set by UseLinePen.
    m_painter.drawPolygon(polygon);
}

void CDC::TextOut(int x, int y, const std::string& text) {
    UseTextPen();
    // A zero-size rectangle with TextDontClip places the text's top-left corner at (x, y) and lets
    // the text run past it.
    m_painter.drawText(QRect(x, y, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                       ToQt(text));
}

void CDC::DrawText(const std::string& text, const RECT& rect) {
    UseTextPen();
    const QRect box(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // save and restore confine the extra clip to this call, and IntersectClip narrows any clip
    // that is already set.
    m_painter.save();
    m_painter.setClipRect(box, Qt::IntersectClip);
    m_painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, ToQt(text));
    m_painter.restore();
}

void CDC::StretchDIBits(int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                        int srcHeight, const unsigned char* bits, const BITMAPINFO256& bmi,
                        CDibCache* cache) {
    // Null bits, or a width or height that is not positive, draw nothing.
    if (!bits || bmi.bmiHeader.biWidth <= 0 || bmi.bmiHeader.biHeight <= 0)
        return;
    // Without a cache, a local one converts the image for this call only.
    CDibCache local;
    const QImage& image = (cache ? *cache : local).Image(bits, bmi);
    // srcY counts from the bottom row, but the image is stored top-down. With a height of 100,
    // srcY 10 and srcHeight 20, the source rows are 70..89.
    const int top = bmi.bmiHeader.biHeight - (srcY + srcHeight);
    m_painter.drawImage(QRect(x, y, width, height), image, QRect(srcX, top, srcWidth, srcHeight));
}
