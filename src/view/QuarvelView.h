// The slice view: one plane of the volume as an 8-bit image with its overlays.
#pragma once

#include "platform/View.h"

class CQuarvelDoc;

class CQuarvelView : public CView {
    Q_OBJECT
public:
    explicit CQuarvelView(QWidget* parent = nullptr);
    ~CQuarvelView() override;

    CQuarvelDoc* GetDocument() const;
    void OnDraw(CDC* pDC) override;
};
