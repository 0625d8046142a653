/*
 * Checks the view helpers. AutomaticZoom picks a zoom from a view's size. SliceCircleRadius gives
 * the radius of a sphere's circle on a slice at a given distance from its centre. TagBounds sets
 * crop bounds from tags and a volume size.
 */
#include "core/ViewGeometry.h"

#include <gtest/gtest.h>

TEST(ViewGeometry, AutomaticZoom) {
    // The smaller side decides: 351 keeps zoom 1, 350 gives 2, 175 gives 3, 116 gives 4, and very
    // small views stop at 6.
    const int cases[][3] = {{351, 400, 1}, {350, 400, 2},   {176, 176, 2}, {175, 175, 3},
                            {20, 20, 6},   {2000, 3000, 1}, {100, 100, 4}, {0, 0, 6},
                            {400, 117, 3}, {400, 116, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(AutomaticZoom(c[0], c[1]), c[2]) << c[0] << " x " << c[1];
}

TEST(ViewGeometry, CircleRadiusOfTheSphereCut) {
    // The radius is sqrt(R² - e²) rounded to nearest, so R 3 and e 1 give sqrt 8 ≈ 2.83, which is
    // 3. A distance beyond R, or a negative R, gives -1.
    const int cases[][3] = {{5, 0, 5},   {5, 3, 4}, {5, 4, 3}, {5, -4, 3}, {5, 5, 0},  {5, 6, -1},
                            {5, -6, -1}, {1, 1, 0}, {0, 0, 0}, {3, 1, 3},  {-1, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(SliceCircleRadius(c[0], c[1]), c[2]) << "R " << c[0] << " e " << c[1];
}

TEST(ViewGeometry, NoTagLeavesTheBoundsAlone) {
    CropBounds bounds = {1, 2, 3, 4, 5, 6};
    // With no tags the result is false and the bounds are left untouched.
    EXPECT_FALSE(TagBounds(nullptr, 0, {10, 20, 30}, bounds));
    EXPECT_EQ(bounds.xMin, 1);
    EXPECT_EQ(bounds.zMax, 6);
}

TEST(ViewGeometry, OneTagMeetsTheStartingBounds) {
    const TagPoint inside = {3, 4, 5};
    CropBounds b = {};
    ASSERT_TRUE(TagBounds(&inside, 1, {10, 20, 30}, b));
    EXPECT_EQ(b.xMin, 3);
    EXPECT_EQ(b.xMax, 3);
    EXPECT_EQ(b.yMin, 4);
    EXPECT_EQ(b.yMax, 4);
    EXPECT_EQ(b.zMin, 5);
    EXPECT_EQ(b.zMax, 5);
    const TagPoint outside = {50, -2, 30};
    // A single tag spans from itself to its point clamped into the volume. So x 50 pairs with 9, y
    // -2 with 0, and z 30 with 29.
    ASSERT_TRUE(TagBounds(&outside, 1, {10, 20, 30}, b));
    EXPECT_EQ(b.xMin, 9);
    EXPECT_EQ(b.xMax, 50);
    EXPECT_EQ(b.yMin, -2);
    EXPECT_EQ(b.yMax, 0);
    EXPECT_EQ(b.zMin, 29);
    EXPECT_EQ(b.zMax, 30);
}

TEST(ViewGeometry, TwoTagsSpanTheirBox) {
    const TagPoint tags[] = {{7, 2, 9}, {1, 8, 4}};
    CropBounds b = {};
    ASSERT_TRUE(TagBounds(tags, 2, {10, 20, 30}, b));
    EXPECT_EQ(b.xMin, 1);
    EXPECT_EQ(b.xMax, 7);
    EXPECT_EQ(b.yMin, 2);
    EXPECT_EQ(b.yMax, 8);
    EXPECT_EQ(b.zMin, 4);
    EXPECT_EQ(b.zMax, 9);
}
