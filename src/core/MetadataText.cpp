/*
 * Formats a scan header's fields as text with printf-style calls. One form is a labelled CR LF
 * block for the clipboard, another is the line-feed text of the header-information box, and a
 * third function decides whether the e-mail is copied. Only the clipboard block passes through the
 * Windows-1252 to UTF-8 conversion.
 */
#include "core/MetadataText.h"

#include "core/CFormat.h"
#include "core/Cp1252.h"

std::string MetadataText(const std::string& fileName, const ScanHeader& h) {
    std::string t;
    t += FormatC("Date:           %s\r\n", h.Date().c_str());
    t += FormatC("Specimen:       %s\r\n", h.Specimen().c_str());
    t += FormatC("Owner:          %s\r\n", h.Owner().c_str());
    // Headers before version 2 have no e-mail or phone, so both lines are left out for them.
    if (h.version >= 2) {
        t += FormatC("Email:          %s\r\n", h.Email().c_str());
        t += FormatC("Phone:          %s\r\n", h.Phone().c_str());
    }
    t += FormatC("Scan comment:   %s\r\n", h.ScanComment().c_str());
    t += FormatC("Post-comment:   %s\r\n", h.PostComment().c_str());
    t += FormatC("Scanned by:     %s\r\n\r\n", h.ScannedBy().c_str());
    t += FormatC("Dimensions:     %d X %d X %d\r\n", h.xSize, h.ySize, h.zSize);
    t += FormatC("Grey scale:     %0.2f\r\n", static_cast<double>(h.greyScale));
    // The byte \xB5 before "m" is a Windows-1252 character, so it only becomes valid UTF-8 through
    // the conversion at the end.
    t += FormatC("Voxel size:     %0.2f \xB5m\r\n", static_cast<double>(h.voxelSize));
    t += FormatC("Voltage:        %0.0f kV\r\n", static_cast<double>(h.voltage));
    t += FormatC("Current:        %0.3f mA\r\n", static_cast<double>(h.current));
    t += FormatC("Blocks:         %d\r\n", h.blocks);
    t += FormatC("Projections:    %d\r\n", h.projections);
    t += FormatC("Image size:     %d X %d\r\n", h.imageWidth, h.imageHeight);
    t += FormatC("Z Position:     %d um\r\n", h.zPosition);
    t += FormatC("Exposure:       %0.1f s X %d\r\n\r\n",
                 static_cast<double>(h.exposureTime) / 1000.0, h.exposureCount);
    // The margins print as x low, x high, then y high, y low, then z high, z low; the high/low
    // order is not the same for each axis.
    t += FormatC("Margins:        %d %d %d %d %d %d\r\n\r\n", h.xLowMargin, h.xHighMargin,
                 h.yHighMargin, h.yLowMargin, h.zHighMargin, h.zLowMargin);
    t += FormatC("Scan time:      %s\r\n", h.ScanTime().c_str());
    // The file name is joined after the conversion because it is already in the file system's form
    // and must not be read as Windows-1252.
    return "Name:           " + fileName + "\r\n" + Cp1252ToUtf8(t);
}

std::string HeaderInformationText(const ScanHeader& h) {
    std::string t = h.Specimen();
    t += FormatC("\nBelonging to %s", h.Owner().c_str());
    t += FormatC("\n%s", h.ScanComment().c_str());
    t += FormatC("\n%s", h.PostComment().c_str());
    t += FormatC("\nRun by %s", h.ScannedBy().c_str());
    t += FormatC("\n%s", h.Date().c_str());
    t += FormatC("\nSize = %d X %d X %d\n", h.xSize, h.ySize, h.zSize);
    t += FormatC("\nVoxel size = %5.2f", static_cast<double>(h.voxelSize));
    t += FormatC("\nScale   = %f", static_cast<double>(h.greyScale));
    t += FormatC("\nOffset  = %f", static_cast<double>(h.greyOffset));
    t += FormatC("\nVoltage = %f", static_cast<double>(h.voltage));
    t += FormatC("\nCurrent = %f\n", static_cast<double>(h.current));
    // With one block, the text shows only the projection count.
    if (h.blocks > 1)
        t += FormatC("\n%d blocks of", h.blocks);
    t += FormatC("\n%d projections", h.projections);
    t += FormatC("\nin %s", h.ScanTime().c_str());
    return t;
}

bool HeaderInformationCopiesEmail(const ScanHeader& h) {
    return h.version >= 2 && h.Email().size() >= 3;
}
