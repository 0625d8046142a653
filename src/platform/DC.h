// The drawing surface handed to a view's paint: a wrapper over QPainter with the pens,
// brushes, lines, ellipses, text and 8-bit image stretch that the views draw with.
#pragma once

#include "core/Dib.h"
#include "platform/Types.h"

#include <QColor>
#include <QImage>
#include <cstdint>
#include <string>

class QPainter;

// A colour as 0x00BBGGRR.
using COLORREF = uint32_t;
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

struct POINT {
    int x;
    int y;
};

// A rectangle whose right and bottom edges lie outside it.
struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};

constexpr int PS_SOLID = 0;
constexpr int PS_DOT = 2;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

class CPen {
public:
    CPen(int style, int width, COLORREF colour)
        : m_style(style), m_width(width), m_colour(colour) {}
    int Style() const { return m_style; }
    int Width() const { return m_width; }
    COLORREF Colour() const { return m_colour; }

private:
    int m_style;
    int m_width;
    COLORREF m_colour;
};

class CBrush {
public:
    // A solid brush.
    explicit CBrush(COLORREF colour) : m_hollow(false), m_colour(colour) {}
    // A brush that fills nothing.
    static CBrush Hollow() { return CBrush(); }
    bool IsHollow() const { return m_hollow; }
    COLORREF Colour() const { return m_colour; }

private:
    CBrush() : m_hollow(true), m_colour(0) {}
    bool m_hollow;
    COLORREF m_colour;
};

// The screen copy of an 8-bit image: converted once through its palette and kept until the
// pixels change (Invalidate) or the palette differs from the one it was made with.
class CDibCache {
public:
    void Invalidate() { m_valid = false; }
    const QImage& Image(const unsigned char* bits, const BITMAPINFO256& bmi);

private:
    bool m_valid = false;
    RGBQUAD m_palette[256] = {};
    QImage m_image;
};

class CDC {
public:
    // A context with the desktop's defaults: black solid pen, white brush, black text on an
    // opaque white background, the painter's font.
    explicit CDC(QPainter& painter);
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    QPainter& Painter() { return m_painter; }

    // Logical (0, 0) lands on this device point.
    void SetViewportOrg(int x, int y);

    // Each returns the object that was selected before, to be selected again before it goes.
    const CPen* SelectObject(const CPen* pen);
    const CBrush* SelectObject(const CBrush* brush);
    int SetBkMode(int mode);
    COLORREF SetBkColor(COLORREF colour);
    COLORREF SetTextColor(COLORREF colour);

    void MoveTo(int x, int y);
    // A line from the current position to (x, y), that point itself not drawn; (x, y) becomes
    // the current position.
    void LineTo(int x, int y);
    // The ellipse that fits the rectangle, outlined with the pen and filled with the brush. Of
    // an ellipse too large for the painter to draw, the part on the surface is drawn.
    void Ellipse(int64_t left, int64_t top, int64_t right, int64_t bottom);
    // Text with its top-left corner at (x, y).
    void TextOut(int x, int y, const std::string& text);
    // Text left-aligned at the top of the rectangle and clipped to it.
    void DrawText(const std::string& text, const RECT& rect);
    // Stretches the source rectangle (counted from the image's bottom row) of a bottom-up 8-bit
    // image to the destination rectangle, colours through its palette, pixels copied without
    // smoothing. The cache, when given, keeps the converted image between paints.
    void StretchDIBits(int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                       int srcHeight, const unsigned char* bits, const BITMAPINFO256& bmi,
                       CDibCache* cache = nullptr);

private:
    void UseLinePen();
    void UseTextPen();
    void ApplyBackground();

    QPainter& m_painter;
    CPen m_stockPen{PS_SOLID, 1, RGB(0, 0, 0)};
    CBrush m_stockBrush{RGB(255, 255, 255)};
    const CPen* m_pen = &m_stockPen;
    const CBrush* m_brush = &m_stockBrush;
    int m_bkMode = OPAQUE;
    COLORREF m_bkColour = RGB(255, 255, 255);
    COLORREF m_textColour = RGB(0, 0, 0);
    POINT m_position = {0, 0};
};
