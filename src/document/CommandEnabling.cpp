// Which volume commands are available: those that need a loaded volume, the one that needs
// floating-point data, and the save that never is.
#include "document/QuarvelDoc.h"
#include "platform/AfxRes.h"
#include "resources/Resource.h"

// The menu and toolbar IDs for slice and zoom share one handler each, so both stay enabled
// together. The two contrast IDs have separate handlers, which behave alike.
void CQuarvelDoc::MapEnablingCommands() {
    OnUpdateCommand(ID_HEADER_INFORMATION, &CQuarvelDoc::OnUpdateHeaderInformation);
    OnUpdateCommand(ID_COPY_METADATA, &CQuarvelDoc::OnUpdateCopyMetadata);
    OnUpdateCommand(ID_EXPORT_CROP, &CQuarvelDoc::OnUpdateExportCrop);
    OnUpdateCommand(ID_EXPORT_IMAGEJ, &CQuarvelDoc::OnUpdateExportImageJ);
    OnUpdateCommand(ID_EXPORT_DRISHTI, &CQuarvelDoc::OnUpdateExportDrishti);
    OnUpdateCommand(ID_VIEW_SLICE, &CQuarvelDoc::OnUpdateViewSlice);
    OnUpdateCommand(ID_TOOL_SLICE, &CQuarvelDoc::OnUpdateViewSlice);
    OnUpdateCommand(ID_VIEW_ZOOM, &CQuarvelDoc::OnUpdateViewZoom);
    OnUpdateCommand(ID_TOOL_ZOOM, &CQuarvelDoc::OnUpdateViewZoom);
    OnUpdateCommand(ID_VIEW_CONTRAST, &CQuarvelDoc::OnUpdateViewContrastBrightness);
    OnUpdateCommand(ID_TOOL_CONTRAST, &CQuarvelDoc::OnUpdateContrast);
    OnUpdateCommand(ID_EXPORT_BITMAPS, &CQuarvelDoc::OnUpdateExportBitmaps);
    OnUpdateCommand(ID_EDIT_COPY, &CQuarvelDoc::OnUpdateEditCopy);
    OnUpdateCommand(ID_FILE_PRINT, &CQuarvelDoc::OnUpdateFilePrint);
    OnUpdateCommand(ID_SCALE_OFFSET, &CQuarvelDoc::OnUpdateScaleOffset);
    OnUpdateCommand(ID_TAG_SAVE, &CQuarvelDoc::OnUpdateTagSave);
    // Save is registered only so that its handler can keep it disabled.
    OnUpdateCommand(ID_FILE_SAVE, &CQuarvelDoc::OnUpdateFileSave);
}

// m_bEmpty is set back to TRUE by ReleaseVolumes, which runs before every load and after a failed
// one, and cleared by Finish once a load succeeds.
void CQuarvelDoc::EnableWhenLoaded(CCmdUI* pCmdUI) const {
    pCmdUI->Enable(!m_bEmpty);
}

// This handler and the ones after it up to the tag save only forward to EnableWhenLoaded.
void CQuarvelDoc::OnUpdateHeaderInformation(CCmdUI* pCmdUI) {
    EnableWhenLoaded(pCmdUI);
}
void CQuarvelDoc::OnUpdateCopyMetadata(CCmdUI* pCmdUI) {
    EnableWhenLoaded(pCmdUI);
}
void CQuarvelDoc::OnUpdateExportCrop(CCmdUI* pCmdUI) {
    EnableWhenLoaded(pCmdUI);
}
void CQuarvelDoc::OnUpdateExportImageJ(CCmdUI* pCmdUI) {
    EnableWhenLoaded(pCmdUI);
}
void CQuarvelDoc::OnUpdateExportDrishti(CCmdUI* pCmdUI) {
    EnableWhenLoaded(pCmdUI);
}
void CQuarvelDoc::OnUpdateViewSlice(CCmdUI* pCmdUI) {
    EnableWhenLoaded(pCmdUI);
}
void CQuarvelDoc::OnUpdateViewZoom(CCmdUI* pCmdUI) {
    EnableWhenLoaded(pCmdUI);
}
void CQuarvelDoc::OnUpdateViewContrastBrightness(CCmdUI* pCmdUI) {
    EnableWhenLoaded(pCmdUI);
}
void CQuarvelDoc::OnUpdateContrast(CCmdUI* pCmdUI) {
    EnableWhenLoaded(pCmdUI);
}
void CQuarvelDoc::OnUpdateExportBitmaps(CCmdUI* pCmdUI) {
    EnableWhenLoaded(pCmdUI);
}
void CQuarvelDoc::OnUpdateEditCopy(CCmdUI* pCmdUI) {
    EnableWhenLoaded(pCmdUI);
}
void CQuarvelDoc::OnUpdateFilePrint(CCmdUI* pCmdUI) {
    EnableWhenLoaded(pCmdUI);
}
void CQuarvelDoc::OnUpdateTagSave(CCmdUI* pCmdUI) {
    EnableWhenLoaded(pCmdUI);
}

// Scale and offset concern floating-point data; m_bReal is set by ReadRealQel and cleared by
// ReleaseVolumes.
void CQuarvelDoc::OnUpdateScaleOffset(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!m_bEmpty && m_bReal);
}

// Disabled in every state; Serialize also does nothing when storing.
void CQuarvelDoc::OnUpdateFileSave(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}
