// Which paths an ImageJ macro can open exactly. The macro's Raw... command takes the path in
// brackets inside its options string, and ImageJ reads that string loosely: a line break ends
// the macro's string without an error, a bracket ends or breaks the bracketed path, and an
// option's `key=` is found anywhere it is not preceded by a letter, inside the brackets too.
#pragma once

#include <string>

// What in the UTF-8 path keeps ImageJ from reading it back exactly, in words for a message
// (ASCII): "the control character U+000A", "the character ']'", "the option \"width=\"", or
// "the character U+0109, which ISO-8859-1 has no form for". Empty when the path is fine.
std::string ImageJPathFault(const std::string& utf8Path);
