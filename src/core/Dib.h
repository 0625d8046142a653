// The 8-bit device-independent image: its 40-byte header, palette entries and row stride.
#pragma once

#include <cstdint>

struct RGBQUAD {
    uint8_t rgbBlue;
    uint8_t rgbGreen;
    uint8_t rgbRed;
    uint8_t rgbReserved;
};

struct BITMAPINFOHEADER {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "the image header is 40 bytes");

// Header and palette of an 8-bit image with 256 colours.
struct BITMAPINFO256 {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
};

// Bytes per image row: the width rounded up to a multiple of 4.
constexpr int DibStride(int width) {
    return (width + 3) & ~3;
}

// Header of an uncompressed 8-bit image of 256 colours whose rows run bottom-up.
BITMAPINFOHEADER IndexedDibHeader(int width, int height);
