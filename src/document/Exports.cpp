// File > Export > ImageJ and PVL for Drishti: small text files beside the loaded Qel file that
// let those programs open it as raw 8-bit voxels after its header.
#include "core/ExportText.h"
#include "core/Utf8.h"
#include "core/VolumeLayout.h"
#include "document/QuarvelDoc.h"
#include "document/ReplaceFile.h"
#include "platform/MessageBox.h"
#include "platform/Narrow.h"

namespace {

void ShowError(const QString& text) {
    platform::UnicodeMessageBox(nullptr, text, "Error", platform::Icon::Stop);
}

// Only the voxels of a Qel file can be described; otherwise the user is told.
bool Describable(const CQuarvelDoc& doc) {
    const ScanHeader& h = doc.m_header;
    if (doc.m_bReal || NameIsRvk(doc.m_fileName) || h.xSize <= 0 || h.ySize <= 0 || h.zSize <= 0) {
        ShowError(ToQt("Only a Qel file can be exported for ImageJ or Drishti."));
        return false;
    }
    return true;
}

// The format names the path with "%1".
void ShowUnwritable(const char* format, const std::string& path) {
    ShowError(ToQt(format).arg(PathToQt(path)));
}

} // namespace

void CQuarvelDoc::WriteRawDescription(const std::string& extension, const std::string& text) {
    try {
        ReplaceFileWith(ExportBase(m_filePath) + extension, text);
    } catch (const CFileException& e) {
        ShowError(FileErrorText(e));
    }
}

void CQuarvelDoc::OnExportImageJ() {
    if (!Describable(*this))
        return;
    // ImageJ reads a macro file as ISO-8859-1.
    std::string latin1;
    if (!Utf8ToLatin1(ImageJMacro(m_filePath, m_header), latin1)) {
        ShowUnwritable("No ImageJ macro was written: ImageJ reads macros as ISO-8859-1, which "
                       "has no form for every character of %1.",
                       m_filePath);
        return;
    }
    WriteRawDescription(".ijm", latin1);
}

void CQuarvelDoc::OnExportDrishti() {
    if (!Describable(*this))
        return;
    if (!XmlCanHoldName(m_fileName)) {
        ShowUnwritable("No Drishti header was written: the name %1 is not text that XML can hold.",
                       m_fileName);
        return;
    }
    WriteRawDescription(".pvl.nc", DrishtiHeader(m_fileName, m_header));
}
