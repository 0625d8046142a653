// A tag: one voxel position, possibly outside the volume.
#pragma once

#include <cstdint>

struct TagPoint {
    int16_t x;
    int16_t y;
    int16_t z;
};
