// Where the pointer is in the volume, and how far and in which direction from the origin.
#pragma once

#include "core/ReadoutVolume.h"

// The view's state that places the drawn plane image.
struct PlaneView {
    int plane;  // 1 XY, 2 XZ, 3 YZ
    int zoom;   // screen pixels per voxel, at least 1
    int height; // rows of the plane image
    Voxel position;
};

// The voxel under a client point of the view scrolled by (scrollX, scrollY): column
// (client + scroll) / zoom, row counted from the image's bottom; the coordinate across the
// plane is the position's. Not limited to the volume.
Voxel VoxelUnderPoint(int clientX, int clientY, int scrollX, int scrollY, const PlaneView& view);

// Offsets from the origin to a voxel.
struct Offset {
    long long dx, dy, dz;
};

inline Offset OffsetFrom(Voxel origin, Voxel voxel) {
    return {static_cast<long long>(voxel.x) - origin.x, static_cast<long long>(voxel.y) - origin.y,
            static_cast<long long>(voxel.z) - origin.z};
}

// Length in mm for a voxel size in micrometres: the squares summed in single precision,
// the root and the scaling in double, the result rounded to single precision.
float DistanceMm(Offset d, float voxelSize);

// Azimuth in the x-y plane from the x axis and elevation towards z, in degrees, in the
// volume's own axes; computed in double and rounded to single precision.
struct Angles {
    float azimuth, elevation;
};
Angles AnglesOf(Offset d);
