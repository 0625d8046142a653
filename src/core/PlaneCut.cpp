#include "core/PlaneCut.h"

#include <cstring>

namespace {

// How far ahead the gather of a YZ plane asks for the rows it will read.
constexpr int kPrefetchRows = 32;
// How many rows ahead the copy of an XZ plane asks for the rows of the slices to come.
constexpr int kPrefetchSlices = 4;
constexpr int kTranslateSlices = 16;

void GatherColumn(const unsigned char* const* slice, int x, unsigned char* row, int width) {
    int h = 0;
    for (; h + kPrefetchRows < width; ++h) {
        __builtin_prefetch(slice[h + kPrefetchRows] + x);
        row[h] = slice[h][x];
    }
    for (; h < width; ++h)
        row[h] = slice[h][x];
}

// Copies whole rows, each from its own slice, asking ahead for the rows to come: rows of
// different slices lie far apart, so neither the caches nor the address translation have
// them ready.
void CopyRowsAcrossSlices(const unsigned char* const* const* volume, int y,
                          unsigned char* const* rows, int width, int height) {
    const auto rowBytes = static_cast<std::size_t>(width);
    for (int r = 0; r < height; ++r) {
        if (r + kTranslateSlices < height)
            __builtin_prefetch(volume[r + kTranslateSlices][y]);
        if (r + kPrefetchSlices < height) {
            const unsigned char* next = volume[r + kPrefetchSlices][y];
            for (int offset = 0; offset < width; offset += 64)
                __builtin_prefetch(next + offset);
        }
        std::memcpy(rows[r], volume[r][y], rowBytes);
    }
}

} // namespace

bool PlaneImageSize(int plane, VolumeSize size, int& width, int& height) {
    switch (plane) {
    case PLANE_XY:
        width = size.x;
        height = size.y;
        return true;
    case PLANE_XZ:
        width = size.x;
        height = size.z;
        return true;
    case PLANE_YZ:
        width = size.y;
        height = size.z;
        return true;
    default:
        return false;
    }
}

PlanePoint InPlane(int plane, Voxel position) {
    switch (plane) {
    case PLANE_XZ:
        return {position.x, position.z};
    case PLANE_YZ:
        return {position.y, position.z};
    default:
        return {position.x, position.y};
    }
}

int PlaneSlice(int plane, Voxel position) {
    switch (plane) {
    case PLANE_XY:
        return position.z;
    case PLANE_XZ:
        return position.y;
    case PLANE_YZ:
        return position.x;
    default:
        return 0;
    }
}

void CutPlane(const unsigned char* const* const* volume, VolumeSize size, int plane, Voxel position,
              unsigned char* const* rows, int width, int height) {
    int planeWidth = 0;
    int planeHeight = 0;
    if (!volume || !size.HasVoxels() || !PlaneImageSize(plane, size, planeWidth, planeHeight) ||
        planeWidth != width || planeHeight != height)
        return;
    const int slice = PlaneSlice(plane, position);
    const int depth = plane == PLANE_XY ? size.z : plane == PLANE_XZ ? size.y : size.x;
    if (slice < 0 || slice >= depth)
        return;
    if (plane == PLANE_XZ) {
        CopyRowsAcrossSlices(volume, slice, rows, width, height);
        return;
    }
    const auto rowBytes = static_cast<std::size_t>(width);
    for (int r = 0; r < height; ++r) {
        if (plane == PLANE_XY)
            std::memcpy(rows[r], volume[slice][r], rowBytes);
        else
            GatherColumn(volume[r], slice, rows[r], width);
    }
}
