// The view's dialogs: contrast, brightness and palette; slice, plane and tag; zoom.
#include "core/VolumeGeometry.h"
#include "resources/Resource.h"
#include "view/ContrastDialog.h"
#include "view/QuarvelView.h"
#include "view/SliceDialog.h"
#include "view/ZoomDialog.h"

// Sends each view and toolbar command id to its dialog handler. Slice and zoom use one handler for
// both of their ids. The toolbar contrast id goes through OnToolContrast, which opens the same
// dialog.
void CQuarvelView::MapDialogCommands() {
    OnCommand(ID_VIEW_CONTRAST, &CQuarvelView::OnContrastBrightness);
    OnCommand(ID_TOOL_CONTRAST, &CQuarvelView::OnToolContrast);
    OnCommand(ID_VIEW_SLICE, &CQuarvelView::OnSlice);
    OnCommand(ID_TOOL_SLICE, &CQuarvelView::OnSlice);
    OnCommand(ID_VIEW_ZOOM, &CQuarvelView::OnZoom);
    OnCommand(ID_TOOL_ZOOM, &CQuarvelView::OnZoom);
}

// The dialog gets pointers to the view's contrast, level, palette-use, negative and dirty members,
// so it can change them and repaint while it is open. The copies taken first are what Cancel puts
// back. On OK only level and negative are read from the dialog's own fields. Contrast and palette
// use were already written through the pointers. Cancel does not restore m_bPaletteDirty or the
// table behind m_pLut.
void CQuarvelView::OnContrastBrightness() {
    CContrastDialog dlg;
    const int level = m_nLevel;
    const int contrast = m_nContrast;
    const BOOL useLut = m_bUseLut;
    const BOOL negative = m_bNegative;
    dlg.m_nLevel = m_nLevel;
    dlg.m_bNegative = m_bNegative;
    dlg.m_nContrast = m_nContrast;
    dlg.m_pContrast = &m_nContrast;
    dlg.m_pLevel = &m_nLevel;
    dlg.m_pPaletteDirty = &m_bPaletteDirty;
    dlg.m_pView = this;
    dlg.m_pUseLut = &m_bUseLut;
    dlg.m_pLut = m_pLut;
    dlg.m_pNegative = &m_bNegative;
    if (dlg.DoModal() == IDOK) {
        m_nLevel = dlg.m_nLevel;
        m_bNegative = dlg.m_bNegative;
    } else {
        m_nLevel = level;
        m_nContrast = contrast;
        m_bUseLut = useLut;
        m_bNegative = negative;
    }
    // The palette is rebuilt on both paths, so the picture matches whichever values remain.
    BuildPalette();
    RepaintNow(TRUE);
}

void CQuarvelView::OnToolContrast() {
    OnContrastBrightness();
}

// Limits come from LastPosition of each size, and the pointers let the dialog move the slice live.
// OK also takes the chosen current tag. Cancel restores position, plane and m_nSliceStamp but
// leaves m_nCurrentTag as it was.
void CQuarvelView::OnSlice() {
    CSliceDialog dlg;
    dlg.m_nLimitX = LastPosition(m_nSizeX);
    dlg.m_nLimitY = LastPosition(m_nSizeY);
    dlg.m_nLimitZ = LastPosition(m_nSizeZ);
    dlg.m_pPosX = &m_nPosX;
    dlg.m_pPosY = &m_nPosY;
    dlg.m_pPosZ = &m_nPosZ;
    dlg.m_pPlane = &m_nPlane;
    dlg.m_pView = this;
    dlg.m_nTags = m_nTags;
    dlg.m_nCurrentTag = m_nCurrentTag;
    dlg.m_pTags = m_pTags;
    dlg.m_nPosX = m_nPosX;
    dlg.m_nPosY = m_nPosY;
    dlg.m_nPosZ = m_nPosZ;
    dlg.m_nPlane = m_nPlane;
    const int x = m_nPosX;
    const int y = m_nPosY;
    const int z = m_nPosZ;
    const int plane = m_nPlane;
    const int stamp = m_nSliceStamp;
    if (dlg.DoModal() == IDOK) {
        m_nPosX = dlg.m_nPosX;
        m_nPosY = dlg.m_nPosY;
        m_nPosZ = dlg.m_nPosZ;
        m_nPlane = dlg.m_nPlane;
        m_nCurrentTag = dlg.m_nCurrentTag;
    } else {
        m_nPosX = x;
        m_nPosY = y;
        m_nPosZ = z;
        m_nPlane = plane;
        m_nSliceStamp = stamp;
    }
    // The slice image is refilled from the accepted or restored position before the repaint.
    FillImage();
    RepaintNow(TRUE);
}

// Nothing changes until OK. Then SetImageSize resizes the image for the new magnification before
// the repaint. Cancel returns without repainting.
void CQuarvelView::OnZoom() {
    CZoomDialog dlg;
    dlg.m_nZoom = m_nZoom;
    if (dlg.DoModal() != IDOK)
        return;
    m_nZoom = dlg.m_nZoom;
    SetImageSize();
    RepaintNow(TRUE);
}
