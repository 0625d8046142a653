/*
 * Converts between the 512-byte scan header and its numeric fields. One table of byte offsets,
 * ForEachField, drives both decoding and encoding, so each field's position is written once.
 * Decode keeps the whole record in raw. Encode starts from raw and writes each numeric field over
 * it, so text and reserved bytes pass through unchanged. Text and SetText read and write the text
 * fields directly in raw.
 */
#include "core/ScanHeader.h"

#include "core/LittleEndian.h"

namespace {

// The overload of fn chosen for each field's type decides how many bytes it takes: 2 for int16_t,
// 4 for int32_t and float.
template <typename Fn> void ForEachField(Fn&& fn, ScanHeader& h) {
    fn(0, h.xSize);
    fn(2, h.ySize);
    fn(4, h.zSize);
    fn(6, h.xLowMargin);
    fn(8, h.xHighMargin);
    fn(10, h.yHighMargin);
    fn(12, h.yLowMargin);
    fn(14, h.zHighMargin);
    fn(16, h.zLowMargin);
    fn(18, h.imageWidth);
    fn(20, h.projections);
    fn(22, h.blocks);
    fn(24, h.imageHeight);
    fn(36, h.exposureCount);
    fn(38, h.scanMode);
    fn(40, h.version);
    fn(42, h.repeats);
    fn(64, h.greyScale);
    fn(68, h.greyOffset);
    fn(72, h.voltage);
    fn(76, h.current);
    fn(84, h.voxelSize);
    fn(92, h.exposureTime);
    fn(120, h.zPosition);
}

struct Decoder {
    const unsigned char* bytes;
    void operator()(std::size_t at, int16_t& v) const { v = LoadI16(bytes + at); }
    void operator()(std::size_t at, int32_t& v) const { v = LoadI32(bytes + at); }
    void operator()(std::size_t at, float& v) const { v = LoadF32(bytes + at); }
};

struct Encoder {
    unsigned char* bytes;
    void operator()(std::size_t at, int16_t& v) const { StoreI16(bytes + at, v); }
    void operator()(std::size_t at, int32_t& v) const { StoreI32(bytes + at, v); }
    void operator()(std::size_t at, float& v) const { StoreF32(bytes + at, v); }
};

} // namespace

ScanHeader ScanHeader::Decode(const unsigned char* bytes) {
    ScanHeader h;
    std::memcpy(h.raw.data(), bytes, kScanHeaderBytes);
    ForEachField(Decoder{bytes}, h);
    return h;
}

std::array<unsigned char, kScanHeaderBytes> ScanHeader::Encode() const {
    std::array<unsigned char, kScanHeaderBytes> out = raw;
    // ForEachField takes a non-const header, so the fields are read from a copy and Encode stays
    // const.
    ScanHeader copy = *this;
    ForEachField(Encoder{out.data()}, copy);
    return out;
}

std::string ScanHeader::Text(std::size_t offset) const {
    std::size_t end = offset;
    while (end < kScanHeaderBytes && raw[end] != 0)
        ++end;
    return std::string(reinterpret_cast<const char*>(raw.data()) + offset, end - offset);
}

void ScanHeader::SetText(std::size_t offset, std::size_t width, const std::string& text) {
    // Text shorter than the field is copied whole; text of width bytes or more keeps width - 1, so
    // the last byte stays NUL: width 5 and "abcdefg" store "abcd" and a NUL.
    const std::size_t n = text.size() < width ? text.size() : width - 1;
    std::memset(raw.data() + offset, 0, width);
    std::memcpy(raw.data() + offset, text.data(), n);
}
