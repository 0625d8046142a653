/*
 * Keeps the program and document icons as XPM text arrays compiled into the binary, each in a
 * 32-pixel and a 16-pixel size, and hands each icon out as an IconResource built once on first
 * call. Every array starts with a header giving width, height, colour count and characters per
 * pixel, then one line per colour key and one string per pixel row.
 */
#include "resources/ProgramResources.h"

namespace {

// A slice through a cylindrical specimen; a page showing such a slice.
// clang-format off
const char* const kProgramIcon32[] = {
    "32 32 5 1",
    "# c #808080",
    ". c #000000",
    "l c #C0C0C0",
    "n c #000080",
    "w c #FFFFFF",
    "................................",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnwwwwwwnnnnnnnnnnnn.",
    ".nnnnnnnnnwwwwwwwwwwwwnnnnnnnnn.",
    ".nnnnnnnnwwwwllllllwwwwnnnnnnnn.",
    ".nnnnnnwwwwllllllllllwwwwnnnnnn.",
    ".nnnnnwwwllllllllllllllwwwnnnnn.",
    ".nnnnnwwllllllllllllllllwwnnnnn.",
    ".nnnnwwllllll######llllllwwnnnn.",
    ".nnnwwwlllll##llll##lllllwwwnnn.",
    ".nnnwwlllll#llllllll#lllllwwnnn.",
    ".nnnwwllll#llllllllll#llllwwnnn.",
    ".nnwwllll##llllllllll##llllwwnn.",
    ".nnwwllll#ll..llllllll#llllwwnn.",
    ".nnwwllll#.....lllllll#llllwwnn.",
    ".nnwwllll#......llllll#llllwwnn.",
    ".nnwwllll#......llllll#llllwwnn.",
    ".nnwwllll#......lllll##llllwwnn.",
    ".nnnwwllll.....llllll#llllwwnnn.",
    ".nnnwwlllll#..llllll#lllllwwnnn.",
    ".nnnwwwlllll##llll##lllllwwwnnn.",
    ".nnnnwwllllll######llllllwwnnnn.",
    ".nnnnnwwllllllllllllllllwwnnnnn.",
    ".nnnnnwwwllllllllllllllwwwnnnnn.",
    ".nnnnnnwwwwllllllllllwwwwnnnnnn.",
    ".nnnnnnnnwwwwllllllwwwwnnnnnnnn.",
    ".nnnnnnnnnwwwwwwwwwwwwnnnnnnnnn.",
    ".nnnnnnnnnnnnwwwwwwnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    "................................",
};

// Uses the same five colour keys as the 32-pixel program icon. Its header promises 16 rows of 16
// one-character pixels, so any row that is edited must keep exactly that length and the row count
// must stay the same.
const char* const kProgramIcon16[] = {
    "16 16 5 1",
    "# c #808080",
    ". c #000000",
    "l c #C0C0C0",
    "n c #000080",
    "w c #FFFFFF",
    "................",
    ".nnnnnnnnnnnnnn.",
    ".nnnnwwwwwwnnnn.",
    ".nnwwllllllwwnn.",
    ".nnwllllllllwnn.",
    ".nwlll#ll#lllwn.",
    ".nwll#llll#llwn.",
    ".nwlll.llllllwn.",
    ".nwll...lllllwn.",
    ".nwll...ll#llwn.",
    ".nwlll#ll#lllwn.",
    ".nnwllllllllwnn.",
    ".nnwwllllllwwnn.",
    ".nnnnwwwwwwnnnn.",
    ".nnnnnnnnnnnnnn.",
    "................",
};

// The space key maps to the XPM colour None, so pixels written as spaces are transparent and the
// page shape shows against whatever lies behind it.
const char* const kDocumentIcon32[] = {
    "32 32 5 1",
    "  c None",
    "# c #808080",
    ". c #000000",
    "l c #C0C0C0",
    "w c #FFFFFF",
    "    ................            ",
    "    .wwwwwwwwwwwwwww.           ",
    "    .wwwwwwwwwwwwwwww.          ",
    "    .wwwwwwwwwwwwwwwww.         ",
    "    .wwwwwwwwwwwwwwwwww.        ",
    "    .wwwwwwwwwwwwwwwwwww.       ",
    "    .wwwwwwwwwwwwwwwwwwww.      ",
    "    .wwwwwwwwwwwwwwwwwwwww.     ",
    "    .wwwwwwwwwwwwww.........    ",
    "    .wwwwwwwwwwwwwwwwwwwwww.    ",
    "    .wwwwwwwwwwwwwwwwwwwwww.    ",
    "    .wwwwwwwwww##wwwwwwwwww.    ",
    "    .wwwwwww########wwwwwww.    ",
    "    .wwwwww####ll####wwwwww.    ",
    "    .wwwww###llllll###wwwww.    ",
    "    .wwww###llllllll###wwww.    ",
    "    .wwww##llllllllll##wwww.    ",
    "    .www###llllllllll###www.    ",
    "    .www##llllllllllll##www.    ",
    "    .www##llllllllllll##www.    ",
    "    .www###llllllllll###www.    ",
    "    .wwww##llllllllll##wwww.    ",
    "    .wwww##llllllllll##wwww.    ",
    "    .wwwww##llllllll##wwwww.    ",
    "    .wwwwww###llll###wwwwww.    ",
    "    .wwwwwww########wwwwwww.    ",
    "    .wwwwwwwww####wwwwwwwww.    ",
    "    .wwwwwwwwwwwwwwwwwwwwww.    ",
    "    .wwwwwwwwwwwwwwwwwwwwww.    ",
    "    .wwwwwwwwwwwwwwwwwwwwww.    ",
    "    .wwwwwwwwwwwwwwwwwwwwww.    ",
    "    ........................    ",
};

// The small document icon uses the same palette and the same transparent key as the large one,
// over 16 rows of 16 characters.
const char* const kDocumentIcon16[] = {
    "16 16 5 1",
    "  c None",
    "# c #808080",
    ". c #000000",
    "l c #C0C0C0",
    "w c #FFFFFF",
    "  ........      ",
    "  .wwwwwww.     ",
    "  .wwwwwwww.    ",
    "  .wwwwwwwww.   ",
    "  .wwwwww.....  ",
    "  .wwwwwwwwww.  ",
    "  .www####www.  ",
    "  .ww#llll#ww.  ",
    "  .w#llllll#w.  ",
    "  .w#llllll#w.  ",
    "  .w#llllll#w.  ",
    "  .ww#llll#ww.  ",
    "  .ww##ll##ww.  ",
    "  .wwww##wwww.  ",
    "  .wwwwwwwwww.  ",
    "  ............  ",
};
// clang-format on

} // namespace

const platform::IconResource& ProgramIcon() {
    // The larger image is listed first and the smaller second; both arrays are static, so the
    // resource can point into them for the life of the program.
    static const platform::IconResource icon = {{kProgramIcon32, kProgramIcon16}};
    return icon;
}

const platform::IconResource& DocumentIcon() {
    // The document icon is built the same way as the program icon, once and on first use.
    static const platform::IconResource icon = {{kDocumentIcon32, kDocumentIcon16}};
    return icon;
}
