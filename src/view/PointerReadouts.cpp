// The five status-bar read-outs under the pointer, and the wheel that steps slices.
#include "core/Readout.h"
#include "document/QuarvelDoc.h"
#include "platform/MainWindow.h"
#include "shell/MainFrm.h"
#include "view/QuarvelView.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cstdlib>

void CQuarvelView::OnMouseMove(UINT, POINT point) {
    if (m_bUseStoredPoint)
        point = m_ptLastMouse;
    m_ptLastMouse = point;
    m_bUseStoredPoint = false;
    const POINT scroll = GetScrollPosition();
    const CQuarvelDoc* doc = GetDocument();
    if (!doc || doc->m_bEmpty || doc->m_bNewVolume)
        return;
    const ScanHeader& h = doc->m_header;
    const PlaneView plane{m_nPlane, m_nZoom, m_nHeight, {m_nPosX, m_nPosY, m_nPosZ}};
    const Voxel voxel = VoxelUnderPoint(point.x, point.y, scroll.x, scroll.y, plane);
    const ReadoutSettings settings{
        {m_nOriginX, m_nOriginY, m_nOriginZ}, m_bAverage27, h.greyScale, h.greyOffset, h.voxelSize};
    const SliceTableRows rows(doc->GetVolume(), {h.xSize, h.ySize, h.zSize});
    const std::array<std::string, 5> texts = PaneTexts(ReadOut(voxel, settings, rows));
    for (int pane = 0; pane < 5; ++pane)
        SetStatusPane(pane, texts[pane]);
}

BOOL CQuarvelView::OnMouseWheel(UINT flags, short zDelta, POINT point) {
    m_bUseStoredPoint = true;
    if (zDelta < 0)
        OnSliceDown();
    else if (zDelta > 0)
        OnSliceUp();
    OnMouseMove(flags, point);
    return TRUE;
}

void CQuarvelView::SetStatusPane(int pane, const std::string& text) {
    if (auto* frame = dynamic_cast<CMainFrame*>(platform::MainWindow()))
        frame->GetStatusBar()->SetPaneText(pane, text, TRUE);
}

void CQuarvelView::mouseMoveEvent(QMouseEvent* event) {
    // Movements that arrive while a read-out is computed only move the pending point: one
    // read-out runs per pass of the event loop, at the latest point.
    const QPoint p = event->position().toPoint();
    m_ptPendingMouse = {p.x(), p.y()};
    if (m_bReadoutQueued)
        return;
    m_bReadoutQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bReadoutQueued = false;
            OnMouseMove(0, m_ptPendingMouse);
        },
        Qt::QueuedConnection);
}

void CQuarvelView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = WheelTurn(event);
    if (std::abs(delta.x()) > std::abs(delta.y())) {
        // A sideways wheel or tilt scrolls the view sideways, as a scroll view does.
        CScrollView::wheelEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    OnMouseWheel(0, static_cast<short>(delta.y()), {p.x(), p.y()});
    event->accept();
}
