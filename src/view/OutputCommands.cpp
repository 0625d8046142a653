// The commands that hand the current plane to the outside: bitmap series, clipboard, printer.
#include "platform/AfxRes.h"
#include "resources/Resource.h"
#include "view/QuarvelView.h"

void CQuarvelView::MapOutputCommands() {
    OnCommand(ID_EXPORT_BITMAPS, &CQuarvelView::OnExportBitmaps);
    OnCommand(ID_EDIT_COPY, &CQuarvelView::OnEditCopy);
    OnCommand(ID_FILE_PRINT, &CQuarvelView::OnFilePrint);
    OnCommand(ID_FILE_PRINT_PREVIEW, &CQuarvelView::OnFilePrintPreview);
}
