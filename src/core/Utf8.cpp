/*
 * Decodes one code point at a time from its lead byte, its continuation bytes and a final range
 * check; the two whole-text functions loop over that decoder and stop at the first failure.
 */
#include "core/Utf8.h"

bool NextUtf8CodePoint(const std::string& text, std::size_t& at, uint32_t& cp) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Callers must pass at < text.size(); the loops below guarantee it.
    const unsigned char lead = byte(at);
    int extra = 0;
    uint32_t least = 0;
    if (lead < 0x80) {
        cp = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        cp = lead & 0x1Fu;
        extra = 1;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        cp = lead & 0x0Fu;
        extra = 2;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        cp = lead & 0x07u;
        extra = 3;
        least = 0x10000;
    } else {
        return false;
    }
    // The lead needs `extra` more bytes: with size 5, at 3 and extra 2, only index 4 remains, 2 <=
    // 2 holds, and the sequence is refused.
    if (text.size() - at <= static_cast<std::size_t>(extra))
        return false;
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(at + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // `least` catches overlong forms (E0 80 80 decodes to 0, below 0x800); F4 90 80 80 decodes to
    // 0x110000 and is refused as past U+10FFFF.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    // `at` moves only on success, so a failure leaves it on the bad lead.
    at += static_cast<std::size_t>(extra) + 1;
    return true;
}

bool IsUtf8(const std::string& text) {
    uint32_t cp = 0;
    for (std::size_t at = 0; at < text.size();)
        if (!NextUtf8CodePoint(text, at, cp))
            return false;
    return true;
}

bool Utf8ToLatin1(const std::string& utf8, std::string& latin1) {
    latin1.clear();
    latin1.reserve(utf8.size());
    uint32_t cp = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        // Decoding stops at the first character without a Latin-1 form, leaving `latin1` partly
        // filled.
        if (!NextUtf8CodePoint(utf8, at, cp) || cp > 0xFF)
            return false;
        // Code points 0 to 0xFF have the same byte value in ISO-8859-1.
        latin1 += static_cast<char>(cp);
    }
    return true;
}
