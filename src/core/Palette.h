// The 256 palette entries of the plane image: a grey ramp or a colour table.
#pragma once

#include "core/Dib.h"

// Entry 255 - level is mid-grey 127; each entry away from it differs by 1 << contrast, clamped
// to 0..255; negative writes 255 - g. Blue, green and red get the same value.
void BuildGreyRamp(RGBQUAD* palette, int level, int contrast, bool negative);

// Blue, green and red of each of the 256 entries of the table; the reserved byte is 0.
void CopyColourTable(RGBQUAD* palette, const RGBQUAD* table);
