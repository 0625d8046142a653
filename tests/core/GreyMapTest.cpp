/*
 * Checks RealToGrey, which maps a real value to a grey level as (value + offset) * scale, cut
 * toward zero and clamped to 0..255, and checks that RealToGreyRun gives the same bytes over a
 * whole run.
 */
#include "core/GreyMap.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Case {
    float value, scale, offset;
    int grey;
};

} // namespace

// The mapping is done in float, which is why 2.3f times 100 gives 230. NaN, including infinity
// times 0, maps to 0, and a negative scale turns -5 into 10.
TEST(RealToGrey, SinglePrecisionTruncationAndClamping) {
    const Case cases[] = {
        {2.3f, 100.0f, 0.0f, 230}, // 229.99999... in double
        {0.7f, 10.0f, 0.0f, 7},     {1.0f, 100.0f, 0.0f, 100},
        {255.99f, 1.0f, 0.0f, 255}, {256.0f, 1.0f, 0.0f, 255},
        {1.0e10f, 1.0f, 0.0f, 255}, {kInf, 1.0f, 0.0f, 255},
        {-0.5f, 1.0f, 0.0f, 0},     {-1.0f, 1.0f, 0.0f, 0},
        {-1.0e10f, 1.0f, 0.0f, 0},  {-kInf, 1.0f, 0.0f, 0},
        {kNaN, 1.0f, 0.0f, 0},      {kInf, 0.0f, 0.0f, 0}, // inf * 0 is NaN
        {5.0f, 0.0f, 0.0f, 0},      {5.0f, -2.0f, 0.0f, 0},
        {-5.0f, -2.0f, 0.0f, 10},   {0.5f, 100.0f, 0.25f, 75},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RealToGrey(c.value, c.scale, c.offset), c.grey)
            << c.value << " " << c.scale << " " << c.offset;
}

// The values run from -4.11 to about 41.09; times 97.3 they cross both clamps, and NaN and
// infinity are added at the end.
TEST(RealToGrey, RunMatchesTheSingleValueMapping) {
    std::vector<float> values;
    for (int i = -300; i < 3000; ++i)
        values.push_back(i * 0.0137f);
    values.push_back(kNaN);
    values.push_back(kInf);
    std::vector<uint8_t> grey(values.size());
    RealToGreyRun(values.data(), grey.data(), values.size(), 97.3f, 0.11f);
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(grey[i], RealToGrey(values[i], 97.3f, 0.11f)) << i;
}
