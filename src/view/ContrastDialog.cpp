/*
 * Adjusts a view's contrast, brightness, negative and palette live. The caller sets the pointer
 * members before the dialog opens, since OnInitDialog reads *m_pContrast and *m_pLevel and every
 * handler writes through them; each change marks *m_pPaletteDirty and repaints m_pView at once.
 * Contrast takes effect on a slider release or a key move, brightness on each spin step.
 */
#include "view/ContrastDialog.h"

#include "core/Lut.h"
#include "platform/File.h"
#include "platform/FileDialog.h"
#include "resources/Resource.h"
#include "view/ViewRepaint.h"

#include <QLineEdit>
#include <algorithm>

namespace {

constexpr int kMaxContrast = 7;
constexpr int kMaxLevel = 255;
constexpr int kResetLevel = 128;
constexpr const char* kLutFilter = "Colour palette files (*.lut)|*.lut|All files (*.*)|*.*||";

} // namespace

CContrastDialog::CContrastDialog(QWidget* parent) : CDialog(IDD_CONTRAST, parent) {}

void CContrastDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Slider(pDX, IDC_CONTRAST_SLIDER, m_nContrast);
    DDX_Text(pDX, IDC_BRIGHTNESS, m_nLevel);
    DDV_MinMaxInt(pDX, m_nLevel, 0, kMaxLevel);
    DDX_Check(pDX, IDC_NEGATIVE, m_bNegative);
}

BOOL CContrastDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nContrast = *m_pContrast;
    m_nLevel = *m_pLevel;
    auto* slider = GetDlgControl<CSliderCtrl>(IDC_CONTRAST_SLIDER);
    slider->SetRange(0, kMaxContrast, FALSE);
    slider->SetPos(m_nContrast);
    auto* spin = GetDlgControl<CSpinButtonCtrl>(IDC_BRIGHTNESS_SPIN);
    spin->SetBuddy(GetDlgControl<QLineEdit>(IDC_BRIGHTNESS));
    spin->SetRange(0, kMaxLevel);
    return TRUE;
}

void CContrastDialog::OnButtonClicked(int id) {
    switch (id) {
    case IDC_RESET:
        OnReset();
        break;
    case IDC_COLOUR:
        OnColour();
        break;
    case IDC_NEGATIVE:
        OnNegative();
        break;
    default:
        CDialog::OnButtonClicked(id);
    }
}

// Only the slider's release and the spin's step are handled; every other notification is dropped
// without reaching the base class.
void CContrastDialog::OnNotify(NMHDR* pNMHDR, LRESULT* pResult) {
    if (pNMHDR->idFrom == IDC_CONTRAST_SLIDER && pNMHDR->code == NM_RELEASEDCAPTURE)
        OnReleasedcaptureContrastSlider(pNMHDR, pResult);
    else if (pNMHDR->idFrom == IDC_BRIGHTNESS_SPIN && pNMHDR->code == UDN_DELTAPOS)
        OnDeltaposBrightnessSpin(pNMHDR, pResult);
}

// Dragging the thumb changes nothing until the release; codes outside this list, such as
// TB_THUMBTRACK, are ignored here.
void CContrastDialog::OnSliderScroll(int id, UINT code, int) {
    // A move made with the keys is applied as a release of the mouse would apply it.
    const bool key = code == TB_LINEUP || code == TB_LINEDOWN || code == TB_PAGEUP ||
                     code == TB_PAGEDOWN || code == TB_TOP || code == TB_BOTTOM;
    if (id == IDC_CONTRAST_SLIDER && key)
        ApplySliderContrast();
}

void CContrastDialog::ApplySliderContrast() {
    m_nContrast = GetDlgControl<CSliderCtrl>(IDC_CONTRAST_SLIDER)->GetPos();
    *m_pContrast = m_nContrast;
    *m_pPaletteDirty = TRUE;
    *m_pUseLut = FALSE;
    RepaintView(m_pView, TRUE);
}

void CContrastDialog::OnReleasedcaptureContrastSlider(NMHDR*, LRESULT* pResult) {
    ApplySliderContrast();
    *pResult = 0;
}

void CContrastDialog::OnDeltaposBrightnessSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* change = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    // Steps from m_nLevel, not from the edit's text, and clamps to 0..255: at 250 a step of +10
    // gives 255.
    m_nLevel = std::clamp(m_nLevel + change->iDelta, 0, kMaxLevel);
    *m_pLevel = m_nLevel;
    *m_pPaletteDirty = TRUE;
    RepaintView(m_pView, TRUE);
    *pResult = 0;
}

// Contrast goes to 0, brightness to 128 and the palette off; the negative flag stays as it is.
void CContrastDialog::OnReset() {
    m_nContrast = 0;
    *m_pContrast = 0;
    GetDlgControl<CSliderCtrl>(IDC_CONTRAST_SLIDER)->SetPos(0);
    m_nLevel = kResetLevel;
    *m_pLevel = kResetLevel;
    SetDlgItemInt(IDC_BRIGHTNESS, kResetLevel);
    *m_pUseLut = FALSE;
    *m_pPaletteDirty = TRUE;
    RepaintView(m_pView, TRUE);
}

// Toggles the view's flag through m_pNegative; m_bNegative, which DDX ties to the check box, is
// not changed here.
void CContrastDialog::OnNegative() {
    *m_pNegative = !*m_pNegative;
    *m_pPaletteDirty = TRUE;
    RepaintView(m_pView, TRUE);
}

void CContrastDialog::OnColour() {
    const std::string path = platform::GetOpenFileName(this, kLutFilter, "lut");
    if (path.empty())
        return;
    CFile file;
    CFileException::Cause cause = CFileException::none;
    // A file that cannot be opened throws CFileException with its cause and path, before any view
    // state changes.
    if (!file.Open(path, CFile::modeRead, &cause))
        throw CFileException(cause, path);
    unsigned char bytes[kLutFileBytes] = {};
    std::size_t count = 0;
    // Three reads of up to 256 bytes, so kLutFileBytes must be at least 768; count sums what each
    // returned, e.g. a 700-byte file gives 256 + 256 + 188 = 700.
    for (std::size_t piece = 0; piece < 3; ++piece)
        count += file.Read(bytes + count, 256);
    file.Close();
    ColourTableFromLut(bytes, count, m_pLut);
    *m_pUseLut = TRUE;
    *m_pPaletteDirty = TRUE;
    RepaintView(m_pView, TRUE);
}
