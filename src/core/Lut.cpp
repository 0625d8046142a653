/*
 * Fills an RGBQUAD colour table from the three colour planes of a .lut palette file.
 */
#include "core/Lut.h"

namespace {

// A palette shorter than 768 bytes is never read past count.
unsigned char ByteOrZero(const unsigned char* bytes, std::size_t count, std::size_t at) {
    return at < count ? bytes[at] : 0;
}

} // namespace

void ColourTableFromLut(const unsigned char* bytes, std::size_t count, RGBQUAD* table) {
    for (std::size_t i = 0; i < 256; ++i) {
        table[i].rgbRed = ByteOrZero(bytes, count, i);
        table[i].rgbGreen = ByteOrZero(bytes, count, 256 + i);
        table[i].rgbBlue = ByteOrZero(bytes, count, 512 + i);
    }
}
