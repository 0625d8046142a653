// The view of the document/view pair: a scrolling window that draws the document.
#pragma once

#include "platform/Types.h"

#include <QAbstractScrollArea>

class CDocument;
class CDC;

class CView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    void SetDocument(CDocument* document) { m_pDocument = document; }

    // After a document was opened or made new.
    virtual void OnInitialUpdate();
    // The document changed: by default the whole client area is invalidated.
    virtual void OnUpdate(CView* sender, LPARAM hint);
    virtual void OnDraw(CDC* pDC) = 0;
    // Prepares the paint's context before OnDraw; by default nothing.
    virtual void OnPrepareDC(CDC* pDC);

    // Marks the whole client area for repainting, erased first or not.
    void Invalidate(BOOL erase = TRUE);
    // Repaints at once whatever is marked for repainting.
    void UpdateWindow();
    // True while a repaint is pending.
    bool HasInvalidArea() const { return m_bInvalid; }
    // True while OnDraw runs.
    bool IsPainting() const { return m_bPainting; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CDocument* m_pDocument = nullptr;
    bool m_bInvalid = false;
    bool m_bErase = true;
    bool m_bPainting = false;
};
