/*
 * Moves the six crop bounds and the axis-order choice between the dialog's controls and its
 * members, and checks each bound against its own axis.
 */
#include "document/CropDialog.h"

#include "core/VolumeGeometry.h"
#include "resources/Resource.h"

CCropDialog::CCropDialog(QWidget* parent) : CDialog(IDD_CROP, parent) {}

void CCropDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The reference members tie each control ID to its field, so one loop exchanges all six; a
    // maximum is checked against the same axis size as its minimum.
    const struct {
        int id;
        int& value;
        int size;
    } bounds[] = {{IDC_CROP_MIN_X, m_nMinX, m_nSizeX}, {IDC_CROP_MIN_Y, m_nMinY, m_nSizeY},
                  {IDC_CROP_MIN_Z, m_nMinZ, m_nSizeZ}, {IDC_CROP_MAX_X, m_nMaxX, m_nSizeX},
                  {IDC_CROP_MAX_Y, m_nMaxY, m_nSizeY}, {IDC_CROP_MAX_Z, m_nMaxZ, m_nSizeZ}};
    for (const auto& b : bounds) {
        DDX_Text(pDX, b.id, b.value);
        // LastPosition keeps the range at 0..0 for an axis without voxels. Whether a minimum lies
        // below its maximum is not checked here.
        DDV_MinMaxInt(pDX, b.value, 0, LastPosition(b.size));
    }
    // The radio index is the value of m_nAxisOrder described in the header.
    DDX_Radio(pDX, IDC_CROP_XYZ, m_nAxisOrder);
}
