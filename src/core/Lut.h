// Colour palette files (.lut): 256 red bytes, then 256 green, then 256 blue.
#pragma once

#include "core/Dib.h"

#include <cstddef>

constexpr std::size_t kLutFileBytes = 768;

// Writes all 256 entries of the colour table from the first count bytes of a palette file:
// entry i takes red from byte i, green from byte 256 + i and blue from byte 512 + i. Bytes
// past 768 are ignored; a colour that a short file does not supply becomes 0. The reserved
// byte of each entry is left as it is.
void ColourTableFromLut(const unsigned char* bytes, std::size_t count, RGBQUAD* table);
