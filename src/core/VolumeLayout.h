// Which layout a Qel-family file has, judged by its name and its length.
#pragma once

#include <cstdint>
#include <string>

enum class VolumeFileKind { Rvk, Qel, RealQel, Refused };

// True when the last three bytes of the name (the whole name when shorter) are "rvk" in any
// case.
bool NameIsRvk(const std::string& fileName);

// The layout of a non-rvk file from the three unsigned 16-bit sizes at its start and its
// length: 512 + X*Y*Z bytes is an 8-bit volume, 512 + 4*X*Y*Z a floating-point one. Sizes
// above 32767 cannot be held by the store and are refused.
VolumeFileKind ClassifyByLength(uint16_t x, uint16_t y, uint16_t z, uint64_t length);
