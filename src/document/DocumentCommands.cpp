// The document's own commands: the exports and the metadata commands.
#include "document/QuarvelDoc.h"
#include "resources/Resource.h"

void CQuarvelDoc::MapDocumentCommands() {
    OnCommand(ID_EXPORT_CROP, &CQuarvelDoc::OnExportCrop);
    OnCommand(ID_EXPORT_IMAGEJ, &CQuarvelDoc::OnExportImageJ);
    OnCommand(ID_EXPORT_DRISHTI, &CQuarvelDoc::OnExportDrishti);
    OnCommand(ID_COPY_METADATA, &CQuarvelDoc::OnCopyMetadata);
    OnCommand(ID_HEADER_INFORMATION, &CQuarvelDoc::OnHeaderInformation);
}
