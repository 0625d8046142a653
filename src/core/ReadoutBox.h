// Means of grey levels over blocks of the volume, summed afresh on every call.
#pragma once

#include "core/ReadoutVolume.h"

#include <cstdint>

struct GreySum {
    std::uint64_t sum;
    std::uint64_t count;
    // sum / count in double precision; NaN for no voxel. Every partial sum of a volume of
    // 16-bit sizes stays below 2^53, so this is the mean a double-precision sum would give.
    double Mean() const;
};

// Every voxel with lo <= coordinate <= hi on each axis; the box lies inside the volume.
GreySum SumBox(const VoxelRows& rows, Voxel lo, Voxel hi);

// Each coordinate limited to 0 .. size - 1 on its own axis; the volume holds voxels.
Voxel ClampToVolume(Voxel voxel, VolumeSize size);

// Mean of the 3 x 3 x 3 block around a voxel of the volume, its centre moved one voxel inwards
// on an axis where the voxel lies on the edge. An axis of fewer than 3 voxels is taken whole,
// so the block never leaves the volume. NaN for a volume without voxels.
double Mean27(const VoxelRows& rows, Voxel voxel);

// Mean of the box spanned by a voxel and the origin, both limited to the volume first.
// NaN for a volume without voxels.
double BoxMean(const VoxelRows& rows, Voxel voxel, Voxel origin);
