// The texts that let outside programs open a loaded Qel file as raw voxels after its header:
// an ImageJ macro and a Drishti header. Both use CR LF line ends.
#pragma once

#include "core/ScanHeader.h"

#include <string>

// The path cut at the first '.' of its file name (a dot in a folder name is no cut); a name
// without a dot keeps the whole path.
std::string ExportBase(const std::string& path);

// Each backslash written twice, as a macro string needs it.
std::string DoubleBackslashes(const std::string& text);

// The macro that opens the file at `path` as 8-bit little-endian voxels after 512 bytes,
// scales a pixel to the voxel size in millimetres, flips the stack and calibrates grey levels
// in cm-1.
std::string ImageJMacro(const std::string& path, const ScanHeader& header);

// The Drishti header naming the file (its name alone) as unsigned 8-bit voxels after 512 bytes.
std::string DrishtiHeader(const std::string& fileName, const ScanHeader& header);

// Line feeds as CR LF, the way text files are written.
std::string WithCrLf(const std::string& text);
