// Tag files (.ttg) and sphere files (.sph): the lines they hold, written and read.
#pragma once

#include "core/ReadoutVolume.h"
#include "core/TagPoint.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// The line of one tag: "%4d %4d %4d %6.2f\r\n" in the C locale.
std::string FormatTagLine(int x, int y, int z, float value);

// What a tag file holds for one tag: the coordinates written and the attenuation in cm-1.
struct TagLine {
    int x, y, z;
    float value;
};

// The line written for a tag. Without averaging: the tag's coordinates and the value of the
// voxel, each coordinate limited to the volume. With averaging: the mean of the 3 x 3 x 3
// block around that voxel, moved one voxel inwards on an axis where it lies on the edge, and
// the tag's coordinates moved the same way; an axis of fewer than 3 voxels is averaged whole
// and its coordinate written unchanged. The value is (g + 0.5) / greyScale - greyOffset in
// single precision; NaN for a volume without voxels.
TagLine TagLineFor(TagPoint tag, const VoxelRows& rows, bool average27, float greyScale,
                   float greyOffset);

// A tag line read as "%hi %hi %hi": three numbers, each decimal, octal (leading 0) or
// hexadecimal (0x), with an optional sign, taken modulo 2^16; what follows the third number is
// not looked at. Nothing when the three do not all convert.
std::optional<TagPoint> ParseTagLine(const char* line);

// A sphere line read as "%d %hi %hi %hi": a decimal radius (modulo 2^32), then a tag.
struct SphereLine {
    int radius;
    TagPoint tag;
};
std::optional<SphereLine> ParseSphereLine(const char* line);

// The lines of a text as a reader with a buffer of 200 characters returns them: each at most
// 199 characters, up to and including its line end; the rest of a longer line comes as a line
// of its own.
class TextLineReader {
public:
    static constexpr std::size_t kMaxLine = 199;
    // Reads up to count bytes into the buffer; 0 at the end. What it throws passes through.
    using Source = std::function<std::size_t(char* buffer, std::size_t count)>;

    explicit TextLineReader(Source source) : m_source(std::move(source)) {}
    // The next line; false at the end of the text.
    bool Next(std::string& line);

private:
    Source m_source;
    std::string m_buffer;
    std::size_t m_start = 0;
    bool m_ended = false;
};

// Appends the tags of a tag file's lines to the table from index count until the table is
// full; count follows every tag at once, so the tags read stay when the reader throws.
void ReadTagLines(TextLineReader& reader, TagPoint* table, int capacity, int& count);
// The same for a sphere file; radius becomes the radius of the last line taken.
void ReadSphereLines(TextLineReader& reader, TagPoint* table, int capacity, int& count,
                     int& radius);

// The save dialog's initial name for a document title: the title's first run of characters
// other than '.', then ".ttg"; empty for a title of nothing but '.' characters.
std::string DefaultTagFileName(const std::string& title);
