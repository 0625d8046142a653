#include "shell/AboutDlg.h"

#include "platform/ResourceTables.h"
#include "resources/Resource.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

void CAboutDlg::DoDataExchange(CDataExchange*) {}

BOOL CAboutDlg::OnInitDialog() {
    // The template's icon control is the one static without text: it shows icon 128.
    for (QLabel* label : findChildren<QLabel*>()) {
        label->setWordWrap(true);
        const platform::IconResource* icon = platform::FindIcon(IDR_MAINFRAME);
        if (label->text().isEmpty() && icon && !icon->images.empty())
            label->setPixmap(QPixmap(icon->images.front()));
    }
    return CDialog::OnInitDialog();
}
