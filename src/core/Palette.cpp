/*
 * Fills 256-entry RGBQUAD palettes with a contrast-stretched grey ramp or from a colour table.
 */
#include "core/Palette.h"

#include <algorithm>

void BuildGreyRamp(RGBQUAD* palette, int level, int contrast, bool negative) {
    const int64_t step = int64_t{1} << std::clamp(contrast, 0, 7);
    const int64_t centre = 255 - int64_t{level};
    for (int i = 0; i < 256; ++i) {
        // With level 128 and contrast 1, the centre is entry 127. Entry 200 then gives 127 + 73 *
        // 2 = 273, which is clamped to 255.
        const int64_t g = std::clamp<int64_t>(127 + (i - centre) * step, 0, 255);
        const auto value = static_cast<uint8_t>(negative ? 255 - g : g);
        palette[i] = RGBQUAD{value, value, value, 0};
    }
}

void CopyColourTable(RGBQUAD* palette, const RGBQUAD* table) {
    for (int i = 0; i < 256; ++i)
        palette[i] = RGBQUAD{table[i].rgbBlue, table[i].rgbGreen, table[i].rgbRed, 0};
}
