// The real save dialog (Qt's widgets, as offscreen has no native one): the name typed into its
// file name box is the path chosen, double quotes and all.
#include "TestFiles.h"
#include "platform/FileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Typing {
    QString text;
    QMessageBox::StandardButton answer; // to an overwrite prompt
};

struct Outcome {
    std::string chosen;
    bool widgets = false;
    QStringList prompts;
};

// Types the text into the save dialog's file name box and presses Enter; answers an overwrite
// prompt; cancels the dialog if it is still open then.
Outcome SaveAs(const TestFolder& folder, const Typing& typing) {
    Outcome outcome;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        outcome.widgets = edit->isVisible() && !dialog->testAttribute(Qt::WA_DontShowOnScreen);
        // As for a user typing: the dialog active and its file name box focused (Qt rewrites
        // the box from the files it selects while the box has no focus).
        QApplication::setActiveWindow(dialog);
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, typing.text);
        QTimer::singleShot(0, [&] {
            if (auto* prompt = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                outcome.prompts << prompt->text();
                prompt->button(typing.answer)->click();
            }
        });
        QTest::keyClick(edit, Qt::Key_Return);
        if (dialog->isVisible())
            dialog->reject();
    });
    platform::test::InterceptFileDialogs(false);
    // Qt's own dialog, whatever the platform offers.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    outcome.chosen = platform::GetSaveFileName(nullptr, "Qel Files (*.qel)|*.qel||", "qel",
                                               folder.Path("start.qel"), true);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    return outcome;
}

QStringList Entries(const TestFolder& folder) {
    return QDir(QString::fromStdString(folder.Path("")))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(SaveDialog, TypedNameIsThePathItSpellsQuotesAndAll) {
    struct Case {
        QString typed;      // FOLDER stands for the folder the dialog shows
        std::string chosen; // under that folder; empty when nothing is chosen
        const char* prompt; // the overwrite prompt's file name, or null when none is expected
        QMessageBox::StandardButton answer;
    };
    const Case cases[] = {
        {"FOLDER/run \"7\" b/crop.qel", "run \"7\" b/crop.qel", nullptr, QMessageBox::No},
        {"run \"7\" b/crop", "run \"7\" b/crop.qel", nullptr, QMessageBox::No},
        {"\"7\"", "\"7\".qel", nullptr, QMessageBox::No},
        {"say \"hi\".raw", "say \"hi\".raw", nullptr, QMessageBox::No},
        {"a\"", "a\".qel", nullptr, QMessageBox::No},
        {"\"", "\".qel", nullptr, QMessageBox::No},
        {"run \"7\" b/old", "run \"7\" b/old.qel", "old.qel", QMessageBox::Yes},
        {"run \"7\" b/old.qel", "", "old.qel", QMessageBox::No},
        {"plain", "plain.qel", nullptr, QMessageBox::No},
        // A folder is opened, not chosen.
        {"run \"7\" b", "", nullptr, QMessageBox::No},
        {"run \"7\" b/../kept.qel", "run \"7\" b/../kept.qel", "kept.qel", QMessageBox::Yes},
    };
    for (const Case& c : cases) {
        TestFolder folder;
        QDir(QString::fromStdString(folder.Path(""))).mkdir("run \"7\" b");
        folder.Write("run \"7\" b/old.qel", {1});
        folder.Write("kept.qel", {1});
        folder.Write("7.qel", {1});
        const QStringList before = Entries(folder);
        QString typed = c.typed;
        typed.replace("FOLDER", QString::fromStdString(folder.Path("")).chopped(1));
        const Outcome outcome = SaveAs(folder, {typed, c.answer});
        EXPECT_TRUE(outcome.widgets) << c.typed.toStdString();
        EXPECT_EQ(outcome.chosen, c.chosen.empty() ? "" : folder.Path(c.chosen))
            << c.typed.toStdString();
        if (c.prompt) {
            ASSERT_EQ(outcome.prompts.size(), 1) << c.typed.toStdString();
            EXPECT_TRUE(outcome.prompts[0].startsWith(QString(c.prompt) + " already exists."))
                << outcome.prompts[0].toStdString();
        } else {
            EXPECT_TRUE(outcome.prompts.isEmpty()) << c.typed.toStdString();
        }
        EXPECT_EQ(Entries(folder), before) << c.typed.toStdString();
    }
}
