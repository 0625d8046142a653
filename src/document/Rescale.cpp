// The grey scale and offset: their dialog and the rescale of the 8-bit volume.
#include "core/GreyMap.h"
#include "document/QuarvelDoc.h"
#include "document/ScaleDialog.h"

void CQuarvelDoc::EditScaleAndOffset() {
    CScaleDialog dialog;
    dialog.m_fScale = m_header.greyScale;
    dialog.m_fOffset = m_header.greyOffset;
    if (dialog.DoModal() == IDOK) {
        m_header.greyScale = dialog.m_fScale;
        m_header.greyOffset = dialog.m_fOffset;
    }
}

void CQuarvelDoc::RescaleVolume() {
    EditScaleAndOffset();
    const float scale = m_header.greyScale;
    const float offset = m_header.greyOffset;
    const std::size_t plane = static_cast<std::size_t>(m_header.xSize) * m_header.ySize;
    for (int z = 0; z < m_header.zSize; ++z)
        RealToGreyRun(m_realSlices[z], m_slices[z], plane, scale, offset);
}
