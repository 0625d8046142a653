// File > Export > ImageJ and PVL for Drishti: small text files beside the loaded Qel file that
// let those programs open it as raw 8-bit voxels after its header. A file is written only when
// its reader gets back exactly the file it names.
#include "core/ExportText.h"
#include "core/ImageJPath.h"
#include "core/OsErrorText.h"
#include "core/Utf8.h"
#include "core/VolumeLayout.h"
#include "document/QuarvelDoc.h"
#include "document/ReplaceFile.h"
#include "platform/MessageBox.h"
#include "platform/Narrow.h"

#include <sys/stat.h>

namespace {

void ShowError(const QString& text) {
    platform::UnicodeMessageBox(nullptr, text, "Error", platform::Icon::Stop);
}

// The format names the path with "%1".
void ShowRefusal(const char* format, const std::string& path) {
    ShowError(ToQt(format).arg(PathToQt(path)));
}

// Only the voxels of a Qel file can be described; otherwise the user is told.
bool Describable(const CQuarvelDoc& doc) {
    const ScanHeader& h = doc.m_header;
    if (doc.m_bReal || NameIsRvk(doc.m_fileName)) {
        ShowError(ToQt("Only a Qel file can be exported for ImageJ or Drishti."));
        return false;
    }
    if (h.xSize <= 0 || h.ySize <= 0 || h.zSize <= 0) {
        ShowRefusal("Nothing was exported: the volume of %1 holds no voxels.", doc.m_filePath);
        return false;
    }
    return true;
}

} // namespace

void CQuarvelDoc::WriteRawDescription(const std::string& extension, const std::string& text) {
    const std::string output = ExportBase(m_filePath) + extension;
    // Never the file the volume was read from, whatever its names are now, nor the file that
    // its path names now.
    ReplaceRules rules{LastName::Derived, {m_loadedFile}};
    struct stat now;
    if (::stat(m_filePath.c_str(), &now) == 0)
        rules.refused.push_back(IdOf(now));
    try {
        ReplaceFileWith(output, text, rules);
    } catch (const CFileException& e) {
        if (e.m_lOsError == kErrorProtectedFile)
            ShowRefusal("Nothing was exported: the output would be %1, which is the loaded volume "
                        "file itself.",
                        output);
        else
            ShowError(FileErrorText(e));
    }
}

void CQuarvelDoc::OnExportImageJ() {
    if (!Describable(*this))
        return;
    if (!IsUtf8(m_filePath)) {
        ShowRefusal("No ImageJ macro was written: the path %1 is not text in the system's "
                    "encoding (UTF-8).",
                    m_filePath);
        return;
    }
    const std::string fault = ImageJPathFault(m_filePath);
    if (!fault.empty()) {
        ShowError(ToQt("No ImageJ macro was written: ImageJ could not open %1 through it, as "
                       "the path holds %2.")
                      .arg(PathToQt(m_filePath), ToQt(fault)));
        return;
    }
    // ImageJ reads a macro file as ISO-8859-1; the path has a form there (checked above).
    std::string latin1;
    Utf8ToLatin1(ImageJMacro(m_filePath, m_header), latin1);
    WriteRawDescription(".ijm", latin1);
}

void CQuarvelDoc::OnExportDrishti() {
    if (!Describable(*this))
        return;
    if (!IsUtf8(m_fileName)) {
        ShowRefusal("No Drishti header was written: the name of %1 is not text in the system's "
                    "encoding (UTF-8).",
                    m_filePath);
        return;
    }
    if (!IsXmlText(m_fileName)) {
        ShowRefusal("No Drishti header was written: the name of %1 holds a character that XML "
                    "cannot hold.",
                    m_filePath);
        return;
    }
    if (!IsXmlText(DrishtiDescription(m_header))) {
        ShowRefusal("No Drishti header was written for %1: the scan's header texts hold a "
                    "character that XML cannot hold.",
                    m_filePath);
        return;
    }
    WriteRawDescription(".pvl.nc", DrishtiHeader(m_fileName, m_header));
}
