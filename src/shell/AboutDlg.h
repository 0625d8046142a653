// The about box: the program's icon, name and version, who makes it.
#pragma once

#include "platform/Dialog.h"

class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    CAboutDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
