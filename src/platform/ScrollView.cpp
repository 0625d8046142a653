#include "platform/ScrollView.h"

#include "platform/DC.h"

#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

CScrollView::CScrollView(QWidget* parent) : CView(parent) {
    setFrameShape(QFrame::NoFrame);
    // The bars' own page step is the window, which sizes the thumb; a page or line action
    // (trough click, arrow button, Page and arrow keys) moves by the view's sizes instead.
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    connect(horizontal, &QScrollBar::actionTriggered, this, [this, horizontal](int action) {
        StepBar(horizontal, action, m_page.width(), m_line.width());
    });
    connect(vertical, &QScrollBar::actionTriggered, this, [this, vertical](int action) {
        StepBar(vertical, action, m_page.height(), m_line.height());
    });
}

void CScrollView::SetScrollSizes(int width, int height) {
    m_nTotalWidth = std::max(width, 0);
    m_nTotalHeight = std::max(height, 0);
    m_page = QSize(std::max(m_nTotalWidth / 10, 1), std::max(m_nTotalHeight / 10, 1));
    m_line = QSize(std::max(m_page.width() / 10, 1), std::max(m_page.height() / 10, 1));
    UpdateScrollBars();
}

void CScrollView::StepBar(QScrollBar* bar, int action, int page, int line) {
    // Called before the action's position is applied: value() is still the old one.
    const long long value = bar->value();
    long long step = 0;
    switch (action) {
    case QAbstractSlider::SliderPageStepAdd:
        step = page;
        break;
    case QAbstractSlider::SliderPageStepSub:
        step = -page;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        step = line;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        step = -line;
        break;
    default:
        return;
    }
    bar->setSliderPosition(
        static_cast<int>(std::clamp<long long>(value + step, bar->minimum(), bar->maximum())));
}

void CScrollView::UpdateScrollBars() {
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    // The client area as it would be without scroll bars, less each bar that is needed.
    QSize client = viewport()->size();
    if (vertical->isVisible())
        client.rwidth() += vertical->width();
    if (horizontal->isVisible())
        client.rheight() += horizontal->height();
    bool needH = m_nTotalWidth > client.width();
    bool needV = m_nTotalHeight > client.height();
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical);
    if (needV && !needH)
        needH = m_nTotalWidth > client.width() - barWidth;
    if (needH && !needV)
        needV = m_nTotalHeight > client.height() - barWidth;
    if (needV)
        client.rwidth() -= barWidth;
    if (needH)
        client.rheight() -= barWidth;
    QScrollBar* bars[] = {horizontal, vertical};
    const int totals[] = {m_nTotalWidth, m_nTotalHeight};
    const int clients[] = {client.width(), client.height()};
    const int lines[] = {m_line.width(), m_line.height()};
    for (int i = 0; i < 2; ++i) {
        bars[i]->setRange(0, std::max(totals[i] - clients[i], 0));
        bars[i]->setPageStep(std::max(clients[i], 1));
        bars[i]->setSingleStep(lines[i]);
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
    // As the desktop does for any window, the frame is at most the screen's available area;
    // the view then scrolls, and a bar that is needed gets room beside the drawing.
    const QRect available = frame->screen()->availableGeometry();
    const QSize decoration = frame->frameGeometry().size() - frame->size();
    const QSize most = available.size() - decoration;
    QSize wanted = frame->size() + QSize(dw, dh);
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const bool tallerThanScreen = wanted.height() > most.height();
    if (wanted.width() > most.width())
        wanted.rheight() += barWidth;
    if (tallerThanScreen)
        wanted.rwidth() += barWidth;
    wanted = wanted.boundedTo(most);
    if (wanted.width() - frame->width() >= m_nTotalWidth - client.width() &&
        wanted.height() - frame->height() >= m_nTotalHeight - client.height()) {
        // The whole drawing will fit: the bars go before the frame is resized, so that the
        // resize lays out the client area without them.
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
    }
    frame->resize(wanted);
    // A frame that now reaches past the available area is moved back onto it.
    const QRect outer = frame->frameGeometry();
    const int left =
        std::max(std::min(outer.left(), available.right() + 1 - outer.width()), available.left());
    const int top =
        std::max(std::min(outer.top(), available.bottom() + 1 - outer.height()), available.top());
    if (left != outer.left() || top != outer.top())
        frame->move(left, top);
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

QPoint CScrollView::WheelTurn(const QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (!(event->modifiers() & Qt::AltModifier))
        return delta;
    return QPoint(0, std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y());
}

void CScrollView::resizeEvent(QResizeEvent* event) {
    CView::resizeEvent(event);
    UpdateScrollBars();
}

void CScrollView::scrollContentsBy(int, int) {
    Invalidate(TRUE);
}
