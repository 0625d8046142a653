/*
 * Judges a file's layout in two separate steps: by name, to recognise rvk files, and otherwise by
 * the header's three sizes against the file's length.
 */
#include "core/VolumeLayout.h"

#include <cctype>

bool NameIsRvk(const std::string& fileName) {
    // n is clamped to the name's length, so substr never starts before the name for names of 0 to
    // 2 bytes.
    const std::size_t n = fileName.size() < 3 ? fileName.size() : 3;
    std::string tail = fileName.substr(fileName.size() - n);
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == "rvk";
}

VolumeFileKind ClassifyByLength(uint16_t x, uint16_t y, uint16_t z, uint64_t length) {
    // Each size is below 2^16, so their product fits in 32 bits, and Z times that plane fits in 64
    // bits, as does 4 * voxels.
    const uint32_t plane = static_cast<uint32_t>(x) * y;
    const uint64_t voxels = static_cast<uint64_t>(plane) * z;
    VolumeFileKind kind = VolumeFileKind::Refused;
    // For 100 x 100 x 10 there are 100000 voxels: a length of 100512 is Qel and 400512 is RealQel.
    if (length == voxels + 512)
        kind = VolumeFileKind::Qel;
    else if (length == 4 * voxels + 512)
        kind = VolumeFileKind::RealQel;
    // The size limit is applied after the length test, so it overrides a matching length.
    if (x > 32767 || y > 32767 || z > 32767)
        kind = VolumeFileKind::Refused;
    return kind;
}
