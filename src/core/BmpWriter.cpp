#include "core/BmpWriter.h"

#include "core/CFormat.h"
#include "core/LittleEndian.h"

#include <cerrno>
#include <cstdio>

namespace {

constexpr int kTemporaryNameTries = 100;

// A file that did not exist before, beside the path; null with errno set when none could be
// made.
std::FILE* CreateBeside(const std::string& path, std::string& created) {
    for (int i = 0; i < kTemporaryNameTries; ++i) {
        created = path + FormatC(".part%d", i);
        if (std::FILE* file = std::fopen(created.c_str(), "wbx"))
            return file;
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

int ErrorOr(int fallback) {
    return errno ? errno : fallback;
}

} // namespace

std::array<unsigned char, kBmpPixelOffset> BmpHeaders(const BITMAPINFO256& bmi,
                                                      uint32_t imageBytes) {
    std::array<unsigned char, kBmpPixelOffset> out = {};
    unsigned char* p = out.data();
    p[0] = 'B';
    p[1] = 'M';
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
        unsigned char* entry = p + 54 + 4 * i;
        entry[0] = bmi.bmiColors[i].rgbBlue;
        entry[1] = bmi.bmiColors[i].rgbGreen;
        entry[2] = bmi.bmiColors[i].rgbRed;
        entry[3] = bmi.bmiColors[i].rgbReserved;
    }
    return out;
}

int WriteBmpFile(const std::string& path, const BITMAPINFO256& bmi, const unsigned char* bits,
                 uint32_t imageBytes) {
    errno = 0;
    std::string temporary;
    std::FILE* file = CreateBeside(path, temporary);
    if (!file)
        return ErrorOr(EEXIST);
    const auto headers = BmpHeaders(bmi, imageBytes);
    bool written = std::fwrite(headers.data(), 1, headers.size(), file) == headers.size();
    written = written && (imageBytes == 0 || std::fwrite(bits, 1, imageBytes, file) == imageBytes);
    int error = written ? 0 : ErrorOr(EIO);
    if (std::fclose(file) != 0 && error == 0)
        error = ErrorOr(EIO);
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = ErrorOr(EIO);
    if (error != 0)
        std::remove(temporary.c_str());
    return error;
}

std::string SeriesBaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.find('.', nameStart);
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string SeriesFileName(const std::string& base, int slice) {
    return FormatC("%s%04d.bmp", base.c_str(), slice);
}
