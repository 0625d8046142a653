#include "platform/ScrollView.h"

#include "platform/DC.h"

#include <QScrollBar>
#include <algorithm>

CScrollView::CScrollView(QWidget* parent) : CView(parent) {
    setFrameShape(QFrame::NoFrame);
}

void CScrollView::SetScrollSizes(int width, int height) {
    m_nTotalWidth = std::max(width, 0);
    m_nTotalHeight = std::max(height, 0);
    UpdateScrollBars();
}

void CScrollView::UpdateScrollBars() {
    const QSize client = viewport()->size();
    QScrollBar* bars[] = {horizontalScrollBar(), verticalScrollBar()};
    const int totals[] = {m_nTotalWidth, m_nTotalHeight};
    const int clients[] = {client.width(), client.height()};
    for (int i = 0; i < 2; ++i) {
        const int page = std::max(totals[i] / 10, 1);
        bars[i]->setRange(0, std::max(totals[i] - clients[i], 0));
        bars[i]->setPageStep(std::max(std::min(page, clients[i]), 1));
        bars[i]->setSingleStep(std::max(page / 10, 1));
    }
}

POINT CScrollView::GetScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QWidget* CScrollView::GetParentFrame() const {
    return window();
}

void CScrollView::ResizeParentToFit(bool shrinkOnly) {
    QWidget* frame = GetParentFrame();
    QSize client = viewport()->size();
    if (verticalScrollBar()->isVisible())
        client.rwidth() += verticalScrollBar()->width();
    if (horizontalScrollBar()->isVisible())
        client.rheight() += horizontalScrollBar()->height();
    int dw = m_nTotalWidth - client.width();
    int dh = m_nTotalHeight - client.height();
    if (shrinkOnly) {
        dw = std::min(dw, 0);
        dh = std::min(dh, 0);
    }
    frame->resize(frame->size() + QSize(dw, dh));
    UpdateScrollBars();
}

void CScrollView::RepaintParentFrame() {
    QWidget* frame = GetParentFrame();
    if (IsPainting())
        frame->update();
    else
        frame->repaint();
}

void CScrollView::OnPrepareDC(CDC* pDC) {
    const POINT position = GetScrollPosition();
    pDC->SetViewportOrg(-position.x, -position.y);
}

void CScrollView::resizeEvent(QResizeEvent* event) {
    CView::resizeEvent(event);
    UpdateScrollBars();
}

void CScrollView::scrollContentsBy(int, int) {
    Invalidate(TRUE);
}
