/*
 * Lays out an 8-bit bitmap in memory and writes it. BmpHeaders fills one fixed-size array with the
 * file header, the image header and the 256-entry palette. WriteBmpFile writes that array and then
 * the rows through a ReplacingFile, and the file takes effect only at Commit. SeriesBaseName and
 * SeriesFileName build the names of a numbered series.
 */
#include "core/BmpWriter.h"

#include "core/CFormat.h"
#include "core/LittleEndian.h"
#include "core/ReplacingFile.h"

std::array<unsigned char, kBmpPixelOffset> BmpHeaders(const BITMAPINFO256& bmi,
                                                      uint32_t imageBytes) {
    // Zero-filled, so the reserved bytes 6 to 9 stay zero.
    std::array<unsigned char, kBmpPixelOffset> out = {};
    unsigned char* p = out.data();
    p[0] = 'B';
    p[1] = 'M';
    // Example: 800,000 bytes of rows plus the 1078-byte offset (14 + 40 + 1024) gives a file size
    // of 801,078.
    StoreU32(p + 2, imageBytes + static_cast<uint32_t>(kBmpPixelOffset));
    StoreU32(p + 10, static_cast<uint32_t>(kBmpPixelOffset));
    const BITMAPINFOHEADER& h = bmi.bmiHeader;
    StoreU32(p + 14, h.biSize);
    StoreI32(p + 18, h.biWidth);
    StoreI32(p + 22, h.biHeight);
    StoreU16(p + 26, h.biPlanes);
    StoreU16(p + 28, h.biBitCount);
    StoreU32(p + 30, h.biCompression);
    StoreU32(p + 34, h.biSizeImage);
    StoreI32(p + 38, h.biXPelsPerMeter);
    StoreI32(p + 42, h.biYPelsPerMeter);
    StoreU32(p + 46, h.biClrUsed);
    StoreU32(p + 50, h.biClrImportant);
    for (int i = 0; i < 256; ++i) {
        // The palette starts at byte 54, four bytes per entry in blue, green, red, reserved order.
        unsigned char* entry = p + 54 + 4 * i;
        entry[0] = bmi.bmiColors[i].rgbBlue;
        entry[1] = bmi.bmiColors[i].rgbGreen;
        entry[2] = bmi.bmiColors[i].rgbRed;
        entry[3] = bmi.bmiColors[i].rgbReserved;
    }
    return out;
}

int WriteBmpFile(const std::string& path, const BITMAPINFO256& bmi, const unsigned char* bits,
                 uint32_t imageBytes, bool* mayNotBeOnDisk, WriteFailure* failure) {
    // The numbered names are the program's own: no one else's link there is followed.
    ReplacingFile file(path, {LastName::Derived, {}});
    const auto headers = BmpHeaders(bmi, imageBytes);
    // The results of the two Write calls are not checked here; the outcome returned is Commit's.
    file.Write(headers.data(), headers.size());
    file.Write(bits, imageBytes);
    const int error = file.Commit();
    if (mayNotBeOnDisk)
        *mayNotBeOnDisk = file.MayNotBeOnDisk();
    if (failure)
        *failure = file.Failure();
    return error;
}

std::string SeriesBaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The dot is searched for only after the last slash: "/a.b/scan.tar.gz" gives "/a.b/scan".
    const std::size_t dot = path.find('.', nameStart);
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string SeriesFileName(const std::string& base, int slice) {
    // Slice 7 gives "scan0007.bmp" and slice 12345 gives "scan12345.bmp". A negative slice keeps
    // its sign within the four places, so -3 gives "scan-003.bmp".
    return FormatC("%s%04d.bmp", base.c_str(), slice);
}
