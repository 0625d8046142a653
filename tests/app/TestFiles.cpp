/*
 * Builds small volume files for the tests. SmallHeader gives a header, QelBytes or RealQelBytes
 * appends voxels to its encoding, and TestFolder::Write stores the bytes and returns a path to
 * open.
 */
#include "TestFiles.h"

#include "core/LittleEndian.h"

#include <fstream>

std::string TestFolder::Write(const std::string& name,
                              const std::vector<unsigned char>& bytes) const {
    const std::string path = Path(name);
    // Binary mode keeps every byte as given, with no newline translation.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
}

ScanHeader SmallHeader(int x, int y, int z) {
    ScanHeader h;
    // Sizes are narrowed to int16_t, so values outside its range do not survive.
    h.xSize = static_cast<int16_t>(x);
    h.ySize = static_cast<int16_t>(y);
    h.zSize = static_cast<int16_t>(z);
    h.greyScale = 100.0f;
    h.voxelSize = 10.0f;
    h.version = 2;
    h.SetText(ScanHeaderText::kSpecimen, ScanHeaderText::kSpecimenWidth, "test block");
    return h;
}

std::vector<unsigned char> QelBytes(const ScanHeader& header) {
    const auto head = header.Encode();
    std::vector<unsigned char> bytes(head.begin(), head.end());
    // z is the outer loop and x the inner one, so x varies fastest in the file. For example, in a
    // 3 x 4 x 5 volume voxel (1, 2, 3) lands 1 + 3 * 2 + 12 * 3 = 43 bytes after the header.
    for (int z = 0; z < header.zSize; ++z)
        for (int y = 0; y < header.ySize; ++y)
            for (int x = 0; x < header.xSize; ++x)
                bytes.push_back(QelVoxel(x, y, z));
    return bytes;
}

std::vector<unsigned char> RealQelBytes(const ScanHeader& header, const std::vector<float>& v) {
    const auto head = header.Encode();
    std::vector<unsigned char> bytes(head.begin(), head.end());
    for (float f : v) {
        unsigned char b[4];
        // Each float becomes four bytes appended in order; nothing compares the count with the
        // header's sizes.
        StoreF32(b, f);
        bytes.insert(bytes.end(), b, b + 4);
    }
    return bytes;
}
