#include "view/QuarvelView.h"

#include "document/QuarvelDoc.h"

CQuarvelView::CQuarvelView(QWidget* parent) : CView(parent) {}

CQuarvelView::~CQuarvelView() = default;

CQuarvelDoc* CQuarvelView::GetDocument() const {
    return static_cast<CQuarvelDoc*>(CView::GetDocument());
}

void CQuarvelView::OnDraw(CDC*) {}
