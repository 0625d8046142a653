/*
 * Maps an anonymous private region and asks for huge pages and immediate population; the region is
 * unmapped in the destructor.
 */
#include "core/StageBuffer.h"

#include <sys/mman.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

StageBuffer::StageBuffer(std::size_t bytes) : m_bytes(bytes) {
    if (bytes == 0)
        return;
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // m_data stays null, so Data() reports the empty buffer.
    if (p == MAP_FAILED)
        return;
    // Requests: without them the pages come small, on first touch.
    ::madvise(p, bytes, MADV_HUGEPAGE);
    ::madvise(p, bytes, MADV_POPULATE_WRITE);
    m_data = static_cast<unsigned char*>(p);
}

StageBuffer::~StageBuffer() {
    if (m_data)
        ::munmap(m_data, m_bytes);
}
