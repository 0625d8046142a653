// A view whose drawing is larger than its window: scroll sizes in pixels, scroll bars, and the
// paint's origin moved by the scroll position.
#pragma once

#include "platform/DC.h"
#include "platform/View.h"

#include <QSize>

class QScrollBar;
class QWheelEvent;

class CScrollView : public CView {
    Q_OBJECT
public:
    explicit CScrollView(QWidget* parent = nullptr);

    // Total size of the drawing in pixels (one logical unit a pixel); a page scrolls a tenth
    // of the total, a line a tenth of a page, whatever the window's size.
    void SetScrollSizes(int width, int height);
    // The page and line steps of the horizontal (x) and vertical (y) scroll bar.
    QSize PageSize() const { return m_page; }
    QSize LineSize() const { return m_line; }
    int TotalWidth() const { return m_nTotalWidth; }
    int TotalHeight() const { return m_nTotalHeight; }
    POINT GetScrollPosition() const;

    // The frame window holding the view (the top-level window).
    QWidget* GetParentFrame() const;
    // Resizes the parent frame so that the client area holds the whole drawing, growing it or,
    // unless shrinkOnly, shrinking it; never beyond the screen's available area, within which
    // the frame is kept.
    void ResizeParentToFit(bool shrinkOnly = true);
    // Repaints the parent frame at once (or as soon as the paint under way ends).
    void RepaintParentFrame();

    void OnPrepareDC(CDC* pDC) override;

protected:
    // The wheel's turn as the user made it. Qt reports a vertical wheel turned with Alt held
    // on the x axis (its X11 back end swaps the axes), so with Alt held the larger of the two
    // is the vertical turn and there is no sideways one.
    static QPoint WheelTurn(const QWheelEvent* event);

    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollBars();
    // Steps a page or a line action of a scroll bar by the view's own sizes.
    void StepBar(QScrollBar* bar, int action, int page, int line);

    int m_nTotalWidth = 0;
    int m_nTotalHeight = 0;
    QSize m_page{1, 1};
    QSize m_line{1, 1};
};
