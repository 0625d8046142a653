/*
 * Builds a tool window owned by the frame, holding one auto-raised button per action of the docked
 * bar, with separators turned into gaps, and lays them out with ButtonWrapLayout using the bar's
 * own style metrics. Each button takes its action as its default action, and the bar watches it
 * together with the command id kept in the action's data. Every resize refits the height to what
 * the layout needs at that width. Left-button presses on the window's free space set the press and
 * drag flags. Moving past the drag distance moves the window, a release after a drag inside the
 * frame docks the bar at the pointer, and a double click docks it in its last area.
 */
#include "platform/FloatingToolBar.h"

#include "platform/ButtonWrapLayout.h"
#include "platform/ToolBar.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

CFloatingToolBar::CFloatingToolBar(CToolBar* bar, QWidget* frame)
    : QWidget(frame, Qt::Tool), m_pBar(bar), m_pFrame(frame) {
    setWindowTitle(bar->windowTitle());
    // The spacing, margins and separators of the docked bar.
    const QStyle* s = bar->style();
    // The same margin is used on all four sides: item margin plus frame width.
    const int margin = s->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, bar) +
                       s->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, bar);
    auto* layout = new ButtonWrapLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(s->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, bar));
    const int gap = s->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, bar);
    for (QAction* action : bar->actions()) {
        if (action->isSeparator()) {
            layout->AddGap(gap);
            continue;
        }
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(bar->iconSize());
        // A button copies the size of its docked counterpart when the bar has a widget for the
        // action; otherwise it keeps its own size.
        if (const QWidget* docked = bar->widgetForAction(action))
            button->setFixedSize(docked->size());
        bar->WatchButton(button, action->data().toUInt());
        layout->addWidget(button);
    }
}

// A linear search over the child buttons. An action without a button, such as a separator, gives
// null.
QToolButton* CFloatingToolBar::Button(const QAction* action) const {
    for (QToolButton* button : findChildren<QToolButton*>())
        if (button->defaultAction() == action)
            return button;
    return nullptr;
}

void CFloatingToolBar::FitHeight() {
    const int needed = layout()->heightForWidth(width());
    // The guard also ends the resize that this call causes: the resizeEvent it triggers finds the
    // height already equal.
    if (height() != needed)
        resize(width(), needed);
}

void CFloatingToolBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitHeight();
}

void CFloatingToolBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_bPressed = true;
    m_bDragging = false;
    m_pressGlobal = event->globalPosition().toPoint();
    // Keeping this offset holds the same point of the window under the pointer while it follows.
    m_dragOffset = m_pressGlobal - pos();
}

void CFloatingToolBar::mouseMoveEvent(QMouseEvent* event) {
    if (!m_bPressed)
        return;
    const QPoint global = event->globalPosition().toPoint();
    // A tremble of the hand while clicking is not a drag.
    if ((global - m_pressGlobal).manhattanLength() >= QApplication::startDragDistance())
        m_bDragging = true;
    if (m_bDragging)
        move(global - m_dragOffset);
}

void CFloatingToolBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_bPressed || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_bPressed = false;
    const QPoint global = event->globalPosition().toPoint();
    // The release point is checked too, for a release past the distance with no move event in
    // between.
    const bool dragged = m_bDragging || (global - m_pressGlobal).manhattanLength() >=
                                            QApplication::startDragDistance();
    m_bDragging = false;
    // A drag that ends outside the frame leaves the bar floating at its new place.
    if (dragged && m_pFrame->frameGeometry().contains(global))
        m_pBar->DockAt(global);
}

void CFloatingToolBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // The flags are cleared so that a move after the double click does not start a drag.
    m_bPressed = false;
    m_bDragging = false;
    if (event->button() == Qt::LeftButton)
        m_pBar->Dock(m_pBar->LastDockArea());
}
