/*
 * Fills the header of an 8-bit, 256-colour image; unset fields, compression and image size
 * included, stay zero.
 */
#include "core/Dib.h"

BITMAPINFOHEADER IndexedDibHeader(int width, int height) {
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biClrUsed = 256;
    return header;
}
