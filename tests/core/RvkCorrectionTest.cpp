/*
 * Checks the RVK correction helpers on small hand-made rows. DarkRowLevel corrects a dark row in
 * place and returns its mean. ReferenceWindowMean averages a reference window after taking away
 * each row's dark level, and RvkGreyScale turns that mean into a grey scale. ProjectionRowToGrey
 * maps each pixel's excess over its row level to an 8-bit grey.
 */
#include "core/RvkCorrection.h"
#include "core/GreyMap.h"
#include "core/RvkLayout.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Row = std::vector<uint16_t>;

struct DarkCase {
    Row row, corrected;
    uint16_t level;
};

} // namespace

TEST(RvkDark, SpikesTakeTheCorrectedValueToTheirLeftAndTheLevelIsTheRowMean) {
    // Each pixel is compared with the corrected pixel to its left, so a replaced value spreads. In
    // {100, 90, 100, 100}, the first 100 is 10 above 90 and becomes 90, and the next 100 is then
    // compared with that 90. A step of exactly 5 is kept, as in {100, 105, 110}.
    const DarkCase cases[] = {
        {{100, 100, 120, 100}, {100, 100, 100, 100}, 100},
        {{100, 105, 110}, {100, 105, 110}, 105},      // no step above 5
        {{100, 90, 100, 100}, {100, 90, 90, 90}, 92}, // 370 / 4, truncated
        {{100, 106, 111, 200}, {100, 100, 100, 100}, 100},
        {{7}, {7}, 7},
    };
    for (const DarkCase& c : cases) {
        Row row = c.row;
        EXPECT_EQ(DarkRowLevel(row.data(), static_cast<int>(row.size())), c.level);
        // The row itself must come back corrected, not only the returned level.
        EXPECT_EQ(row, c.corrected);
    }
}

TEST(RvkDark, ALongBrightRowKeepsTheLargestLevel) {
    // The float sum of 32767 values of 65535 rounds above 65535 * 32767.
    Row row(32767, 65535);
    EXPECT_EQ(DarkRowLevel(row.data(), static_cast<int>(row.size())), 65535);
}

TEST(RvkReference, AMeanOf40GivesScale6) {
    const int x = 1064, y = 3;
    // The window starts at an even column, so its values alternate between -5 and +5 and cancel.
    // This leaves exactly level + 40 on average, even in the row whose level is 0.
    const int start = RvkWindowStart(x, false);
    const uint16_t levels[y] = {100, 250, 0};
    Row image(static_cast<std::size_t>(x) * y, 60000); // outside the window: ignored
    for (int i = 0; i < y; ++i)
        for (int c = start; c < start + kRvkWindowWidth; ++c)
            image[i * x + c] = static_cast<uint16_t>(levels[i] + 40 + (c % 2 ? 5 : -5));
    const float mean = ReferenceWindowMean(image.data(), x, y, start, levels);
    EXPECT_EQ(mean, 40.0f);
    EXPECT_EQ(RvkGreyScale(mean), 6.0f);
}

TEST(RvkReference, ValuesBelowTheLevelCountNegative) {
    const uint16_t levels[1] = {1000};
    Row image(kRvkWindowWidth, 990);
    // The window holds 990 against a level of 1000, so each pixel counts as -10. The mean is not
    // clamped at zero.
    EXPECT_EQ(ReferenceWindowMean(image.data(), kRvkWindowWidth, 1, 0, levels), -10.0f);
}

TEST(RvkProjection, PixelsAboveTheirRowLevelScaleToGrey) {
    const uint16_t level = 100;
    const Row pixels = {110, 150, 99, 100, 0, 65535};
    std::vector<uint8_t> grey(pixels.size());
    ProjectionRowToGrey(pixels.data(), grey.data(), static_cast<int>(pixels.size()), level, 6.0f);
    // With level 100 and scale 6, 110 gives 60 and 150 gives 300, which saturates at 255. Pixels
    // at or below the level give 0, and 65535 saturates.
    EXPECT_EQ(grey, (std::vector<uint8_t>{60, 255, 0, 0, 0, 255}));
}

TEST(RvkProjection, MatchesRealToGreyOfTheDifference) {
    // An awkward scale, with every seventh value up to 69993, exercises the rounding of the grey
    // conversion. Values below 321 give negative differences.
    const float scale = 240.0f / 1234.567f;
    Row pixels(70000 / 7);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint16_t>(i * 7);
    std::vector<uint8_t> grey(pixels.size());
    ProjectionRowToGrey(pixels.data(), grey.data(), static_cast<int>(pixels.size()), 321, scale);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        ASSERT_EQ(grey[i], RealToGrey(static_cast<float>(int{pixels[i]} - 321), scale, 0.0f)) << i;
}
