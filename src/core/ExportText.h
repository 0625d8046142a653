// The texts that let outside programs open a loaded Qel file as raw voxels after its header:
// an ImageJ macro and a Drishti header. Both use CR LF line ends, and both read back exactly
// what they name: the macro's strings are escaped, the header is well-formed XML.
#pragma once

#include "core/ScanHeader.h"

#include <string>

// The path cut at the first '.' of its file name (a dot in a folder name is no cut); a name
// without a dot keeps the whole path.
std::string ExportBase(const std::string& path);

// The text inside a macro string: each backslash and double quote behind a backslash.
std::string EscapeMacroString(const std::string& text);

// The macro that opens the file at `path` as 8-bit little-endian voxels after 512 bytes,
// scales a pixel to the voxel size in millimetres, flips the stack and calibrates grey levels
// in cm-1. The text is the path's encoding; everything else in it is ASCII.
std::string ImageJMacro(const std::string& path, const ScanHeader& header);

// Element text for XML from UTF-8: '&', '<' and '>' as entities, and a carriage return as a
// character reference (a reader would turn a bare one into a line feed).
std::string EscapeXmlText(const std::string& utf8);
// True when the bytes are UTF-8 and every character is one that XML 1.0 can hold (its Char).
bool IsXmlText(const std::string& utf8);

// The header's five description texts, blank separated, in UTF-8 (the fields are
// Windows-1252).
std::string DrishtiDescription(const ScanHeader& header);

// The Drishti header naming the file (its name alone, in UTF-8) as unsigned 8-bit voxels after
// 512 bytes. UTF-8 text; well-formed XML when the name and the description are IsXmlText.
std::string DrishtiHeader(const std::string& fileName, const ScanHeader& header);

// Line feeds as CR LF, the way text files are written.
std::string WithCrLf(const std::string& text);
