// Edit Copy: the current plane on the clipboard at one pixel a voxel, in its palette.
#include "platform/Clipboard.h"
#include "view/QuarvelView.h"

#include <QImage>

void CQuarvelView::OnEditCopy() {
    if (!m_pBits)
        return;
    CDibCache converted;
    platform::SetClipboardImage(converted.Image(m_pBits, m_bmi));
}
