/*
 * The zoom dialog checks the radio button matching the current magnification when it opens. Each
 * button click stores its magnification, from 1 to 5, in m_nZoom, which the view reads after OK.
 */
#include "view/ZoomDialog.h"

#include "resources/Resource.h"

CZoomDialog::CZoomDialog(QWidget* parent) : CDialog(IDD_ZOOM, parent) {}

BOOL CZoomDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // This relies on the five button ids being consecutive. For example, zoom 3 checks
    // IDC_ZOOM_100 + 2.
    if (m_nZoom >= 1 && m_nZoom <= 5)
        CheckDlgButton(IDC_ZOOM_100 + m_nZoom - 1, 1);
    return TRUE;
}

void CZoomDialog::OnButtonClicked(int id) {
    switch (id) {
    case IDC_ZOOM_100:
        OnZoom100();
        break;
    case IDC_ZOOM_200:
        OnZoom200();
        break;
    case IDC_ZOOM_300:
        OnZoom300();
        break;
    case IDC_ZOOM_400:
        OnZoom400();
        break;
    case IDC_ZOOM_500:
        OnZoom500();
        break;
    // Other buttons, such as OK and Cancel, go to the base dialog.
    default:
        CDialog::OnButtonClicked(id);
    }
}

void CZoomDialog::OnZoom100() {
    m_nZoom = 1;
}

void CZoomDialog::OnZoom200() {
    m_nZoom = 2;
}

void CZoomDialog::OnZoom300() {
    m_nZoom = 3;
}

void CZoomDialog::OnZoom400() {
    m_nZoom = 4;
}

void CZoomDialog::OnZoom500() {
    m_nZoom = 5;
}
