// The zoom dialog: magnifications 1 to 5 as radio buttons; read back on OK.
#pragma once

#include "platform/Dialog.h"

class CZoomDialog : public CDialog {
    Q_OBJECT
public:
    explicit CZoomDialog(QWidget* parent = nullptr);

    // Shown when the dialog opens and set by the buttons; a zoom outside 1..5 checks none.
    int m_nZoom = 1;

protected:
    BOOL OnInitDialog() override;
    void OnButtonClicked(int id) override;

    void OnZoom100();
    void OnZoom200();
    void OnZoom300();
    void OnZoom400();
    void OnZoom500();
};
