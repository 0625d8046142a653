/*
 * Builds the texts that go with an exported Qel file for ImageJ and Drishti, and the escaping they
 * need. ImageJMacro passes the path through EscapeMacroString, and DrishtiHeader passes the file
 * name and DrishtiDescription through EscapeXmlText. Both build their lines with bare '\n' and
 * pass the whole text through WithCrLf last. IsXmlText stands apart: the escaping here does not
 * check that the bytes are characters XML can hold.
 */
#include "core/ExportText.h"

#include "core/CFormat.h"
#include "core/Cp1252.h"
#include "core/Utf8.h"

std::string ExportBase(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Searching from the name's start finds its first dot, so "data.v2/scan.tar.qel" gives
    // "data.v2/scan".
    const std::size_t dot = path.find('.', nameStart);
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string EscapeMacroString(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out;
}

std::string EscapeXmlText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Every special character is one ASCII byte, and no byte of a multi-byte UTF-8 sequence is
    // ASCII, so copying byte by byte keeps characters whole; quotes pass through, which element
    // text allows.
    for (char c : utf8) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '\r')
            out += "&#13;";
        else
            out += c;
    }
    return out;
}

bool IsXmlText(const std::string& utf8) {
    uint32_t cp = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        if (!NextUtf8CodePoint(utf8, at, cp))
            return false;
        // Surrogates U+D800 to U+DFFF, U+FFFE and U+FFFF are refused, as are controls below U+0020
        // other than tab, LF and CR.
        const bool xmlChar = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                             (cp >= 0xE000 && cp <= 0xFFFD) || cp >= 0x10000;
        if (!xmlChar)
            return false;
    }
    return true;
}

std::string DrishtiDescription(const ScanHeader& h) {
    return Cp1252ToUtf8(h.Specimen() + " " + h.ScanComment() + " " + h.Owner() + " " +
                        h.ScannedBy() + " " + h.Date());
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string ImageJMacro(const std::string& path, const ScanHeader& h) {
    // The voxel size over 1000, from the micrometres the Drishti header labels it with to the
    // macro's millimetres; it is made float first, so %f prints the single-precision value.
    const float known = static_cast<float>(static_cast<double>(h.voxelSize) / 1000.0);
    const double offset = h.greyOffset;
    std::string text = FormatC("run(\"Raw...\", \"open=[%s] image=8-bit width=%d height=%d "
                               "offset=512 number=%d gap=0 little-endian\");\n",
                               EscapeMacroString(path).c_str(), h.xSize, h.ySize, h.zSize);
    text += FormatC("run(\"Set Scale...\", \"distance=1 known=%f pixel=1 unit=mm\");",
                    static_cast<double>(known));
    text += "run(\"Flip Vertically\", \"stack\")\n;";
    // The calibration pairs grey 0 with -offset and grey greyScale with 1 - offset: with greyScale
    // 200 and offset 0.25, grey 200 reads 0.75 cm-1.
    text += FormatC("run(\"Calibrate...\", \"function=[Straight Line] unit=cm-1 text1=[0 %f] "
                    "text2=[%f %f] global\");\n",
                    static_cast<double>(h.greyScale), 0.0 - offset, 1.0 - offset);
    return WithCrLf(text);
}

std::string DrishtiHeader(const std::string& fileName, const ScanHeader& h) {
    const double voxel = h.voxelSize;
    std::string text = "<!DOCTYPE Drishti_Header>\n"
                       "<PvlDotNcFileHeader>\n"
                       " <rawfile></rawfile>\n";
    const std::string name = EscapeXmlText(fileName);
    text += FormatC(" <rawnames>%s</rawnames>\n", name.c_str());
    text += FormatC(" <pvlnames>%s</pvlnames>\n", name.c_str());
    text += " <pvlheadersize>512</pvlheadersize>\n"
            " <rawheadersize>512</rawheadersize>\n"
            " <voxeltype>unsigned char</voxeltype>\n";
    // Sizes go z, y, x, as the voxels are addressed [z][y][x]; slabsize below is the whole depth,
    // so the volume is one slab.
    text += FormatC(" <gridsize> %d %d %d</gridsize>\n", h.zSize, h.ySize, h.xSize);
    text += " <voxelunit>micron</voxelunit>\n";
    text += FormatC(" <voxelsize>%f %f %f</voxelsize>\n", voxel, voxel, voxel);
    text += " <description>" + EscapeXmlText(DrishtiDescription(h)) + "</description>\n";
    text += FormatC(" <slabsize>%d</slabsize>\n", h.zSize);
    text += " <rawmap>0 255 </rawmap>\n"
            " <pvlmap>0 255 </pvlmap>\n"
            "</PvlDotNcFileHeader>\n"
            "\n";
    return WithCrLf(text);
}
