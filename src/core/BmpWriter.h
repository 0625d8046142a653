// Bitmap files of the plane image: 8 bits a pixel with a 256-entry palette, rows bottom-up,
// and the names of a numbered series of them.
#pragma once

#include "core/Dib.h"
#include "core/ReplacingFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Offset of the pixel rows: the 14-byte file header, the 40-byte image header and the palette.
constexpr std::size_t kBmpPixelOffset = 14 + sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);

// Everything in front of the pixel rows, little-endian: "BM", the file size (imageBytes plus
// the offset), two zero reserved fields, the pixel offset, then the header and palette as
// they stand.
std::array<unsigned char, kBmpPixelOffset> BmpHeaders(const BITMAPINFO256& bmi,
                                                      uint32_t imageBytes);

// Writes the headers and the imageBytes bytes of rows as the file at the path, replacing it
// whole (core/ReplacingFile.h). Returns 0, or the error number; after a failure the path holds
// what it held before and no partial file is left. After a success, *mayNotBeOnDisk (when
// given) tells whether the folder's flush failed; after a failure, *failure (when given) what
// the failure tells.
int WriteBmpFile(const std::string& path, const BITMAPINFO256& bmi, const unsigned char* bits,
                 uint32_t imageBytes, bool* mayNotBeOnDisk = nullptr,
                 WriteFailure* failure = nullptr);

// The name a series is numbered after: the path cut at the first '.' of its file name (a dot
// in a folder name is kept); a name without '.' is used whole.
std::string SeriesBaseName(const std::string& path);
// "%s%04d.bmp": the base followed by the slice number, at least four digits.
std::string SeriesFileName(const std::string& base, int slice);
