// The real save dialog (Qt's widgets, as offscreen has no native one): the name typed into its
// file name box is the path chosen from the folder shown, double quotes and all; a folder is
// opened.
#include "TestFiles.h"
#include "platform/FileDialog.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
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

// Types each text in turn into the save dialog's file name box and presses Enter, while the
// dialog stays open; answers an overwrite prompt; cancels the dialog if it is still open then.
Outcome SaveAs(const TestFolder& folder, const std::vector<Typing>& typings) {
    Outcome outcome;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        outcome.widgets = edit->isVisible() && !dialog->testAttribute(Qt::WA_DontShowOnScreen);
        for (const Typing& typing : typings) {
            if (!dialog->isVisible())
                break;
            // As for a user typing: the dialog active and its file name box focused (Qt
            // rewrites the box from the files it selects while the box has no focus).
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
        }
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

// Every entry below the folder.
QStringList Entries(const TestFolder& folder) {
    const QString top = QString::fromStdString(folder.Path(""));
    QStringList entries;
    QDirIterator it(top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next().mid(top.size());
    entries.sort();
    return entries;
}

// The process's current folder for as long as the object lives.
class CurrentFolder {
public:
    explicit CurrentFolder(const TestFolder& folder) : m_old(QDir::currentPath()) {
        EXPECT_TRUE(QDir::setCurrent(QString::fromStdString(folder.Path(""))));
    }
    ~CurrentFolder() { QDir::setCurrent(m_old); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString m_old;
};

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
        const Outcome outcome = SaveAs(folder, {{typed, c.answer}});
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

// Whether a name is a folder is asked of the folder shown, which is not the current folder.
TEST(SaveDialog, TypedNameIsAFolderOnlyInTheFolderShown) {
    struct Case {
        QStringList typed;  // in turn, each followed by Enter
        std::string chosen; // under the folder shown at first
    };
    const Case cases[] = {
        {{"sub", "next"}, "sub/next.qel"},
        {{"sub/", "next"}, "sub/next.qel"},
        {{"sub", "..", "next"}, "next.qel"},
        // A folder of the current folder only is a name like any other.
        {{"elsewhere"}, "elsewhere.qel"},
        {{"elsewhere", "next"}, "elsewhere.qel"},
    };
    for (const Case& c : cases) {
        const std::string context = c.typed.join(" Enter ").toStdString();
        TestFolder shown;
        QDir(QString::fromStdString(shown.Path(""))).mkdir("sub");
        shown.Write("sub.qel", {1});
        shown.Write("elsewhere", {1});
        TestFolder current;
        QDir(QString::fromStdString(current.Path(""))).mkdir("elsewhere");
        const QStringList before = Entries(shown);
        const QStringList beforeCurrent = Entries(current);
        const CurrentFolder inCurrent(current);
        std::vector<Typing> typings;
        for (const QString& text : c.typed)
            typings.push_back({text, QMessageBox::No});
        const Outcome outcome = SaveAs(shown, typings);
        EXPECT_TRUE(outcome.widgets) << context;
        EXPECT_EQ(outcome.chosen, shown.Path(c.chosen)) << context;
        EXPECT_TRUE(outcome.prompts.isEmpty()) << context;
        EXPECT_EQ(Entries(shown), before) << context;
        EXPECT_EQ(Entries(current), beforeCurrent) << context;
    }
}
