// A large scratch area for gathering data before it is written: mapped in huge pages where
// the system has them, and made present at once, since a fault per small page costs more than
// the gather itself.
#pragma once

#include <cstddef>

class StageBuffer {
public:
    // Empty (Data() null) when the memory cannot be had.
    explicit StageBuffer(std::size_t bytes);
    ~StageBuffer();
    StageBuffer(const StageBuffer&) = delete;
    StageBuffer& operator=(const StageBuffer&) = delete;

    unsigned char* Data() const { return m_data; }

private:
    unsigned char* m_data = nullptr;
    std::size_t m_bytes = 0;
};
