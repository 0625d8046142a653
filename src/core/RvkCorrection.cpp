/*
 * Turns the raw 16-bit values of an rvk load into grey levels. Each row's dark level is the
 * spike-cleaned mean of that row. The reference mean subtracts each row's dark level over the
 * window. A projection row is mapped through RealToGrey after its own dark level is subtracted.
 */
#include "core/RvkCorrection.h"

#include "core/GreyMap.h"
#include "core/RvkLayout.h"

void RemoveDarkSpikes(uint16_t* row, int count) {
    // Compares each value with its already corrected left neighbour: 100, 106, 108 becomes 100,
    // 100, 100, while a climb of 4 per step survives; the +5 is done in int, so it cannot wrap at
    // 65535.
    for (int j = 1; j < count; ++j)
        if (row[j] > row[j - 1] + 5)
            row[j] = row[j - 1];
}

uint16_t DarkRowLevel(uint16_t* row, int count) {
    RemoveDarkSpikes(row, count);
    float sum = 0.0f;
    for (int j = 0; j < count; ++j)
        sum += static_cast<float>(row[j]);
    const float mean = sum / static_cast<float>(count);
    // The rounding of a long float sum can carry the quotient past the largest level.
    return mean < 65535.0f ? static_cast<uint16_t>(mean) : uint16_t{65535};
}

float ReferenceWindowMean(const uint16_t* image, int x, int y, int windowStart,
                          const uint16_t* levels) {
    float sum = 0.0f;
    for (int i = 0; i < y; ++i) {
        const uint16_t* row = image + static_cast<std::size_t>(i) * x + windowStart;
        for (int c = 0; c < kRvkWindowWidth; ++c)
            sum += static_cast<float>(int{row[c]} - int{levels[i]});
    }
    return sum / static_cast<float>(kRvkWindowWidth * y);
}

void ProjectionRowToGrey(const uint16_t* pixels, uint8_t* grey, int count, uint16_t level,
                         float scale) {
    const int dark = level;
    for (int c = 0; c < count; ++c)
        grey[c] = RealToGrey(static_cast<float>(int{pixels[c]} - dark), scale, 0.0f);
}
