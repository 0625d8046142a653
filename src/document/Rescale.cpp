// The grey scale and offset: their dialog and the rescale of the 8-bit volume.
#include "core/GreyMap.h"
#include "core/SliceWorkers.h"
#include "document/QuarvelDoc.h"
#include "document/ScaleDialog.h"

// Cancel leaves the header's scale and offset unchanged, so the rescale that follows uses the old
// values.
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
    // Without a floating-point volume no slice is visited and m_slices is never read, although the
    // dialog has still run.
    const int32_t z = m_realSlices ? m_header.zSize : 0;
    // Each slice is converted on its own into its own 8-bit block, so the workers need no locking.
    // The estimate is voxels times five: for example, 512 by 512 by 100 voxels gives 131,072,000.
    ForEachSlice(z, WorkerCount(uint64_t{plane} * z * 5, z), [&](int, int32_t k) {
        RealToGreyRun(m_realSlices[k], m_slices[k], plane, scale, offset);
    });
}
