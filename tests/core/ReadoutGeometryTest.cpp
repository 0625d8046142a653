#include "core/ReadoutGeometry.h"

#include <gtest/gtest.h>

namespace {

struct PointCase {
    int plane, zoom, clientX, clientY, scrollX, scrollY;
    Voxel expected;
};

} // namespace

TEST(ReadoutGeometry, VoxelUnderPointForEveryPlaneZoomAndScroll) {
    // Image 40 rows high; position (7, 8, 9).
    const PointCase cases[] = {
        {1, 1, 0, 39, 0, 0, {0, 0, 9}},     // bottom-left pixel
        {1, 1, 0, 0, 0, 0, {0, 39, 9}},     // top-left pixel
        {1, 1, 5, 30, 2, 4, {7, 5, 9}},     // scrolled
        {1, 3, 2, 0, 0, 0, {0, 39, 9}},     // x 0..2 is column 0
        {1, 3, 3, 0, 0, 0, {1, 39, 9}},     // x 3..5 is column 1
        {1, 3, 5, 119, 0, 0, {1, 0, 9}},    // bottom row at zoom 3
        {1, 3, 3, 0, 30, 0, {11, 39, 9}},   // 30 pixels scrolled right add 10 columns
        {1, 3, 0, 2, 0, 3, {0, 38, 9}},     // scrolled down one row
        {1, 1, 0, 41, 0, 0, {0, -2, 9}},    // below the image
        {1, 2, 200, 0, 0, 0, {100, 39, 9}}, // right of the image
        {2, 1, 4, 39, 0, 0, {4, 8, 0}},     // XZ: rows are z
        {3, 2, 4, 0, 6, 0, {7, 5, 39}},     // YZ: columns are y
    };
    for (const PointCase& c : cases) {
        const PlaneView view{c.plane, c.zoom, 40, {7, 8, 9}};
        EXPECT_EQ(VoxelUnderPoint(c.clientX, c.clientY, c.scrollX, c.scrollY, view), c.expected)
            << "plane " << c.plane << " zoom " << c.zoom << " at " << c.clientX << "," << c.clientY
            << " scrolled " << c.scrollX << "," << c.scrollY;
    }
}

TEST(ReadoutGeometry, DistanceScalesByTheVoxelSize) {
    EXPECT_EQ(DistanceMm({0, 0, 0}, 12.5f), 0.0f);
    EXPECT_FLOAT_EQ(DistanceMm({3, -4, 0}, 10.0f), 0.05f);
    EXPECT_FLOAT_EQ(DistanceMm({2, 3, 6}, 1000.0f), 7.0f);
}

TEST(ReadoutGeometry, AnglesInTheVolumeAxes) {
    struct Case {
        Offset d;
        float azimuth, elevation;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0.0f, 0.0f},  {{-5, 0, 0}, 180.0f, 0.0f}, {{0, -5, 0}, -90.0f, 0.0f},
        {{0, 0, 7}, 0.0f, 90.0f}, {{0, 0, -7}, 0.0f, -90.0f}, {{3, 3, 0}, 45.0f, 0.0f},
        {{1, 0, 1}, 0.0f, 45.0f},
    };
    for (const Case& c : cases) {
        const Angles a = AnglesOf(c.d);
        EXPECT_NEAR(a.azimuth, c.azimuth, 1e-4) << c.d.dx << " " << c.d.dy << " " << c.d.dz;
        EXPECT_NEAR(a.elevation, c.elevation, 1e-4) << c.d.dx << " " << c.d.dy << " " << c.d.dz;
    }
}
