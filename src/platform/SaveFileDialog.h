// Qt's file dialog for choosing one file to save, where the name in the file name box is the
// path it spells from the folder shown: a folder is opened, any other name is the file chosen.
// Qt's own dialog reads text in double quotes as a list of names and chooses one of them (`run
// "7" b/crop.qel` would be `7.qel` in the folder shown), and it asks whether a name is a folder
// from the process's current folder instead (`sub`, a folder in the folder shown, would be
// `sub.qel` beside it; a folder of the current folder's name would be saved without a suffix).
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
    // The file name box when the dialog's own widgets are shown (not a native dialog, which
    // gives one name as it is).
    QLineEdit* NameEdit() const;
    // Takes the typed name that is not a folder as the file chosen, with the default suffix.
    void ChooseTyped(QString path);

    QString m_typed;
};

} // namespace platform
