// Slice steps, planes, bar and averaging toggles, the scale-and-offset command and the check
// marks of the toggles and planes.
#include "document/QuarvelDoc.h"
#include "resources/Resource.h"
#include "view/QuarvelView.h"

// Both bar flags are flipped by two command ids each, so the menu and tool entries act on one flag
// and show the same check mark; ID_TOGGLE_TAG_ENABLE gets only its check mark here.
void CQuarvelView::MapNavigationCommands() {
    OnCommand(ID_SLICE_UP, &CQuarvelView::OnSliceUp);
    OnCommand(ID_SLICE_DOWN, &CQuarvelView::OnSliceDown);
    OnCommand(ID_PLANE_XY, &CQuarvelView::OnPlaneXY);
    OnCommand(ID_PLANE_XZ, &CQuarvelView::OnPlaneXZ);
    OnCommand(ID_PLANE_YZ, &CQuarvelView::OnPlaneYZ);
    OnCommand(ID_VIEW_SLICE_BARS, &CQuarvelView::OnSliceBars);
    OnCommand(ID_TOOL_SLICE_BARS, &CQuarvelView::OnViewSliceBars);
    OnCommand(ID_VIEW_ORIGIN_BARS, &CQuarvelView::OnOriginBars);
    OnCommand(ID_TOOL_ORIGIN, &CQuarvelView::OnViewOrigin);
    OnCommand(ID_VOXEL_AVERAGE, &CQuarvelView::OnVoxelAverage);
    OnCommand(ID_SCALE_OFFSET, &CQuarvelView::OnScaleOffset);
    OnUpdateCommand(ID_VOXEL_AVERAGE, &CQuarvelView::OnUpdateVoxelAverage);
    OnUpdateCommand(ID_TOGGLE_TAG_ENABLE, &CQuarvelView::OnUpdateToggleTagEnable);
    OnUpdateCommand(ID_VIEW_ORIGIN_BARS, &CQuarvelView::OnUpdateOriginBars);
    OnUpdateCommand(ID_VIEW_SLICE_BARS, &CQuarvelView::OnUpdateSliceBars);
    OnUpdateCommand(ID_TOOL_ORIGIN, &CQuarvelView::OnUpdateViewOrigin);
    OnUpdateCommand(ID_TOOL_SLICE_BARS, &CQuarvelView::OnUpdateViewSliceBars);
    OnUpdateCommand(ID_PLANE_XY, &CQuarvelView::OnUpdatePlaneXY);
    OnUpdateCommand(ID_PLANE_XZ, &CQuarvelView::OnUpdatePlaneXZ);
    OnUpdateCommand(ID_PLANE_YZ, &CQuarvelView::OnUpdatePlaneYZ);
}

// Points at the position member along the axis across the current plane: Y for XZ, X for YZ, and Z
// for XY or any other plane value.
int* CQuarvelView::SlicePosition() {
    switch (m_nPlane) {
    case PLANE_XZ:
        return &m_nPosY;
    case PLANE_YZ:
        return &m_nPosX;
    default:
        return &m_nPosZ;
    }
}

// Same axis as SlicePosition, as a highest index: a zSize of 64 gives 63 in the XY plane; an empty
// axis gives -1, which holds OnSliceUp at 0.
int CQuarvelView::LastSlice() const {
    const ScanHeader& h = GetDocument()->m_header;
    switch (m_nPlane) {
    case PLANE_XZ:
        return h.ySize - 1;
    case PLANE_YZ:
        return h.xSize - 1;
    default:
        return h.zSize - 1;
    }
}

void CQuarvelView::RepaintNow(BOOL erase) {
    Invalidate(erase);
    UpdateWindow();
}

// The stamp moves with the position so that OnDraw finds it different from m_nFilledSlice and cuts
// the new slice; from 10 with a last slice of 63, both become 11.
void CQuarvelView::OnSliceUp() {
    int* position = SlicePosition();
    if (*position >= LastSlice())
        return;
    ++*position;
    ++m_nSliceStamp;
    RepaintNow(FALSE);
}

// Stops at slice 0; the stamp steps down with the position for the same recut in OnDraw.
void CQuarvelView::OnSliceDown() {
    int* position = SlicePosition();
    if (*position <= 0)
        return;
    --*position;
    --m_nSliceStamp;
    RepaintNow(FALSE);
}

// OnDraw compares m_nPlane with m_nBuiltPlane and rebuilds the bitmap at the new plane's size;
// this paint erases, since that size can differ.
void CQuarvelView::SelectPlane(int plane) {
    m_nPlane = plane;
    RepaintNow(TRUE);
}

void CQuarvelView::OnPlaneXY() {
    SelectPlane(PLANE_XY);
}
void CQuarvelView::OnPlaneXZ() {
    SelectPlane(PLANE_XZ);
}
void CQuarvelView::OnPlaneYZ() {
    SelectPlane(PLANE_YZ);
}

void CQuarvelView::FlipAndRepaint(BOOL& setting) {
    setting = !setting;
    RepaintNow(TRUE);
}

void CQuarvelView::OnSliceBars() {
    FlipAndRepaint(m_bSliceBars);
}
void CQuarvelView::OnViewSliceBars() {
    FlipAndRepaint(m_bSliceBars);
}
void CQuarvelView::OnOriginBars() {
    FlipAndRepaint(m_bOriginBars);
}
void CQuarvelView::OnViewOrigin() {
    FlipAndRepaint(m_bOriginBars);
}

// No repaint: the drawn image does not use this flag; the next pointer read-out and Tag Save do.
void CQuarvelView::OnVoxelAverage() {
    m_bAverage27 = !m_bAverage27;
}

// FillImage is called directly because the slice stamp is unchanged, so OnDraw alone would not
// recut the rescaled volume.
void CQuarvelView::OnScaleOffset() {
    GetDocument()->RescaleVolume();
    FillImage();
    RepaintNow(FALSE);
}

void CQuarvelView::OnUpdateVoxelAverage(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_bAverage27);
}
void CQuarvelView::OnUpdateToggleTagEnable(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_bTagMode);
}
void CQuarvelView::OnUpdateOriginBars(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_bOriginBars);
}
void CQuarvelView::OnUpdateSliceBars(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_bSliceBars);
}
void CQuarvelView::OnUpdateViewOrigin(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_bOriginBars);
}
void CQuarvelView::OnUpdateViewSliceBars(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_bSliceBars);
}
// The three plane marks compare against m_nPlane, so at most one of them is checked.
void CQuarvelView::OnUpdatePlaneXY(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_nPlane == PLANE_XY);
}
void CQuarvelView::OnUpdatePlaneXZ(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_nPlane == PLANE_XZ);
}
void CQuarvelView::OnUpdatePlaneYZ(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_nPlane == PLANE_YZ);
}
