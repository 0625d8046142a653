/*
 * Obtains the one region that holds all of a volume's slice blocks. A region smaller than
 * kMappedBytes comes from malloc. A larger one is an anonymous private mapping that is asked to
 * use huge pages. The recorded size picks the same path again in MakePresent and at release, so
 * all three must use one threshold.
 */
#include "document/VolumeAllocation.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace detail {
namespace {

constexpr std::size_t kMappedBytes = std::size_t{2} << 20;

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

} // namespace

SliceBlocks ObtainSliceBlocks(int64_t blockBytes, int32_t count) {
    if (blockBytes < 0 || count < 0)
        ShowFatalError("Insufficient Memory");
    // For example, 512 by 512 one-byte voxels make 262,144-byte blocks; 100 slices give 26,214,400
    // bytes, which is above the threshold, so the region is mapped.
    const std::size_t bytes =
        static_cast<std::size_t>(blockBytes) * static_cast<std::size_t>(count);
    SliceBlocks blocks;
    blocks.bytes = bytes;
    if (bytes < kMappedBytes) {
        blocks.base = Obtain<unsigned char>(static_cast<int64_t>(bytes));
        return blocks;
    }
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        ShowFatalError("Insufficient Memory");
    // A request: without huge pages the region has small ones.
    ::madvise(p, bytes, MADV_HUGEPAGE);
    blocks.base = static_cast<unsigned char*>(p);
    return blocks;
}

void MakePresent(const SliceBlocks& blocks, const void* start, std::size_t bytes) {
    if (blocks.bytes < kMappedBytes || bytes == 0)
        return;
    static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // madvise needs a page-aligned address, so the start is rounded down to its page; with
    // 4096-byte pages a start at 5000 becomes 4096. The end needs no rounding.
    const auto from = reinterpret_cast<std::uintptr_t>(start) & ~(page - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(start) + bytes;
    // Without populating ahead (older kernels, no memory to spare) the pages come on first
    // touch instead.
    ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

void ReleaseSliceBlocks(SliceBlocks& blocks) {
    if (blocks.bytes < kMappedBytes)
        std::free(blocks.base);
    else
        ::munmap(blocks.base, blocks.bytes);
    // A size of zero sends a second release down the free path with a null base, which does
    // nothing.
    blocks = SliceBlocks{};
}

} // namespace detail
