// Small volume files written by the tests themselves, in a folder removed afterwards.
#pragma once

#include "core/ScanHeader.h"

#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

class TestFolder {
public:
    // The name's bytes after the folder's: a name need not be text.
    std::string Path(const std::string& name) const {
        return m_dir.path().toStdString() + "/" + name;
    }
    // Writes the bytes as a file and returns its path.
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const;

private:
    QTemporaryDir m_dir;
};

// A header with the given sizes, grey scale 100 and offset 0.
ScanHeader SmallHeader(int x, int y, int z);
// Header then voxels x + 10 * y + 50 * z (mod 256).
std::vector<unsigned char> QelBytes(const ScanHeader& header);
// Header then the given floats, little-endian.
std::vector<unsigned char> RealQelBytes(const ScanHeader& header, const std::vector<float>& v);
// The expected 8-bit voxel of QelBytes.
inline unsigned char QelVoxel(int x, int y, int z) {
    return static_cast<unsigned char>(x + 10 * y + 50 * z);
}
