/*
 * Exchanges the repeat and block edits with their integers and checks each against 1 and the
 * maximum set before DoModal.
 */
#include "document/RvkDialog.h"

#include "resources/Resource.h"

CrvkDialog::CrvkDialog(QWidget* parent) : CDialogEx(IDD_RVK_BLOCK, parent) {}

void CrvkDialog::DoDataExchange(CDataExchange* pDX) {
    CDialogEx::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_REPEAT, m_nRepeat);
    DDX_Text(pDX, IDC_BLOCK, m_nBlock);
    DDV_MinMaxInt(pDX, m_nRepeat, 1, m_nMaxRepeat);
    DDV_MinMaxInt(pDX, m_nBlock, 1, m_nMaxBlock);
}
