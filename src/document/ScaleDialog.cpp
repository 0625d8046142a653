/*
 * Exchanges the scale and offset edits with the dialog's two floats. No range is checked, so any
 * number is accepted.
 */
#include "document/ScaleDialog.h"

#include "resources/Resource.h"

CScaleDialog::CScaleDialog(QWidget* parent) : CDialogEx(IDD_SCALE, parent) {}

void CScaleDialog::DoDataExchange(CDataExchange* pDX) {
    CDialogEx::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SCALE, m_fScale);
    DDX_Text(pDX, IDC_OFFSET, m_fOffset);
}
