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

// Slice blocks of 256 KiB or more are mapped with their pages made present at once: on
// large volumes, faulting fresh pages in one by one costs more than reading the file.
constexpr std::size_t kMappedBlockBytes = std::size_t{256} << 10;

void* ObtainBlock(int64_t bytes);
void ReleaseBlock(void* block, std::size_t bytes);

} // namespace detail

// Fills the three tables and records how many slice blocks of how many bytes they hold.
template <typename T>
void AllocateLayout(const ScanHeader& header, int32_t& allocated, std::size_t& blockBytes,
                    T**& slices, T**& rows, T***& volume) {
    const int32_t x = header.xSize;
    const int32_t y = header.ySize;
    const int32_t z = header.zSize;
    slices = detail::Obtain<T*>(z);
    for (int32_t k = 0; k < z; ++k)
        slices[k] = static_cast<T*>(
            detail::ObtainBlock(x < 0 || y < 0 ? -1 : int64_t{x} * y * int64_t{sizeof(T)}));
    allocated = z;
    blockBytes = static_cast<std::size_t>(x) * y * sizeof(T);
    rows = detail::Obtain<T*>(y < 0 || z < 0 ? -1 : int64_t{y} * z);
    volume = detail::Obtain<T**>(z);
    for (int32_t k = 0; k < z; ++k) {
        for (int32_t j = 0; j < y; ++j)
            rows[k * y + j] = slices[k] + static_cast<std::size_t>(j) * x;
        volume[k] = rows + static_cast<std::size_t>(k) * y;
    }
}

template <typename T>
void ReleaseLayout(int32_t& z, std::size_t blockBytes, T**& slices, T**& rows, T***& volume) {
    std::free(volume);
    std::free(rows);
    if (slices)
        for (int32_t k = 0; k < z; ++k)
            detail::ReleaseBlock(slices[k], blockBytes);
    std::free(slices);
    volume = nullptr;
    rows = nullptr;
    slices = nullptr;
    z = 0;
}
