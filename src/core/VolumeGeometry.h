// Sizes of a volume and voxel positions in it.
#pragma once

struct Voxel {
    int x, y, z;
};

inline bool operator==(const Voxel& a, const Voxel& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The last position on an axis of the given size; an axis without voxels has the one
// position 0.
inline int LastPosition(int size) {
    return size > 0 ? size - 1 : 0;
}

struct VolumeSize {
    int x, y, z;
    // A volume with a size of 0 (or less) on some axis holds no voxel.
    bool HasVoxels() const { return x > 0 && y > 0 && z > 0; }
};
