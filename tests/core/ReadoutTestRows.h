// Volumes for the read-out tests, given row by row.
#pragma once

#include "core/ReadoutVolume.h"

#include <cstddef>
#include <functional>
#include <vector>

// A small volume held whole, each voxel's grey level given by a function of (x, y, z).
class StoredRows final : public VoxelRows {
public:
    StoredRows(VolumeSize size, const std::function<unsigned char(int, int, int)>& grey)
        : m_size(size) {
        for (int z = 0; z < size.z; ++z)
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x)
                    m_voxels.push_back(grey(x, y, z));
    }
    VolumeSize Size() const override { return m_size; }
    const unsigned char* Row(int y, int z) const override {
        return m_voxels.data() + (static_cast<std::size_t>(z) * m_size.y + y) * m_size.x;
    }

private:
    VolumeSize m_size;
    std::vector<unsigned char> m_voxels;
};

// Grey level x + 10 y + 50 z, for volumes of at most 6 x 5 x 4 voxels.
inline unsigned char Pattern(int x, int y, int z) {
    return static_cast<unsigned char>(x + 10 * y + 50 * z);
}
