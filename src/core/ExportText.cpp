#include "core/ExportText.h"

#include "core/CFormat.h"
#include "core/Cp1252.h"
#include "core/Utf8.h"

std::string ExportBase(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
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

namespace {

// Characters below the blank that XML 1.0 cannot hold in any form.
bool OutsideXml(unsigned char c) {
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

} // namespace

std::string EscapeXmlText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (unsigned char c : utf8) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '\r')
            out += "&#13;";
        else if (OutsideXml(c))
            out += "\xEF\xBF\xBD";
        else
            out += static_cast<char>(c);
    }
    return out;
}

bool XmlCanHoldName(const std::string& fileName) {
    for (unsigned char c : fileName)
        if (OutsideXml(c))
            return false;
    return IsUtf8(fileName);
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
    const float known = static_cast<float>(static_cast<double>(h.voxelSize) / 1000.0);
    const double offset = h.greyOffset;
    std::string text = FormatC("run(\"Raw...\", \"open=[%s] image=8-bit width=%d height=%d "
                               "offset=512 number=%d gap=0 little-endian\");\n",
                               EscapeMacroString(path).c_str(), h.xSize, h.ySize, h.zSize);
    text += FormatC("run(\"Set Scale...\", \"distance=1 known=%f pixel=1 unit=mm\");",
                    static_cast<double>(known));
    text += "run(\"Flip Vertically\", \"stack\")\n;";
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
    text += FormatC(" <gridsize> %d %d %d</gridsize>\n", h.zSize, h.ySize, h.xSize);
    text += " <voxelunit>micron</voxelunit>\n";
    text += FormatC(" <voxelsize>%f %f %f</voxelsize>\n", voxel, voxel, voxel);
    const std::string description = h.Specimen() + " " + h.ScanComment() + " " + h.Owner() + " " +
                                    h.ScannedBy() + " " + h.Date();
    text += " <description>" + EscapeXmlText(Cp1252ToUtf8(description)) + "</description>\n";
    text += FormatC(" <slabsize>%d</slabsize>\n", h.zSize);
    text += " <rawmap>0 255 </rawmap>\n"
            " <pvlmap>0 255 </pvlmap>\n"
            "</PvlDotNcFileHeader>\n"
            "\n";
    return WithCrLf(text);
}
