/*
 * Checks TagLineFor, which builds the line written for a tag. The coordinates are written as
 * given. The value is the stored grey read at the tag clamped into the volume, or with averaging
 * the mean over a block around a point moved inwards, turned into (grey + 0.5) / scale - offset.
 */
#include "ReadoutTestRows.h"
#include "core/Readout.h"
#include "core/TagFile.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(TagFileValue, SinglePrecisionCanDifferFromTheReadOut) {
    const StoredRows rows({2, 2, 2}, [](int, int, int) { return 4; });
    // (4 + 0.5) / 20 is 0.225 in double, but the float just below it prints as 0.22.
    const TagLine line = TagLineFor({1, 1, 1}, rows, false, 20.0f, 0.0f);
    EXPECT_EQ(FormatTagLine(line.x, line.y, line.z, line.value), "   1    1    1   0.22\r\n");
    EXPECT_NEAR(Attenuation(4, 20.0f, 0.0f), 0.225, 1e-12); // shown as 0.23
}

TEST(TagFileValue, ValueIsReadAtTheVoxelLimitedToTheVolume) {
    const StoredRows rows({6, 5, 4}, Pattern);
    const struct {
        TagPoint tag;
        int grey;
    } cases[] = {{{2, 3, 1}, Pattern(2, 3, 1)},
                 {{-3, 2, 2}, Pattern(0, 2, 2)},
                 {{150, -1, 9}, Pattern(5, 0, 3)}};
    for (const auto& c : cases) {
        const TagLine line = TagLineFor(c.tag, rows, false, 10.0f, 1.0f);
        EXPECT_EQ(line.x, c.tag.x);
        EXPECT_EQ(line.y, c.tag.y);
        EXPECT_EQ(line.z, c.tag.z);
        // A tag outside the volume keeps its coordinates in the line, while the grey comes from
        // the nearest voxel, such as (-3, 2, 2) reading (0, 2, 2).
        EXPECT_EQ(line.value, (static_cast<float>(c.grey) + 0.5f) / 10.0f - 1.0f);
    }
}

TEST(TagFileValue, AveragingMovesEdgeTagsInwardsToTheBlocksCentre) {
    // Grey level = x on an axis of 100 voxels: the block's mean is its centre's x.
    const StoredRows rows({100, 3, 3}, [](int x, int, int) { return x; });
    const struct {
        int x, writtenX;
        float grey;
    } cases[] = {{0, 1, 1.0f}, {99, 98, 98.0f}, {50, 50, 50.0f}, {-3, -3, 1.0f}, {150, 150, 98.0f}};
    for (const auto& c : cases) {
        const TagLine line = TagLineFor({static_cast<int16_t>(c.x), 0, 2}, rows, true, 1.0f, 0.0f);
        EXPECT_EQ(line.x, c.writtenX) << c.x;
        EXPECT_EQ(line.y, 1) << c.x;
        EXPECT_EQ(line.z, 1) << c.x;
        EXPECT_EQ(line.value, c.grey + 0.5f) << c.x;
    }
}

TEST(TagFileValue, AveragingOfThinAxesStaysInTheVolume) {
    const StoredRows rows({4, 2, 1}, Pattern);
    // With only 2 rows and 1 slice, the block cannot move inwards on y or z, so y and z stay 0 and
    // only x moves to 1.
    const TagLine line = TagLineFor({0, 0, 0}, rows, true, 1.0f, 0.0f);
    EXPECT_EQ(line.x, 1);
    EXPECT_EQ(line.y, 0);
    EXPECT_EQ(line.z, 0);
    // Columns 0..2 of both rows: (0 + 1 + 2) * 2 + 10 * 3, over 6 voxels.
    EXPECT_EQ(line.value, 36.0f / 6.0f + 0.5f);
    const StoredRows empty({0, 2, 2}, Pattern);
    // A volume with no columns has nothing to average, and the value is NaN.
    EXPECT_TRUE(std::isnan(TagLineFor({0, 0, 0}, empty, true, 1.0f, 0.0f).value));
}
