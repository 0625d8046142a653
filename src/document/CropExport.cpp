// File > Export > Crop: a box of the loaded volume, chosen in the crop dialog, written as a new
// Qel or RealQel file in one of three axis orders.
#include "core/CropWriter.h"
#include "core/VolumeGeometry.h"
#include "document/CropDialog.h"
#include "document/QuarvelDoc.h"
#include "document/ReplaceFile.h"
#include "platform/FileDialog.h"
#include "platform/MainWindow.h"
#include "platform/MessageBox.h"

namespace {

// Bounds are inclusive, so an axis passes when max - min >= 9: 0..9 holds 10 voxels and passes,
// 0..8 fails.
constexpr int kMinimumExtent = 10;

void Retry(const char* text) {
    platform::MessageBox(platform::MainWindow(), text, "Re-try", platform::Icon::Stop);
}

// A minimum above its maximum makes the difference negative, so this test catches that too.
bool TooSmall(const CCropDialog& d) {
    return d.m_nMaxX - d.m_nMinX < kMinimumExtent - 1 ||
           d.m_nMaxY - d.m_nMinY < kMinimumExtent - 1 || d.m_nMaxZ - d.m_nMinZ < kMinimumExtent - 1;
}

// Any value other than 1 or 2 falls back to XYZ.
AxisOrder OrderOf(int axisOrder) {
    switch (axisOrder) {
    case 1:
        return AxisOrder::XZY;
    case 2:
        return AxisOrder::ZYX;
    default:
        return AxisOrder::XYZ;
    }
}

// Only the part after the last '/' is judged, so a folder's name cannot make the output RealQel.
std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void CQuarvelDoc::OnExportCrop() {
    CCropDialog crop;
    crop.m_nSizeX = m_header.xSize;
    crop.m_nSizeY = m_header.ySize;
    crop.m_nSizeZ = m_header.zSize;
    // The whole volume is the default box unless the document already holds a crop box.
    crop.m_nMaxX = LastPosition(m_header.xSize);
    crop.m_nMaxY = LastPosition(m_header.ySize);
    crop.m_nMaxZ = LastPosition(m_header.zSize);
    if (m_bCropBox) {
        crop.m_nMinX = m_cropXMin;
        crop.m_nMinY = m_cropYMin;
        crop.m_nMinZ = m_cropZMin;
        crop.m_nMaxX = m_cropXMax;
        crop.m_nMaxY = m_cropYMax;
        crop.m_nMaxZ = m_cropZMax;
    }
    // After a refusal the dialog is shown again with the user's last values; Cancel leaves without
    // writing.
    for (;;) {
        if (crop.DoModal() != IDOK)
            return;
        if (!TooSmall(crop))
            break;
        Retry("Minimum dimension is 10 voxels");
    }
    const CropBox box{crop.m_nMinX, crop.m_nMaxX, crop.m_nMinY,
                      crop.m_nMaxY, crop.m_nMinZ, crop.m_nMaxZ};
    const AxisOrder order = OrderOf(crop.m_nAxisOrder);
    std::string path;
    bool real = false;
    for (;;) {
        path = platform::GetSaveFileName(
            nullptr, "qel files (*.qel;*.realqel)|*.qel;*.realqel|All files (*.*)|*.*||", "qel",
            std::string(), true);
        if (path.empty())
            return;
        // A RealQel name needs floating-point data, so a Qel document is asked for another name.
        // Any other name is written as 8-bit, even from a RealQel document.
        real = NameIsRealQel(NameOf(path));
        if (!real || m_bReal)
            break;
        Retry("Cannot save as RealQel as this is a Qel file.");
    }
    try {
        // Commit is called only when WriteCrop reports success.
        CReplacingFile file(path);
        const bool written = real ? WriteCrop(m_header, m_realVolume, box, order, file)
                                  : WriteCrop(m_header, m_volume, box, order, file);
        if (written)
            file.Commit();
    } catch (const CFileException& e) {
        // File errors are reported to the user here and not passed on.
        platform::ReportFileError(e);
    }
}
