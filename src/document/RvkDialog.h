// The dialog in which the user picks the repeat and the block of an rvk file to load.
#pragma once

#include "platform/Dialog.h"

class CrvkDialog : public CDialogEx {
    Q_OBJECT
public:
    explicit CrvkDialog(QWidget* parent = nullptr);

    int m_nRepeat = 0;
    int m_nBlock = 0;
    // Upper bounds of the two choices, set before the dialog runs.
    int m_nMaxRepeat = 0;
    int m_nMaxBlock = 0;

protected:
    // Both edits are exchanged before either range is checked, so a failed check leaves the
    // focus in the Block edit.
    void DoDataExchange(CDataExchange* pDX) override;
};
