// The dialog in which the user confirms or edits the grey scale and offset.
#pragma once

#include "platform/Dialog.h"

class CScaleDialog : public CDialogEx {
    Q_OBJECT
public:
    explicit CScaleDialog(QWidget* parent = nullptr);

    float m_fScale = 0.0f;
    float m_fOffset = 0.0f;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
