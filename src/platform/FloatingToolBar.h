// The tool bar's own small window while it floats: the bar's buttons, with their enabling,
// check marks, tooltips and prompts, wrapped into as many rows as the window's width needs;
// the window's height follows the rows. Double-clicking the window between its buttons, or
// dragging it by that space onto the frame, docks the bar again; a plain click does not.
#pragma once

#include <QPoint>
#include <QWidget>

class CToolBar;
class QAction;
class QToolButton;

class CFloatingToolBar : public QWidget {
    Q_OBJECT
public:
    // The buttons of the bar's actions, in the bar's order; owned by the frame window.
    CFloatingToolBar(CToolBar* bar, QWidget* frame);

    // The button of one of the bar's actions, or null.
    QToolButton* Button(const QAction* action) const;
    // Makes the window as high as its rows need at this width.
    void FitHeight();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CToolBar* m_pBar;
    QWidget* m_pFrame;
    // While the left button is down on the window: where it went down, and the pointer's
    // offset from the window's top-left corner. The window follows the pointer only once it
    // has moved by the drag distance; a click without such a move leaves the bar floating.
    QPoint m_pressGlobal;
    QPoint m_dragOffset;
    bool m_bPressed = false;
    bool m_bDragging = false;
};
