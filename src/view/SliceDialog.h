// The slice dialog: position, plane and current tag. The spins, the plane buttons and the tag
// spin act on the view at once through the pointers and repaint it.
#pragma once

#include "core/TagPoint.h"
#include "platform/Dialog.h"
#include "platform/View.h"

class CSliceDialog : public CDialog {
    Q_OBJECT
public:
    explicit CSliceDialog(QWidget* parent = nullptr);

    // Writes the chosen plane into the view and repaints it once.
    void ApplyPlane();

    int* m_pPosX = nullptr;
    int* m_pPosY = nullptr;
    int* m_pPosZ = nullptr;
    int* m_pPlane = nullptr;
    CView* m_pView = nullptr;
    int m_nLimitX = 0;
    int m_nLimitY = 0;
    int m_nLimitZ = 0;
    int m_nPlane = 0;
    int m_nPosZ = 0;
    int m_nPosY = 0;
    int m_nPosX = 0;
    int m_nCurrentTag = 0;
    int m_nTags = 0;
    const TagPoint* m_pTags = nullptr;
    bool m_bFirstTagStep = true;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnButtonClicked(int id) override;
    void OnNotify(NMHDR* pNMHDR, LRESULT* pResult) override;

    void OnDeltaposZSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnXyPlane();
    void OnXzPlane();
    void OnYzPlane();
    void OnDeltaposXSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDeltaposYSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDeltaposTagSpin(NMHDR* pNMHDR, LRESULT* pResult);

private:
    // One axis spin: the dialog's value and, when not negative, the view's; a double repaint.
    void StepAxis(const NMUPDOWN& change, int limit, int& value, int* view);
    // Two paints without erasing: the second one shows a new slice.
    void RepaintTwice();
    int HeldTagNumber(int number) const;
};
