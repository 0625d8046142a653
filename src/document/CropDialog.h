// The dialog in which the user chooses the box of a crop export and its axis order.
#pragma once

#include "platform/Dialog.h"

class CCropDialog : public CDialog {
    Q_OBJECT
public:
    explicit CCropDialog(QWidget* parent = nullptr);

    int m_nMinX = 0;
    int m_nMinY = 0;
    int m_nMinZ = 0;
    int m_nMaxX = 0;
    int m_nMaxY = 0;
    int m_nMaxZ = 0;
    // The volume's sizes: each bound lies from 0 to size - 1.
    int m_nSizeX = 0;
    int m_nSizeY = 0;
    int m_nSizeZ = 0;
    // 0 XYZ, 1 XZY, 2 ZYX.
    int m_nAxisOrder = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
