// The printed page: the current plane scaled to the printable area, aspect kept.
#include "document/QuarvelDoc.h"
#include "view/QuarvelView.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

void CQuarvelView::OnFilePrint() {
    platform::FilePrint(this);
}

void CQuarvelView::OnFilePrintPreview() {
    platform::FilePrintPreview(this);
}

void CQuarvelView::OnPrint(CDC* pDC) {
    const CQuarvelDoc* doc = GetDocument();
    // Only the bitmap is printed, without overlays, and nothing at all while there is no bitmap.
    if (!doc || doc->m_bEmpty || !m_pBits)
        return;
    const QPaintDevice* page = pDC->Painter().device();
    const float a = static_cast<float>(page->width());
    const float b = static_cast<float>(page->height());
    const float width = static_cast<float>(m_nWidth);
    const float height = static_cast<float>(m_nHeight);
    // The smaller ratio fits both sides: a 4800 by 6400 page and a 256 by 128 image give
    // min(18.75, 50) = 18.75, printing 4800 by 2400 at the top left.
    const float scale = std::min(a / width, b / height);
    pDC->StretchDIBits(0, 0, static_cast<int>(scale * width), static_cast<int>(scale * height), 0,
                       0, m_nWidth, m_nHeight, m_pBits, m_bmi);
}
