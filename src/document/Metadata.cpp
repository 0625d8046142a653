// Copy Metadata and Header Information: the loaded scan's header as text.
#include "core/MetadataText.h"
#include "document/QuarvelDoc.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"

void CQuarvelDoc::OnCopyMetadata() {
    platform::SetClipboardUtf8(MetadataText(m_fileName, m_header));
}

void CQuarvelDoc::OnHeaderInformation() {
    if (HeaderInformationCopiesEmail(m_header))
        platform::SetClipboardText(m_header.Email());
    platform::MessageBox(nullptr, HeaderInformationText(m_header), "Header Information",
                         platform::Icon::Information);
}
