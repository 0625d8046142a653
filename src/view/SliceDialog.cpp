/*
 * Edits copies of the view's position and plane, and writes each change straight into the view
 * through m_pPosX, m_pPosY, m_pPosZ and m_pPlane. These pointers, along with m_pView, the limits
 * and the tag list, are used without checks and must be set before the dialog opens.
 * DoDataExchange moves the three edit fields with range checks. The spins, routed through
 * OnNotify, and the plane buttons, through OnButtonClicked, act at once and repaint the view. The
 * tag spin walks the tag list and moves the view to each tag in turn.
 */
#include "view/SliceDialog.h"

#include "core/CFormat.h"
#include "core/PlaneCut.h"
#include "resources/Resource.h"
#include "view/ViewRepaint.h"

#include <QLineEdit>
#include <algorithm>

CSliceDialog::CSliceDialog(QWidget* parent) : CDialog(IDD_SLICE, parent) {}

void CSliceDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SLICE_Z, m_nPosZ);
    // The cast turns a negative entry into a large unsigned value, so it fails the 0 to limit
    // check.
    DDV_MinMaxUInt(pDX, static_cast<unsigned>(m_nPosZ), 0, static_cast<unsigned>(m_nLimitZ));
    DDX_Text(pDX, IDC_SLICE_Y, m_nPosY);
    DDV_MinMaxUInt(pDX, static_cast<unsigned>(m_nPosY), 0, static_cast<unsigned>(m_nLimitY));
    DDX_Text(pDX, IDC_SLICE_X, m_nPosX);
    DDV_MinMaxUInt(pDX, static_cast<unsigned>(m_nPosX), 0, static_cast<unsigned>(m_nLimitX));
}

BOOL CSliceDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_TAG_NUMBER, FormatC("%d", m_nCurrentTag));
    // The button is found by offset, so the three radio ids must follow the order of the plane
    // values.
    CheckRadioButton(IDC_SLICE_XY, IDC_SLICE_YZ, IDC_SLICE_XY + m_nPlane - PLANE_XY);
    const struct {
        int edit, spin, limit;
    } axes[] = {{IDC_SLICE_X, IDC_SLICE_X_SPIN, m_nLimitX},
                {IDC_SLICE_Y, IDC_SLICE_Y_SPIN, m_nLimitY},
                {IDC_SLICE_Z, IDC_SLICE_Z_SPIN, m_nLimitZ}};
    for (const auto& a : axes) {
        auto* spin = GetDlgControl<CSpinButtonCtrl>(a.spin);
        spin->SetBuddy(GetDlgControl<QLineEdit>(a.edit));
        spin->SetRange(0, a.limit);
    }
    // With no tags the range becomes 1 to 0.
    GetDlgControl<CSpinButtonCtrl>(IDC_TAG_SPIN)->SetRange(1, m_nTags);
    return TRUE;
}

void CSliceDialog::OnButtonClicked(int id) {
    switch (id) {
    case IDC_SLICE_XY:
        OnXyPlane();
        break;
    case IDC_SLICE_XZ:
        OnXzPlane();
        break;
    case IDC_SLICE_YZ:
        OnYzPlane();
        break;
    default:
        CDialog::OnButtonClicked(id);
    }
}

void CSliceDialog::OnNotify(NMHDR* pNMHDR, LRESULT* pResult) {
    // Only position changes of a spin are handled; other notices are ignored.
    if (pNMHDR->code != UDN_DELTAPOS)
        return;
    switch (pNMHDR->idFrom) {
    case IDC_SLICE_Z_SPIN:
        OnDeltaposZSpin(pNMHDR, pResult);
        break;
    case IDC_SLICE_X_SPIN:
        OnDeltaposXSpin(pNMHDR, pResult);
        break;
    case IDC_SLICE_Y_SPIN:
        OnDeltaposYSpin(pNMHDR, pResult);
        break;
    case IDC_TAG_SPIN:
        OnDeltaposTagSpin(pNMHDR, pResult);
        break;
    default:
        break;
    }
}

// When each call paints at once, OnDraw checks its stamp against the filled slice before updating
// the stamp: with both at 50 and the position now 51, the first paint draws slice 50 and sets the
// stamp to 51; the second sees 51 against 50 and cuts slice 51.
void CSliceDialog::RepaintTwice() {
    RepaintView(m_pView, FALSE);
    RepaintView(m_pView, FALSE);
}

void CSliceDialog::StepAxis(const NMUPDOWN& change, int limit, int& value, int* view) {
    // Capped above only: limit 63 with iPos 0 and iDelta -1 gives -1, which stays in the dialog
    // but is not written to the view.
    value = std::min(change.iPos + change.iDelta, limit);
    if (value >= 0)
        *view = value;
    RepaintTwice();
}

void CSliceDialog::OnDeltaposXSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    StepAxis(*reinterpret_cast<NMUPDOWN*>(pNMHDR), m_nLimitX, m_nPosX, m_pPosX);
    *pResult = 0;
}

void CSliceDialog::OnDeltaposYSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    StepAxis(*reinterpret_cast<NMUPDOWN*>(pNMHDR), m_nLimitY, m_nPosY, m_pPosY);
    *pResult = 0;
}

void CSliceDialog::OnDeltaposZSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    StepAxis(*reinterpret_cast<NMUPDOWN*>(pNMHDR), m_nLimitZ, m_nPosZ, m_pPosZ);
    *pResult = 0;
}

void CSliceDialog::ApplyPlane() {
    *m_pPlane = m_nPlane;
    RepaintView(m_pView, TRUE);
}

void CSliceDialog::OnXyPlane() {
    m_nPlane = PLANE_XY;
    ApplyPlane();
}

void CSliceDialog::OnXzPlane() {
    m_nPlane = PLANE_XZ;
    ApplyPlane();
}

void CSliceDialog::OnYzPlane() {
    m_nPlane = PLANE_YZ;
    ApplyPlane();
}

int CSliceDialog::HeldTagNumber(int number) const {
    // Held within 1 to m_nTags; with no tags it gives 1.
    return std::max(std::min(number, m_nTags), 1);
}

namespace {

// Within 0..limit; 0 when the axis has no voxel.
int InsideAxis(int value, int limit) {
    return std::max(std::min(value, limit), 0);
}

} // namespace

void CSliceDialog::OnDeltaposTagSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* change = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    *pResult = 0;
    const int before = m_nCurrentTag;
    // Only the sign counts, so any delta moves one tag.
    const int step = (change->iDelta > 0) - (change->iDelta < 0);
    m_nCurrentTag = HeldTagNumber(m_nCurrentTag + step);
    // The first step keeps the tag number shown at opening: from 3, a first click up stays at 3
    // and the next goes to 4.
    if (m_bFirstTagStep) {
        m_bFirstTagStep = false;
        m_nCurrentTag = HeldTagNumber(before);
    }
    if (m_nTags < 1)
        return;
    // Tag numbers start at 1, so number n is entry n - 1.
    const TagPoint& tag = m_pTags[m_nCurrentTag - 1];
    // A tag may lie outside the volume: the view's positions are held inside it.
    m_nPosX = tag.x;
    m_nPosY = tag.y;
    m_nPosZ = tag.z;
    *m_pPosX = InsideAxis(tag.x, m_nLimitX);
    *m_pPosY = InsideAxis(tag.y, m_nLimitY);
    *m_pPosZ = InsideAxis(tag.z, m_nLimitZ);
    SetDlgItemInt(IDC_SLICE_X, m_nPosX);
    SetDlgItemInt(IDC_SLICE_Y, m_nPosY);
    SetDlgItemInt(IDC_SLICE_Z, m_nPosZ);
    SetDlgItemText(IDC_TAG_NUMBER, FormatC("%d", m_nCurrentTag));
    RepaintTwice();
}
