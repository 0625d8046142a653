// Sum of a run of grey levels, with the processor's byte-sum instruction where it has one.
#pragma once

#include <cstddef>
#include <cstdint>

std::uint64_t SumRow(const unsigned char* row, std::size_t count);

// The forms SumRow chooses from, for tests and measurements.
std::uint64_t SumRowPlain(const unsigned char* row, std::size_t count);
#if defined(__x86_64__)
#define QUARVEL_ROW_SUM_SAD 1
std::uint64_t SumRowSse2(const unsigned char* row, std::size_t count);
std::uint64_t SumRowAvx2(const unsigned char* row, std::size_t count);
bool CpuHasAvx2();
#endif
