// Planes of the volume and the cut of one plane into the rows of an 8-bit image.
#pragma once

#include "core/VolumeGeometry.h"

enum PlaneCode { PLANE_XY = 1, PLANE_XZ = 2, PLANE_YZ = 3 };

// Width and height of the plane's image; false (nothing written) for an invalid plane code.
bool PlaneImageSize(int plane, VolumeSize size, int& width, int& height);

// Coordinates within the plane: column h and row v, (x, y) for XY, (x, z) for XZ, (y, z) for
// YZ (and for an invalid plane code, as XY).
struct PlanePoint {
    int h;
    int v;
};
PlanePoint InPlane(int plane, Voxel position);

// The position across the plane: z for XY, y for XZ, x for YZ; 0 for an invalid plane code.
int PlaneSlice(int plane, Voxel position);

// Copies the plane's slice through the position into the image rows: image row r, column h
// is volume[slice][r][h] (XY), volume[r][slice][h] (XZ) or volume[r][h][slice] (YZ), with
// volume[z][y][x]. Cuts nothing for an invalid plane code, an image that is not the plane's
// size, or a slice outside the volume.
void CutPlane(const unsigned char* const* const* volume, VolumeSize size, int plane, Voxel position,
              unsigned char* const* rows, int width, int height);
