/*
 * Converts text between Windows-1252 and UTF-8. Bytes below 0x80 and from 0xA0 up map to the code
 * point of the same value, and bytes 0x80 to 0x9F go through kHigh. The reverse direction searches
 * the same table, so the 27 mapped bytes convert back. The five unmapped bytes become U+0080-range
 * code points, and those come back as '?'.
 */
#include "core/Cp1252.h"

#include "core/Utf8.h"

#include <cstdint>

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five bytes without a character.
const uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes at most three bytes, which covers every code point produced here (all below 0x10000).
// Example: 0x20AC gives E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string Cp1252ToUtf8(const std::string& narrow) {
    std::string out;
    out.reserve(narrow.size());
    for (unsigned char c : narrow) {
        uint32_t cp = c;
        if (c >= 0x80 && c < 0xA0)
            cp = kHigh[c - 0x80] ? kHigh[c - 0x80] : c;
        AppendUtf8(out, cp);
    }
    return out;
}

std::string Utf8ToCp1252(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        uint32_t cp = 0;
        // On success NextUtf8CodePoint must move i past the sequence, since the loop does not. On
        // failure a single byte becomes '?' and is skipped.
        if (!NextUtf8CodePoint(utf8, i, cp)) {
            out += '?';
            ++i;
            continue;
        }
        char narrow = '?';
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            narrow = static_cast<char>(cp);
        } else {
            // Zero entries never match, because cp is at least 0x80 here.
            for (int k = 0; k < 32; ++k)
                if (kHigh[k] == cp)
                    narrow = static_cast<char>(0x80 + k);
        }
        out += narrow;
    }
    return out;
}
