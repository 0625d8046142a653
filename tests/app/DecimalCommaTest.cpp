// Numbers keep their full stop when the user's locale writes decimals with a comma: the files
// and texts the program writes come out as they do in the C locale.
#include "ShellFixture.h"
#include "ViewFixture.h"

#include "DecimalCommaLocale.h"
#include "platform/Clipboard.h"
#include "platform/FileDialog.h"
#include "resources/Resource.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QMouseEvent>
#include <map>

namespace {

// The C library's locale and Qt's default locale of a German user, for as long as it lives.
class GermanUser {
public:
    GermanUser() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~GermanUser() { QLocale::setDefault(m_previous); }
    bool Switched() const { return m_locale.Switched(); }

private:
    QLocale m_previous;
    DecimalCommaLocale m_locale;
};

std::string ReadFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

using Outputs = std::map<std::string, std::string>;

class DecimalCommaFiles : public ViewFixture {
protected:
    // Every text output of the pattern volume with one tag, written afresh.
    Outputs Write() {
        m_view.m_nTags = 1;
        m_view.m_pTags[0] = {1, 2, 3};
        platform::test::QueueFileDialogAnswer(m_dir.Path("tags.ttg"));
        m_view.OnCmdMsg(ID_TAG_SAVE);
        m_doc.OnCmdMsg(ID_EXPORT_IMAGEJ);
        m_doc.OnCmdMsg(ID_EXPORT_DRISHTI);
        m_doc.OnCmdMsg(ID_COPY_METADATA);
        Boxes().clear();
        m_doc.OnCmdMsg(ID_HEADER_INFORMATION);
        Outputs outputs = {
            {"tag file", ReadFile(m_dir.Path("tags.ttg"))},
            {"ImageJ macro", ReadFile(m_dir.Path("pattern.ijm"))},
            {"Drishti header", ReadFile(m_dir.Path("pattern.pvl.nc"))},
            {"metadata", QGuiApplication::clipboard()->text().toStdString()},
            {"header information", Boxes().empty() ? "<none>" : Boxes()[0].text},
        };
        Boxes().clear();
        return outputs;
    }
};

class DecimalCommaPanes : public ShellFixture {
protected:
    // The five read-out panes with the pointer on column 1, row 2 of the shown slice at zoom 6:
    // voxel (1, 1, 2).
    std::vector<std::string> Panes() {
        auto* view = Frame()->GetActiveView();
        for (const QPointF point : {QPointF(20, 20), QPointF(1 * 6 + 2, 2 * 6 + 2)}) {
            QMouseEvent move(QEvent::MouseMove, point, point, Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(static_cast<QAbstractScrollArea*>(view)->viewport(), &move);
            QApplication::processEvents();
        }
        std::vector<std::string> texts;
        for (int i = 0; i < 5; ++i)
            texts.push_back(Frame()->GetStatusBar()->GetPaneText(i));
        return texts;
    }
};

} // namespace

TEST_F(DecimalCommaFiles, TagFileMacroHeaderAndMetadataAreWrittenAsInTheCLocale) {
    LoadPattern(6, 5, 4);
    const Outputs c = Write();
    const std::pair<const char*, const char*> numbers[] = {
        {"tag file", "   1.72\r\n"},
        {"ImageJ macro", "known=0.010000 "},
        {"Drishti header", "<voxelsize>10.000000 10.000000 10.000000<"},
        {"metadata", "Grey scale:     100.00\r\n"},
        {"header information", "Scale   = 100.000000"},
    };
    for (const auto& [name, number] : numbers)
        EXPECT_NE(c.at(name).find(number), std::string::npos) << name << ": " << c.at(name);

    const GermanUser german;
    ASSERT_TRUE(german.Switched()) << DecimalCommaLocale::Failure();
    EXPECT_EQ(Write(), c);

    // A tag file written in the C locale reads back the same.
    m_view.m_nTags = 0;
    platform::test::QueueFileDialogAnswer(m_dir.Path("tags.ttg"));
    m_view.OnCmdMsg(ID_TAG_LOAD);
    ASSERT_EQ(m_view.m_nTags, 1);
    EXPECT_EQ(m_view.m_pTags[0].x, 1);
    EXPECT_EQ(m_view.m_pTags[0].y, 2);
    EXPECT_EQ(m_view.m_pTags[0].z, 3);
}

TEST_F(DecimalCommaPanes, ReadOutsAreShownAsInTheCLocale) {
    ASSERT_TRUE(Start({Volume("panes.qel")}));
    QApplication::processEvents();
    const std::vector<std::string> c = Panes();
    EXPECT_EQ(c[1], "   1.11 cm-1"); // grey 111
    for (int i = 1; i < 5; ++i)
        EXPECT_NE(c[i].find('.'), std::string::npos) << c[i];

    const GermanUser german;
    ASSERT_TRUE(german.Switched()) << DecimalCommaLocale::Failure();
    EXPECT_EQ(Panes(), c);
}
