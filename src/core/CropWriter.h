// Writing a box of a volume as a new Qel or RealQel file: the header with the box's sizes and
// the cuts added to its margins, then the voxels in one of three axis orders.
#pragma once

#include "core/ScanHeader.h"

#include <cstddef>
#include <cstdint>

// The voxels kept on each axis, bounds included.
struct CropBox {
    int xMin = 0, xMax = 0;
    int yMin = 0, yMax = 0;
    int zMin = 0, zMax = 0;
};

// 0 keeps the volume's order; 1 turns the box a quarter about x (z runs down the file's rows),
// 2 a quarter about y (x runs down the file's slices).
enum class AxisOrder { XYZ = 0, XZY = 1, ZYX = 2 };

// Where the written bytes go; a failed write throws.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(const void* bytes, std::size_t count) = 0;
};

// True when every bound lies inside a volume of the header's sizes, each minimum no larger
// than its maximum.
bool CropBoxFits(const ScanHeader& volume, const CropBox& box);

// The volume's header with each margin increased by what the box leaves out on its side
// (16-bit, wrapping), and the sizes of the box in the given order.
ScanHeader CropHeader(const ScanHeader& volume, const CropBox& box, AxisOrder order);

// Writes the header, then the box's voxels, slice after slice, row after row. The volume is
// addressed [z][y][x] with the sizes of `volume`; a box that does not fit writes nothing and
// returns false. Floats are written as little-endian float32, bit for bit.
bool WriteCrop(const ScanHeader& volume, const unsigned char* const* const* voxels,
               const CropBox& box, AxisOrder order, ByteSink& sink);
bool WriteCrop(const ScanHeader& volume, const float* const* const* voxels, const CropBox& box,
               AxisOrder order, ByteSink& sink);

// True when the file name, folder left out, ends in ".realqel" in any case.
bool NameIsRealQel(const std::string& fileName);
