// The read-outs see the 8-bit volume row by row: a row is the x run of grey levels at one (y, z).
#pragma once

#include "core/VolumeGeometry.h"
class VoxelRows {
public:
    virtual ~VoxelRows() = default;
    virtual VolumeSize Size() const = 0;
    // Row (y, z) with 0 <= y < Size().y and 0 <= z < Size().z: Size().x grey levels.
    virtual const unsigned char* Row(int y, int z) const = 0;
};

// The document's slice table, addressed as volume[z][y][x]; a null table holds no voxel.
class SliceTableRows final : public VoxelRows {
public:
    SliceTableRows(unsigned char*** volume, VolumeSize size)
        : m_volume(volume), m_size(volume ? size : VolumeSize{0, 0, 0}) {}
    VolumeSize Size() const override { return m_size; }
    const unsigned char* Row(int y, int z) const override { return m_volume[z][y]; }

private:
    unsigned char*** m_volume;
    VolumeSize m_size;
};
