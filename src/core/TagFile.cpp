/*
 * Reads and writes tag files. Input lines hold three integers x, y, z, and a sphere line has a
 * radius before them. Output lines give a tag's grey value scaled back to physical units.
 * TextLineReader pulls chunks from a source callback and cuts them into lines of at most kMaxLine
 * bytes. ReadTagLines and ReadSphereLines parse each line with a scanf-like reader and fill a
 * caller's table until it is full or the text ends, skipping lines that do not parse. TagLineFor
 * reads one voxel, or the mean of a block of up to 3x3x3, at the tag moved into the volume.
 */
#include "core/TagFile.h"

#include "core/CFormat.h"
#include "core/ReadoutBox.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

bool IsSpace(char c) {
    // Space, and the characters 9 to 13: tab, newline, vertical tab, form feed and carriage
    // return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // 99 exceeds every base, so any other character ends the digit loop.
    return 99;
}

// One number as the C library's scanf reads "%i" (anyBase) or "%d": white space, a sign, then
// digits; "0x" starts a hexadecimal number (and alone reads as 0), a leading 0 an octal one.
// A magnitude beyond 64 bits saturates as the library's conversion does. The text moves past
// the number; false when no number starts here.
bool ScanInteger(const char*& text, bool anyBase, int64_t& value) {
    const char* p = text;
    while (IsSpace(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    int base = 10;
    bool digits = false;
    // The leading 0 counts as a digit, so "0x" with no hex digit after it still reads as 0, with
    // the text moved past the x.
    if (anyBase && *p == '0') {
        ++p;
        digits = true;
        base = 8;
        if (*p == 'x' || *p == 'X') {
            ++p;
            base = 16;
        }
    }
    constexpr uint64_t kLimit = std::numeric_limits<uint64_t>::max();
    uint64_t magnitude = 0;
    bool saturated = false;
    for (int d = DigitValue(*p); d < base; d = DigitValue(*++p)) {
        digits = true;
        // Once another digit would pass 2^64 - 1, accumulation stops but the remaining digits are
        // still consumed, so the text ends after the whole number.
        if (magnitude > (kLimit - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base))
            saturated = true;
        else
            magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    if (!digits)
        return false;
    constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (negative)
        value = (saturated || magnitude > kMaxPositive + 1) ? std::numeric_limits<int64_t>::min()
                                                            : static_cast<int64_t>(0 - magnitude);
    else
        value = (saturated || magnitude > kMaxPositive) ? std::numeric_limits<int64_t>::max()
                                                        : static_cast<int64_t>(magnitude);
    text = p;
    return true;
}

// The low bits of a number read into a narrower integer.
int16_t Low16(int64_t value) {
    // Keeps the low 16 bits: 70000 becomes 4464, and 40000 becomes -25536.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(value) & 0xFFFFu));
}
int32_t Low32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value) & 0xFFFFFFFFu));
}

bool ScanTag(const char*& p, TagPoint& tag) {
    int64_t x = 0, y = 0, z = 0;
    if (!ScanInteger(p, true, x) || !ScanInteger(p, true, y) || !ScanInteger(p, true, z))
        return false;
    tag = {Low16(x), Low16(y), Low16(z)};
    return true;
}

// The block averaged on one axis of n voxels around c (0 <= c < n), and where c is written.
void AverageAxis(int c, int n, int tag, int& lo, int& hi, int& written) {
    // With fewer than 3 voxels, the block is the whole axis and the tag is written as given.
    if (n < 3) {
        lo = 0;
        hi = n - 1;
        written = tag;
        return;
    }
    // Edge voxels move one inwards, so the 3-voxel block stays inside: with n = 10, c = 0 gives 0
    // to 2 and c = 9 gives 7 to 9.
    const auto inwards = [n](int v) { return v == 0 ? 1 : (v == n - 1 ? n - 2 : v); };
    lo = inwards(c) - 1;
    hi = inwards(c) + 1;
    // The written coordinate is the tag moved inwards the same way: a tag of 0 on that axis is
    // written as 1.
    written = inwards(tag);
}

} // namespace

std::string FormatTagLine(int x, int y, int z, float value) {
    return FormatC("%4d %4d %4d %6.2f\r\n", x, y, z, static_cast<double>(value));
}

TagLine TagLineFor(TagPoint tag, const VoxelRows& rows, bool average27, float greyScale,
                   float greyOffset) {
    // The value stays NaN when the volume has no voxels.
    TagLine line{tag.x, tag.y, tag.z, std::numeric_limits<float>::quiet_NaN()};
    const VolumeSize size = rows.Size();
    if (!size.HasVoxels())
        return line;
    const Voxel v = ClampToVolume({tag.x, tag.y, tag.z}, size);
    float g = 0;
    if (average27) {
        Voxel lo{}, hi{};
        AverageAxis(v.x, size.x, tag.x, lo.x, hi.x, line.x);
        AverageAxis(v.y, size.y, tag.y, lo.y, hi.y, line.y);
        AverageAxis(v.z, size.z, tag.z, lo.z, hi.z, line.z);
        const GreySum block = SumBox(rows, lo, hi);
        g = static_cast<float>(block.sum) / static_cast<float>(block.count);
    } else {
        g = static_cast<float>(rows.Row(v.y, v.z)[v.x]);
    }
    // The +0.5 takes the middle of the grey level before the scale and offset are undone: g = 120,
    // greyScale 2 and greyOffset 10 give 60.25 - 10 = 50.25.
    line.value = (g + 0.5f) / greyScale - greyOffset;
    return line;
}

std::optional<TagPoint> ParseTagLine(const char* line) {
    TagPoint tag{};
    if (!ScanTag(line, tag))
        return std::nullopt;
    return tag;
}

std::optional<SphereLine> ParseSphereLine(const char* line) {
    int64_t radius = 0;
    SphereLine sphere{};
    // The radius is read in decimal only; the tag's three coordinates may be in any base.
    if (!ScanInteger(line, false, radius) || !ScanTag(line, sphere.tag))
        return std::nullopt;
    sphere.radius = Low32(radius);
    return sphere;
}

bool TextLineReader::Next(std::string& line) {
    constexpr std::size_t kChunk = 1 << 16;
    for (;;) {
        // A newline is searched for only in the first kMaxLine bytes, so a longer line comes out
        // in pieces of kMaxLine bytes.
        const std::size_t available = m_buffer.size() - m_start;
        const std::size_t limit = std::min(available, kMaxLine);
        const char* begin = m_buffer.data() + m_start;
        if (const void* end = std::memchr(begin, '\n', limit)) {
            // The returned line keeps its newline, and any carriage return before it.
            const std::size_t length = static_cast<const char*>(end) + 1 - begin;
            line.assign(begin, length);
            m_start += length;
            return true;
        }
        // A piece without a newline is returned once it reaches kMaxLine bytes, or when the source
        // has ended with bytes left.
        if (available >= kMaxLine || (m_ended && available > 0)) {
            line.assign(begin, limit);
            m_start += limit;
            return true;
        }
        if (m_ended)
            return false;
        // Drops the consumed bytes first; at this point fewer than kMaxLine bytes remain, so the
        // buffer stays below kMaxLine plus one chunk.
        m_buffer.erase(0, m_start);
        m_start = 0;
        std::string chunk(kChunk, '\0');
        const std::size_t got = m_source(chunk.data(), kChunk);
        m_buffer.append(chunk, 0, got);
        // A read of 0 bytes marks the end: later calls return what remains, then false.
        m_ended = got == 0;
    }
}

void ReadTagLines(TextLineReader& reader, TagPoint* table, int capacity, int& count) {
    std::string line;
    // count is both the start and the result, so several readers can fill one table; a full table
    // stops reading and leaves lines unread.
    while (count < capacity && reader.Next(line))
        if (const std::optional<TagPoint> tag = ParseTagLine(line.c_str()))
            table[count++] = *tag;
}

void ReadSphereLines(TextLineReader& reader, TagPoint* table, int capacity, int& count,
                     int& radius) {
    std::string line;
    while (count < capacity && reader.Next(line))
        if (const std::optional<SphereLine> sphere = ParseSphereLine(line.c_str())) {
            table[count++] = sphere->tag;
            // Each sphere line sets radius, so the last one read decides it.
            radius = sphere->radius;
        }
}

std::string DefaultTagFileName(const std::string& title) {
    // Skips leading dots, then takes the name up to the next dot: "..scan.v2.vol" gives
    // "scan.ttg", a title with no further dot is kept whole, and a title of only dots gives an
    // empty name.
    const std::size_t start = title.find_first_not_of('.');
    if (start == std::string::npos)
        return {};
    return title.substr(start, title.find('.', start) - start) + ".ttg";
}
