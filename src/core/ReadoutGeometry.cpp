/*
 * Maps a pointer position to a voxel, and turns an offset from the origin into a distance in mm
 * and two angles in degrees.
 */
#include "core/ReadoutGeometry.h"

#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 57.29578;

} // namespace

Voxel VoxelUnderPoint(int clientX, int clientY, int scrollX, int scrollY, const PlaneView& view) {
    const int h = (clientX + scrollX) / view.zoom;
    // With zoom 4, height 100 and client y 0 unscrolled, this gives row 99: the top of the screen
    // is the image's last row.
    const int v = view.height - 1 - (clientY + scrollY) / view.zoom;
    const Voxel& p = view.position;
    switch (view.plane) {
    // Plane 1, and any other value, takes the default XY mapping.
    case 2:
        return {h, p.y, v};
    case 3:
        return {p.x, h, v};
    default:
        return {h, v, p.z};
    }
}

float DistanceMm(Offset d, float voxelSize) {
    const float fx = static_cast<float>(d.dx);
    const float fy = static_cast<float>(d.dy);
    const float fz = static_cast<float>(d.dz);
    // An offset of (3, 4, 0) at 10 micrometres gives 5 * 10 / 1000 = 0.05 mm.
    const float q = (fy * fy + fx * fx) + fz * fz;
    return static_cast<float>(std::sqrt(static_cast<double>(q)) * static_cast<double>(voxelSize) /
                              1000.0);
}

Angles AnglesOf(Offset d) {
    const double x = static_cast<double>(d.dx);
    const double y = static_cast<double>(d.dy);
    const double z = static_cast<double>(d.dz);
    return {static_cast<float>(std::atan2(y, x) * kDegreesPerRadian),
            static_cast<float>(std::atan2(z, std::sqrt(x * x + y * y)) * kDegreesPerRadian)};
}
