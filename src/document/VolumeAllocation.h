// The three-level volume layout: one block per slice, a row table and a slice table.
#pragma once

#include "core/ScanHeader.h"
#include "document/FatalError.h"

#include <cstdint>
#include <cstdlib>

namespace detail {

// A request that cannot be met ends the program; an empty request is met.
template <typename T> T* Obtain(int64_t count) {
    if (count < 0)
        ShowFatalError("Insufficient Memory");
    void* p = std::malloc(count ? static_cast<std::size_t>(count) * sizeof(T) : 1);
    if (!p)
        ShowFatalError("Insufficient Memory");
    return static_cast<T*>(p);
}

// The slice blocks of a volume lie one after another in one region. A large region is mapped
// in huge pages: cutting XZ and YZ planes touches a row of every slice, which small pages
// would make a translation miss each.
struct SliceBlocks {
    unsigned char* base = nullptr;
    std::size_t bytes = 0;
};

SliceBlocks ObtainSliceBlocks(int64_t blockBytes, int32_t count);
void ReleaseSliceBlocks(SliceBlocks& blocks);

// Makes the pages of a mapped region that hold [start, start + bytes) present, in one batch
// rather than a fault each on first touch; a request, safe on several threads at once, that
// does nothing for a small region.
void MakePresent(const SliceBlocks& blocks, const void* start, std::size_t bytes);

} // namespace detail

// Fills the three tables; blocks records the region of the slice blocks for their release.
// A volume without voxels obtains nothing and keeps null tables: nothing reads a voxel of it,
// and its other sizes may ask for gigabytes of row table.
template <typename T>
void AllocateLayout(const ScanHeader& header, detail::SliceBlocks& blocks, T**& slices, T**& rows,
                    T***& volume) {
    const int32_t x = header.xSize;
    const int32_t y = header.ySize;
    const int32_t z = header.zSize;
    if (int64_t{x} * y * z == 0) {
        blocks = detail::SliceBlocks{};
        slices = rows = nullptr;
        volume = nullptr;
        return;
    }
    slices = detail::Obtain<T*>(z);
    const int64_t blockBytes = x < 0 || y < 0 ? -1 : int64_t{x} * y * int64_t{sizeof(T)};
    blocks = detail::ObtainSliceBlocks(blockBytes, z);
    for (int32_t k = 0; k < z; ++k)
        slices[k] = reinterpret_cast<T*>(blocks.base + static_cast<std::size_t>(blockBytes) * k);
    rows = detail::Obtain<T*>(y < 0 || z < 0 ? -1 : int64_t{y} * z);
    volume = detail::Obtain<T**>(z);
    for (int32_t k = 0; k < z; ++k) {
        for (int32_t j = 0; j < y; ++j)
            rows[k * y + j] = slices[k] + static_cast<std::size_t>(j) * x;
        volume[k] = rows + static_cast<std::size_t>(k) * y;
    }
}

template <typename T>
void ReleaseLayout(detail::SliceBlocks& blocks, T**& slices, T**& rows, T***& volume) {
    std::free(volume);
    std::free(rows);
    std::free(slices);
    detail::ReleaseSliceBlocks(blocks);
    volume = nullptr;
    rows = nullptr;
    slices = nullptr;
}
