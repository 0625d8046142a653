#include "document/VolumeAllocation.h"

#include <sys/mman.h>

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
    // Both are requests: without huge pages, or on a kernel that cannot populate ahead, the
    // pages come on first touch instead.
    ::madvise(p, bytes, MADV_HUGEPAGE);
    ::madvise(p, bytes, MADV_POPULATE_WRITE);
    blocks.base = static_cast<unsigned char*>(p);
    return blocks;
}

void ReleaseSliceBlocks(SliceBlocks& blocks) {
    if (blocks.bytes < kMappedBytes)
        std::free(blocks.base);
    else
        ::munmap(blocks.base, blocks.bytes);
    blocks = SliceBlocks{};
}

} // namespace detail
