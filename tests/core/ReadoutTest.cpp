/*
 * Checks how a voxel is read out of a 6 x 5 x 4 test volume whose grey level is x + 10 y + 50 z.
 * ReadOut combines a voxel, the settings and a volume into a Readout, and PaneTexts formats that
 * as five texts: the coordinates, the value, the distance from the origin, two angles, and the
 * value again with three decimals. Voxels outside the volume, averaging, a grey scale of zero and
 * an empty volume are each tested.
 */
#include "core/Readout.h"
#include "ReadoutTestRows.h"

#include <gtest/gtest.h>

namespace {

// x size 6, y size 5, z size 4.
const StoredRows& Volume() {
    // Static, so the volume is built once and every test shares it.
    static const StoredRows rows({6, 5, 4}, Pattern);
    return rows;
}

ReadoutSettings Settings(Voxel origin, bool average = false) {
    // A grey scale of 1 and an offset of 0 make the value grey + 0.5. With these settings one
    // voxel step reads as 0.010 mm in the distance pane.
    return {origin, average, 1.0f, 0.0f, 10.0f};
}

std::array<std::string, 5> Panes(Voxel voxel, const ReadoutSettings& settings) {
    return PaneTexts(ReadOut(voxel, settings, Volume()));
}

} // namespace

TEST(Readout, PaneTextsOnTheOrigin) {
    const auto panes = Panes({1, 2, 3}, Settings({1, 2, 3}));
    // Voxel {1, 2, 3} holds 1 + 20 + 150 = 171, so the value is (171 + 0.5) / 1 = 171.50.
    EXPECT_EQ(panes[0], "   1,    2,    3");
    EXPECT_EQ(panes[1], " 171.50 cm-1");
    EXPECT_EQ(panes[2], " 0.000 mm");
    EXPECT_EQ(panes[3], "   0.00\xB0    0.00\xB0");
    EXPECT_EQ(panes[4], "~171.500 cm-1");
}

TEST(Readout, DirectionsFromTheOrigin) {
    struct Case {
        Voxel voxel;
        const char* distance;
        const char* angles;
    };
    // The first angle is the direction in the x-y plane: -3 in x gives 180 and -3 in y gives -90.
    // The second angle comes from z. {7, 7, 2} is 4, 4, 0 away, which is sqrt 32 ≈ 5.657 voxels,
    // so it reads 0.057 mm at 45°.
    const Case cases[] = {
        {{0, 3, 2}, " 0.030 mm", " 180.00\xB0    0.00\xB0"}, // straight left
        {{3, 0, 2}, " 0.030 mm", " -90.00\xB0    0.00\xB0"}, // straight down on the screen
        {{3, 3, 3}, " 0.010 mm", "   0.00\xB0   90.00\xB0"},
        {{3, 3, 0}, " 0.020 mm", "   0.00\xB0  -90.00\xB0"},
        {{7, 7, 2}, " 0.057 mm", "  45.00\xB0    0.00\xB0"},
    };
    for (const Case& c : cases) {
        const auto panes = Panes(c.voxel, Settings({3, 3, 2}));
        EXPECT_EQ(panes[2], c.distance) << c.voxel.x << " " << c.voxel.y << " " << c.voxel.z;
        EXPECT_EQ(panes[3], c.angles) << c.voxel.x << " " << c.voxel.y << " " << c.voxel.z;
    }
}

TEST(Readout, OutsideTheImageThePanesOfValuesUseTheClampedVoxel) {
    // Below the image: y -2 reads row 0; right of it: x 9 reads x 5.
    const auto below = Panes({2, -2, 1}, Settings({2, 0, 1}));
    EXPECT_EQ(below[0], "   2,   -2,    1");
    // y is clamped to 0, giving 2 + 50 = 52, so the value is 52.50. The distance of 2 voxels is
    // taken from the unclamped voxel.
    EXPECT_EQ(below[1], "  52.50 cm-1");
    EXPECT_EQ(below[2], " 0.020 mm");
    EXPECT_EQ(below[4], "~52.500 cm-1");
    const auto right = Panes({9, 0, 0}, Settings({5, 0, 0}));
    EXPECT_EQ(right[0], "   9,    0,    0");
    EXPECT_EQ(right[1], "   5.50 cm-1");
    EXPECT_EQ(right[2], " 0.040 mm");
    EXPECT_EQ(right[4], "~ 5.500 cm-1");
}

TEST(Readout, GreyZeroAndAveraging) {
    // Grey 0 still reads 0.50 because of the added half. An averaged value is marked with "^".
    EXPECT_EQ(Panes({0, 0, 0}, Settings({0, 0, 0}))[1], "   0.50 cm-1");
    // Block 0..2 on every axis: mean 1 + 10 + 50.
    EXPECT_EQ(Panes({0, 0, 0}, Settings({0, 0, 0}, true))[1], "^ 61.50 cm-1");
}

TEST(Readout, ValueUsesTheGreyScaleAndOffsetInDoublePrecision) {
    const ReadoutSettings settings{{0, 0, 0}, false, 40.0f, 0.3f, 10.0f};
    const Readout r = ReadOut({2, 1, 0}, settings, Volume());
    // Voxel {2, 1, 0} holds 12. Exact equality requires the division and subtraction to be done in
    // double, with the float offset widened.
    EXPECT_EQ(r.value, (12.0 + 0.5) / 40.0 - static_cast<double>(0.3f));
    EXPECT_EQ(Attenuation(12.0, 40.0f, 0.3f), r.value);
}

TEST(Readout, GreyScaleZeroShowsInfiniteValues) {
    const ReadoutSettings settings{{0, 0, 0}, false, 0.0f, 0.0f, 10.0f};
    const auto panes = PaneTexts(ReadOut({1, 1, 1}, settings, Volume()));
    // A grey scale of 0 divides by zero, which is shown as inf.
    EXPECT_EQ(panes[1], "    inf cm-1");
    EXPECT_EQ(panes[4], "~   inf cm-1");
}

TEST(Readout, AVolumeWithoutVoxelsShowsNoNumberInThePanesOfValues) {
    const StoredRows empty({0, 5, 4}, Pattern);
    const auto panes = PaneTexts(ReadOut({1, 1, 1}, Settings({0, 0, 0}, true), empty));
    EXPECT_EQ(panes[0], "   1,    1,    1");
    // With no voxels, both value texts show nan. The coordinates and the distance, sqrt 3 ≈ 1.732
    // voxels or 0.017 mm, are still shown.
    EXPECT_EQ(panes[1], "^   nan cm-1");
    EXPECT_EQ(panes[2], " 0.017 mm");
    EXPECT_EQ(panes[4], "~   nan cm-1");
}
