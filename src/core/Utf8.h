// Strict reading of UTF-8 text: file names, which are bytes, checked before they are written
// into files that other programs read as text.
#pragma once

#include <cstdint>
#include <string>

// Reads the character at `at` into cp and moves past it; false, with `at` where it was, at a
// malformed sequence.
bool NextUtf8CodePoint(const std::string& text, std::size_t& at, uint32_t& cp);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points
// past U+10FFFF).
bool IsUtf8(const std::string& text);

// The text in ISO-8859-1; false, with `latin1` unspecified, when the text is not UTF-8 or holds
// a character above U+00FF.
bool Utf8ToLatin1(const std::string& utf8, std::string& latin1);
