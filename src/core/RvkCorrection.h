// The arithmetic of an rvk load: dark levels per row, the reference mean, the grey scale and
// the mapping of a projection row to grey levels.
#pragma once

#include <cstdint>

// Removes upward spikes in one pass from left to right: a value more than 5 above the
// (already corrected) value to its left takes that value.
void RemoveDarkSpikes(uint16_t* row, int count);

// The dark level of a row: spikes removed in place, then the single-precision sum of the
// row's values divided by their count, truncated toward zero (at most 65535).
uint16_t DarkRowLevel(uint16_t* row, int count);

// Mean over the rows of an image of (value - level of the row) across the 32 columns of the
// reference window, summed in single precision.
float ReferenceWindowMean(const uint16_t* image, int x, int y, int windowStart,
                          const uint16_t* levels);

// The grey scale that maps the reference mean to grey level 240.
inline float RvkGreyScale(float mean) {
    return 240.0f / mean;
}

// One projection row to grey levels: (pixel - level) mapped with the scale and offset 0.
void ProjectionRowToGrey(const uint16_t* pixels, uint8_t* grey, int count, uint16_t level,
                         float scale);
