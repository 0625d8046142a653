// The contrast, brightness and colour palette dialog: every change goes at once into the
// view's members through the pointers and the view is repainted.
#pragma once

#include "core/Dib.h"
#include "platform/Dialog.h"
#include "platform/View.h"

class CContrastDialog : public CDialog {
    Q_OBJECT
public:
    explicit CContrastDialog(QWidget* parent = nullptr);

    int m_nContrast = 0;
    int m_nLevel = 0;
    int* m_pContrast = nullptr;
    int* m_pLevel = nullptr;
    BOOL* m_pPaletteDirty = nullptr;
    CView* m_pView = nullptr;
    BOOL* m_pUseLut = nullptr;
    RGBQUAD* m_pLut = nullptr;
    BOOL* m_pNegative = nullptr;
    BOOL m_bNegative = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnButtonClicked(int id) override;
    void OnNotify(NMHDR* pNMHDR, LRESULT* pResult) override;
    void OnSliderScroll(int id, UINT code, int position) override;

    void OnReleasedcaptureContrastSlider(NMHDR* pNMHDR, LRESULT* pResult);
    void OnReset();
    void OnColour();
    void OnDeltaposBrightnessSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnNegative();

private:
    // Contrast from the slider's position, grey ramp on.
    void ApplySliderContrast();
};
