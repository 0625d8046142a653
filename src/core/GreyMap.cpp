/*
 * Runs RealToGrey over count values, storing each grey level at the same index.
 */
#include "core/GreyMap.h"

void RealToGreyRun(const float* values, uint8_t* grey, std::size_t count, float scale,
                   float offset) {
    for (std::size_t i = 0; i < count; ++i) {
        grey[i] = RealToGrey(values[i], scale, offset);
    }
}
