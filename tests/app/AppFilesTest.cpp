/*
 * Starts the shell through the fixture to test the recent-file list and what happens when files
 * are dropped on the frame. The list's tests cover how it survives a restart, how it is numbered
 * and shortened in the File menu, and how its entries open. The shell tests also cover the desktop
 * entry and MIME package written at start or by the register switches. Helpers read the File
 * menu's visible recent items and files under XDG_DATA_HOME. The last two tests call the
 * entry-text and path-shortening functions directly, without starting the shell.
 */
#include "ShellFixture.h"

#include "platform/Document.h"
#include "platform/RecentFileList.h"
#include "platform/ShellRegistration.h"
#include "resources/Resource.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QXmlStreamReader>

using AppFiles = ShellFixture;

namespace {

// The File menu's recent-file items as shown, once the menu has opened.
std::vector<std::string> RecentItems(CMainFrame* frame) {
    // UpdateMenu runs first so the recent items are refreshed as they would be when the menu
    // opens. Only visible actions with an id in the MRU range are collected.
    QMenu* file = frame->Menus().front();
    frame->UpdateMenu(file);
    std::vector<std::string> items;
    for (const QAction* action : file->actions()) {
        const UINT id = action->data().toUInt();
        if (action->isVisible() && id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE16)
            items.push_back(action->text().toStdString());
    }
    return items;
}

QString DataFile(const QString& relative) {
    return QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + '/' + relative;
}

QString ReadAll(const QString& path) {
    QFile file(path);
    // An unreadable or missing file gives an empty string, which the ASSERT_FALSE(isEmpty) check
    // catches.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Seventeen opens push v1.qel out of the sixteen slots, and the list is read back after Stop and
// Start. Item i shows names[16 - i], newest first, so item 0 is v17.qel and item 15 is v2.qel. The
// shown path after the number and its space is at most 30 characters.
TEST_F(AppFiles, SeventeenOpensLeaveTheSixteenNewestAfterARestart) {
    ASSERT_TRUE(Start());
    std::vector<std::string> names;
    for (int i = 1; i <= 17; ++i) {
        names.push_back("v" + std::to_string(i) + ".qel");
        ASSERT_TRUE(m_app->OpenDocumentFile(Volume(names.back(), 1)));
    }
    Stop();
    ASSERT_TRUE(Start());
    const std::vector<std::string> items = RecentItems(Frame());
    ASSERT_EQ(items.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        // The mnemonic moves with the count. Items 0 to 8 get "&1" to "&9", item 9 gets "1&0", and
        // item 10 onward get plain "11" to "16".
        const std::string number = i < 9    ? "&" + std::to_string(i + 1)
                                   : i == 9 ? "1&0"
                                            : std::to_string(i + 1);
        const std::string& name = names[16 - i];
        EXPECT_EQ(items[i].substr(0, number.size() + 1), number + " ") << i;
        EXPECT_EQ(items[i].substr(items[i].size() - name.size()), name) << i;
        EXPECT_LE(items[i].size() - number.size() - 1, 30u) << items[i];
    }
    // The settings file is where the desktop keeps it.
    EXPECT_TRUE(QFile::exists(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) +
                              "/Local AppWizard-Generated Applications/Quarvel.conf"));
}

TEST_F(AppFiles, RecentEntryOpensItsFileAndAMissingOneLeavesTheList) {
    ASSERT_TRUE(Start());
    const std::string kept = Volume("kept.qel");
    const std::string gone = Volume("gone.qel");
    ASSERT_TRUE(m_app->OpenDocumentFile(kept));
    ASSERT_TRUE(m_app->OpenDocumentFile(gone));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(gone)));
    // After opening kept then gone, the list is [gone, kept], so the second entry opens kept.qel
    // and moves it to the top. The same command then reaches gone.qel, which is missing. That
    // gives one message box and drops gone.qel from the list.
    EXPECT_TRUE(Frame()->SendCommand(ID_FILE_MRU_FILE1 + 1));
    EXPECT_EQ(Frame()->windowTitle().toStdString(), "kept.qel - Quarvel");
    Boxes().clear();
    EXPECT_TRUE(Frame()->SendCommand(ID_FILE_MRU_FILE1 + 1));
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(m_app->m_pRecentFileList->GetCount(), 1);
}

// The drag-enter must be accepted before the drop. The three files open in URL order, so the title
// shows c.qel and the recent list runs c, b, a.
TEST_F(AppFiles, ThreeDroppedFilesOpenInTurnAndTheThirdStays) {
    ASSERT_TRUE(Start());
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const char* name : {"a.qel", "b.qel", "c.qel"})
        urls << QUrl::fromLocalFile(QString::fromStdString(Volume(name, 2)));
    mime->setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Frame(), &drop);
    // The events do not own the mime data, so it is freed only after both were sent.
    delete mime;
    EXPECT_TRUE(Frame()->acceptDrops());
    EXPECT_EQ(Frame()->windowTitle().toStdString(), "c.qel - Quarvel");
    ASSERT_EQ(m_app->m_pRecentFileList->GetCount(), 3);
    EXPECT_EQ((*m_app->m_pRecentFileList)[0], urls[2].toLocalFile().toStdString());
    EXPECT_EQ((*m_app->m_pRecentFileList)[2], urls[0].toLocalFile().toStdString());
}

// The desktop entry must hold the fixed keys and two Exec lines quoting the running program's
// path, the second with "/p" for printing. The MIME package is parsed by start element only,
// collecting the type attribute, the comment text and every glob pattern in order.
TEST_F(AppFiles, StartRegistersDesktopEntryAndMimeType) {
    ASSERT_TRUE(Start());
    const QString entry = ReadAll(DataFile("applications/quarvel.desktop"));
    ASSERT_FALSE(entry.isEmpty());
    const QStringList lines = entry.split('\n');
    EXPECT_EQ(lines.front(), "[Desktop Entry]");
    for (const char* line : {"Type=Application", "Name=Quarvel", "Icon=quarvel",
                             "MimeType=application/x-tomography;", "Actions=Print;"})
        EXPECT_TRUE(lines.contains(line)) << line;
    const QString program = QCoreApplication::applicationFilePath();
    EXPECT_TRUE(lines.contains("Exec=\"" + program + "\" %f"));
    EXPECT_TRUE(lines.contains("Exec=\"" + program + "\" /p %f"));

    QXmlStreamReader xml(ReadAll(DataFile("mime/packages/quarvel-tomography.xml")));
    QStringList globs;
    QString type, comment;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("mime-type"))
            type = xml.attributes().value("type").toString();
        else if (xml.name() == QStringLiteral("comment"))
            comment = xml.readElementText();
        else if (xml.name() == QStringLiteral("glob"))
            globs << xml.attributes().value("pattern").toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(type, "application/x-tomography");
    EXPECT_EQ(comment, "Qel File");
    EXPECT_EQ(globs, QStringList({"*.qel", "*.realqel", "*.rvk"}));
    for (const char* icon : {"icons/hicolor/32x32/apps/quarvel.png",
                             "icons/hicolor/16x16/mimetypes/application-x-tomography.png"})
        EXPECT_TRUE(QFile::exists(DataFile(icon))) << icon;
}

// Each switch makes Start return false with no main window. Register writes the desktop entry.
// Unregister removes both it and the MIME package.
TEST_F(AppFiles, RegisterAndUnregisterSwitchesDoTheirWorkAndEnd) {
    EXPECT_FALSE(Start({"/register"}));
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_TRUE(QFile::exists(DataFile("applications/quarvel.desktop")));
    Stop();
    EXPECT_FALSE(Start({"-unregister"}));
    EXPECT_FALSE(QFile::exists(DataFile("applications/quarvel.desktop")));
    EXPECT_FALSE(QFile::exists(DataFile("mime/packages/quarvel-tomography.xml")));
}

// In the path, each "$", double quote and backslash is escaped with a backslash, and then every
// backslash is doubled. The "%" becomes "%%". For example, "$" ends up as two backslashes and "$".
// This type yields no Actions line. The "&" in the comment becomes "&amp;" in the XML.
TEST(DesktopEntry, ExecQuotesTheProgramPath) {
    platform::ShellFileType type{
        "Quarvel", "/opt/my $dir/q\"v\\%", "Tomography", "Qel & File", {".qel"}, 0, 0, false};
    const std::string entry = platform::DesktopEntryText(type);
    EXPECT_NE(entry.find("Exec=\"/opt/my \\\\$dir/q\\\\\"v\\\\\\\\%%\" %f\n"), std::string::npos)
        << entry;
    EXPECT_EQ(entry.find("Actions="), std::string::npos);
    EXPECT_NE(platform::MimePackageText(type).find("<comment>Qel &amp; File</comment>"),
              std::string::npos);
}

// Paths of 30 characters or fewer are unchanged. Longer ones replace their leading folders with
// "/...", keeping as many trailing parts as fit. For example, "/.../a-very-long-folder-name/v.qel"
// would be 34 characters, so only "/.../v.qel" is shown. A name too long even alone is shown bare.
// In menu text, "&" is doubled so it shows literally after the "&1 " mnemonic.
TEST(RecentFileNames, ShortenedToThirtyCharacters) {
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"/data/scan.qel", "/data/scan.qel"},
        {"/home/user/data/scans/long/volume.qel", "/.../scans/long/volume.qel"},
        {"/home/user/a-very-long-folder-name/v.qel", "/.../v.qel"},
        {"/home/user/an-extremely-long-volume-file-name.qel",
         "an-extremely-long-volume-file-name.qel"},
    };
    for (const auto& c : cases) {
        const std::string shown = AbbreviatePath(c.path, 30);
        EXPECT_EQ(shown, c.shown);
    }
    CRecentFileList list("Recent File List", 16);
    list.Add("/tmp/R&D.qel");
    EXPECT_EQ(list.MenuTexts().front(), "&1 /tmp/R&&D.qel");
}
