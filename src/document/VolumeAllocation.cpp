#include "document/VolumeAllocation.h"

#include <sys/mman.h>

namespace detail {

void* ObtainBlock(int64_t bytes) {
    if (bytes < 0)
        ShowFatalError("Insufficient Memory");
    const std::size_t n = static_cast<std::size_t>(bytes);
    if (n < kMappedBlockBytes)
        return Obtain<unsigned char>(bytes);
    void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE,
                     -1, 0);
    if (p == MAP_FAILED)
        ShowFatalError("Insufficient Memory");
    return p;
}

void ReleaseBlock(void* block, std::size_t bytes) {
    if (!block)
        return;
    if (bytes < kMappedBlockBytes)
        std::free(block);
    else
        ::munmap(block, bytes);
}

} // namespace detail
