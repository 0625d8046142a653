// A view whose drawing is larger than its window: scroll sizes in pixels, scroll bars, and the
// paint's origin moved by the scroll position.
#pragma once

#include "platform/DC.h"
#include "platform/View.h"

class CScrollView : public CView {
    Q_OBJECT
public:
    explicit CScrollView(QWidget* parent = nullptr);

    // Total size of the drawing in pixels (one logical unit a pixel); a page scrolls a tenth
    // of the total, a line a tenth of a page.
    void SetScrollSizes(int width, int height);
    int TotalWidth() const { return m_nTotalWidth; }
    int TotalHeight() const { return m_nTotalHeight; }
    POINT GetScrollPosition() const;

    // The frame window holding the view (the top-level window).
    QWidget* GetParentFrame() const;
    // Resizes the parent frame so that the client area holds the whole drawing, growing it or,
    // unless shrinkOnly, shrinking it.
    void ResizeParentToFit(bool shrinkOnly = true);
    // Repaints the parent frame at once (or as soon as the paint under way ends).
    void RepaintParentFrame();

    void OnPrepareDC(CDC* pDC) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollBars();

    int m_nTotalWidth = 0;
    int m_nTotalHeight = 0;
};
