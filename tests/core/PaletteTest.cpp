/*
 * Tests BuildGreyRamp, which fills a 256-entry grey palette from a level, a contrast and a
 * negative flag, and CopyColourTable. Each ramp case gives every entry's expected grey as a
 * function. ExpectGrey checks that value on all three channels and checks that the reserved byte
 * is zero.
 */
#include "core/Palette.h"

#include <gtest/gtest.h>

namespace {

struct Ramp {
    int level;
    int contrast;
    bool negative;
    int (*expected)(int i);
};

void ExpectGrey(const RGBQUAD* palette, int (*expected)(int)) {
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(palette[i].rgbBlue, expected(i)) << "entry " << i;
        ASSERT_EQ(palette[i].rgbGreen, expected(i)) << "entry " << i;
        ASSERT_EQ(palette[i].rgbRed, expected(i)) << "entry " << i;
        ASSERT_EQ(palette[i].rgbReserved, 0) << "entry " << i;
    }
}

} // namespace

TEST(Palette, GreyRampEdgeCases) {
    // As the cases show, level 128 with contrast 0 is the identity, and level L shifts the ramp by
    // L - 128 with clipping to 0..255. Level 0 gives i - 128, and level 300 is not clamped, giving
    // i + 172. Contrast 1 doubles the slope about entry 127, contrast 7 turns the ramp into a step
    // at 127, and negative reverses it.
    const Ramp cases[] = {
        {128, 0, false, [](int i) { return i; }},
        {128, 7, false, [](int i) { return i < 127    ? 0
                                           : i == 127 ? 127
                                                      : 255; }},
        {0, 0, false, [](int i) { return std::max(i - 128, 0); }},
        {255, 0, false, [](int i) { return std::min(127 + i, 255); }},
        {128, 0, true, [](int i) { return 255 - i; }},
        {128, 1, false, [](int i) { return std::clamp(127 + 2 * (i - 127), 0, 255); }},
        {300, 0, false, [](int i) { return std::min(127 + i + 45, 255); }},
    };
    for (const Ramp& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " contrast " << c.contrast
                                        << " negative " << c.negative);
        RGBQUAD palette[256];
        BuildGreyRamp(palette, c.level, c.contrast, c.negative);
        ExpectGrey(palette, c.expected);
    }
}

TEST(Palette, EndsOfTheRampAtLevelZeroAndFull) {
    RGBQUAD palette[256];
    BuildGreyRamp(palette, 0, 0, false);
    // The shift never reaches the far end of the range: level 0 ends at 255 - 128 = 127, and level
    // 255 starts at 0 + 127 = 127.
    EXPECT_EQ(palette[255].rgbRed, 127);
    BuildGreyRamp(palette, 255, 0, false);
    EXPECT_EQ(palette[0].rgbRed, 127);
}

TEST(Palette, ColourTableIsCopiedWithAClearedReservedByte) {
    RGBQUAD table[256];
    // Reserved bytes of 99 show that the copy clears them instead of carrying them over.
    for (int i = 0; i < 256; ++i)
        table[i] = RGBQUAD{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                           static_cast<uint8_t>(i / 2), 99};
    RGBQUAD palette[256];
    CopyColourTable(palette, table);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(palette[i].rgbBlue, table[i].rgbBlue);
        EXPECT_EQ(palette[i].rgbGreen, table[i].rgbGreen);
        EXPECT_EQ(palette[i].rgbRed, table[i].rgbRed);
        EXPECT_EQ(palette[i].rgbReserved, 0);
    }
}
