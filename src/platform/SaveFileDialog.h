// Qt's file dialog for choosing one file to save, where the name in the file name box is the
// path it spells. Qt's own dialog reads text in double quotes as a list of names and chooses
// one of them: `run "7" b/crop.qel` would be `7.qel` in the folder shown.
#pragma once

#include <QFileDialog>

namespace platform {

class SaveFileDialog : public QFileDialog {
public:
    explicit SaveFileDialog(QWidget* owner);

    // The path chosen when the dialog was accepted.
    QString Chosen() const;

protected:
    void accept() override;

private:
    // The file name box when it holds a double quote and the dialog's own widgets are shown
    // (not a native dialog, which gives one name as it is).
    QLineEdit* QuotedNameEdit() const;

    QString m_typed;
};

} // namespace platform
