// The dialogs' repaint of the view: the whole client area invalidated, erased first or not,
// and painted before the call returns.
#pragma once

#include "platform/View.h"

inline void RepaintView(CView* view, BOOL erase) {
    if (!view)
        return;
    view->Invalidate(erase);
    view->UpdateWindow();
}
