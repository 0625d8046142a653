// File > Export > ImageJ and PVL for Drishti: small text files beside the loaded Qel file that
// let those programs open it as raw 8-bit voxels after its header.
#include "core/ExportText.h"
#include "core/VolumeLayout.h"
#include "document/QuarvelDoc.h"
#include "document/ReplaceFile.h"
#include "platform/MessageBox.h"

void CQuarvelDoc::WriteRawDescription(const std::string& extension, const std::string& text) {
    if (m_bReal || NameIsRvk(m_fileName)) {
        platform::MessageBox(nullptr, "Only a Qel file can be exported for ImageJ or Drishti.",
                             "Error", platform::Icon::Stop);
        return;
    }
    try {
        ReplaceFileWith(ExportBase(m_filePath) + extension, text);
    } catch (const CFileException& e) {
        platform::MessageBox(nullptr, e.what(), "Error", platform::Icon::Stop);
    }
}

void CQuarvelDoc::OnExportImageJ() {
    WriteRawDescription(".ijm", ImageJMacro(m_filePath, m_header));
}

void CQuarvelDoc::OnExportDrishti() {
    WriteRawDescription(".pvl.nc", DrishtiHeader(m_fileName, m_header));
}
