/*
 * Keeps one pending repaint and whether it should erase: Invalidate sets both and schedules the
 * viewport, UpdateWindow paints at once if one is pending, and paintEvent clears the pending mark
 * before calling OnPrepareDC and then OnDraw.
 */
#include "platform/View.h"

#include "platform/DC.h"
#include "platform/Document.h"

#include <QPaintEvent>
#include <QPainter>

CView::CView(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0);
}

void CView::OnUpdate(CView*, LPARAM) {
    Invalidate(TRUE);
}

void CView::OnPrepareDC(CDC*) {}

void CView::Invalidate(BOOL erase) {
    // Erase requests made while a repaint is already pending add up, so the next paint erases if
    // any of them asked to.
    if (!m_bInvalid)
        m_bErase = erase;
    else
        m_bErase = m_bErase || erase;
    m_bInvalid = true;
    viewport()->update();
}

void CView::UpdateWindow() {
    if (m_bInvalid)
        viewport()->repaint();
}

void CView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // A paint Qt starts on its own, with nothing invalidated, still fills the background.
    if (m_bErase || !m_bInvalid)
        painter.fillRect(event->rect(), viewport()->palette().base());
    m_bInvalid = false;
    m_bErase = true;
    CDC dc(painter);
    OnPrepareDC(&dc);
    m_bPainting = true;
    OnDraw(&dc);
    m_bPainting = false;
}
