// File names through the shell: the full path at open, and names shown by the file system's
// encoding whatever bytes they hold.
#include "ShellFixture.h"

#include "core/MetadataText.h"
#include "document/QuarvelDoc.h"
#include "platform/LocalPath.h"
#include "platform/RecentFileList.h"
#include "resources/Resource.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileNames : public ShellFixture {
protected:
    CQuarvelDoc* Doc() const { return static_cast<CQuarvelDoc*>(Frame()->GetActiveDocument()); }
    std::string Recent(int i) const { return (*m_app->m_pRecentFileList)[i]; }
    std::string Title() const { return Frame()->windowTitle().toStdString(); }
    // Drops the file as a desktop sends it: a URL with the name's bytes escaped.
    void Drop(const std::string& path) {
        QMimeData mime;
        mime.setUrls({QUrl::fromEncoded("file://" +
                                        QByteArray::fromStdString(path).toPercentEncoding("/"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(Frame(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Frame(), &drop);
    }
};

// Runs in the folder and comes back.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : m_back(QDir::currentPath()) {
        QDir::setCurrent(QString::fromStdString(folder));
    }
    ~InFolder() { QDir::setCurrent(m_back); }

private:
    QString m_back;
};

// Removes a file whose name the test folder cannot remove itself (it is not text).
struct RemovedAtEnd {
    ~RemovedAtEnd() { ::unlink(path.c_str()); }
    std::string path;
};

const char kUtf8Name[] = "b\xC3\xA9"
                         "b\xC3\xA9_\xC2\xB5.qel"; // bébé_µ.qel
const char kLatin1Name[] = "caf\xE9.qel";          // not UTF-8

} // namespace

TEST_F(FileNames, ARelativePathBecomesTheFullPathEverywhere) {
    const std::string full = Volume("one.qel");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_files.Path("sub"))));
    const InFolder here(m_files.Path("sub"));
    ASSERT_TRUE(Start({"./../one.qel"}));
    EXPECT_EQ(Doc()->m_filePath, full);
    EXPECT_EQ(Doc()->m_fileName, "one.qel");
    EXPECT_EQ(Doc()->GetPathName(), full);
    EXPECT_EQ(Title(), "one.qel - Quarvel");
    EXPECT_EQ(Recent(0), full);
}

TEST_F(FileNames, AUtf8NameShowsUnchanged) {
    const std::string path = Volume(kUtf8Name);
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(Title(), std::string(kUtf8Name) + " - Quarvel");
    ASSERT_TRUE(Frame()->SendCommand(ID_COPY_METADATA));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
        QString::fromUtf8("Name:           ") + QString::fromUtf8(kUtf8Name) + "\r\n"));
    Boxes().clear();
    const std::string absent = m_files.Path("absent\xC3\xA9.qel");
    EXPECT_FALSE(m_app->OpenDocumentFile(absent));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, absent + " was not found.");
}

// A name made by a Latin-1 tool opens from the command line, a drop and the recent list after
// a restart; the window shows a replacement character for the byte that has none.
TEST_F(FileNames, ANameThatIsNotTextKeepsItsBytes) {
    const RemovedAtEnd volume{Volume(kLatin1Name)};
    const std::string& path = volume.path;
    const std::string other = Volume("other.qel");
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(Doc()->m_filePath, path);
    EXPECT_EQ(Title(), "caf\xEF\xBF\xBD.qel - Quarvel");
    ASSERT_TRUE(m_app->OpenDocumentFile(other));
    Drop(path);
    EXPECT_EQ(Doc()->m_filePath, path);
    ASSERT_TRUE(m_app->OpenDocumentFile(other));
    Stop();
    ASSERT_TRUE(Start());
    ASSERT_EQ(m_app->m_pRecentFileList->GetCount(), 2);
    EXPECT_EQ(Recent(1), path);
    EXPECT_TRUE(Frame()->SendCommand(ID_FILE_MRU_FILE1 + 1));
    EXPECT_EQ(Doc()->m_filePath, path);
    EXPECT_EQ(Recent(0), path);
    Boxes().clear();
    EXPECT_FALSE(m_app->OpenDocumentFile(m_files.Path("gone\xE9.qel")));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, m_files.Path("gone\xEF\xBF\xBD.qel") + " was not found.");
}

// The file dialog shows such a name with a replacement character; the chosen entry still
// names the file's own bytes, in a folder's name as in the file's, and a name that exists as
// shown is taken as it is. Where two entries show alike, the choice is refused.
TEST_F(FileNames, TheFileDialogsChoiceKeepsTheBytesOfTheName) {
    const RemovedAtEnd volume{Volume(kLatin1Name)};
    const std::string utf8 = Volume(kUtf8Name);
    const std::string shown = m_files.Path("caf\xEF\xBF\xBD.qel");
    EXPECT_EQ(platform::LocalPath(QString::fromUtf8(shown.c_str())), volume.path);
    EXPECT_EQ(platform::LocalPath(QString::fromUtf8(utf8.c_str())), utf8);
    const std::string typed = m_files.Path("new\xC3\xA9.ttg");
    EXPECT_EQ(platform::LocalPath(QString::fromUtf8(typed.c_str())), typed);

    const std::string folder = m_files.Path("d\xE9");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const RemovedAtEnd inFolder{Volume("d\xE9/in.ttg")};
    const std::string inShown = m_files.Path("d\xEF\xBF\xBD/in.ttg");
    EXPECT_EQ(platform::LocalPath(QString::fromUtf8(inShown.c_str())), inFolder.path);
    const std::string newShown = m_files.Path("d\xEF\xBF\xBD/new\xEF\xBF\xBD.ttg");
    EXPECT_EQ(platform::LocalPath(QString::fromUtf8(newShown.c_str())),
              folder + "/new\xEF\xBF\xBD.ttg");

    const RemovedAtEnd twin{Volume("caf\xE8.qel")};
    EXPECT_EQ(platform::LocalPath(QString::fromUtf8(shown.c_str())), std::nullopt);
    ::unlink(inFolder.path.c_str());
    ::rmdir(folder.c_str());
}

// A ".." after a link goes up from the link's target, as the kernel, the shell and every
// other program go: the window shows, and the exports describe, the file the kernel opens.
TEST_F(FileNames, ADotDotAfterALinkNamesTheFileTheKernelOpens) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_files.Path("real/sub"))));
    ASSERT_EQ(::symlink("real/sub", m_files.Path("L").c_str()), 0);
    const std::string kernels = m_files.Write("real/v.qel", QelBytes(SmallHeader(3, 4, 5)));
    Volume("v.qel", 7);
    const InFolder here(m_files.Path(""));
    ASSERT_TRUE(Start({"L/../v.qel"}));
    EXPECT_EQ(Doc()->m_filePath, kernels);
    EXPECT_EQ(Doc()->m_header.zSize, 5);
    EXPECT_EQ(Title(), "v.qel - Quarvel");
    EXPECT_EQ(Recent(0), kernels);
    ASSERT_TRUE(Frame()->SendCommand(ID_EXPORT_IMAGEJ));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(m_files.Path("real/v.ijm"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(m_files.Path("v.ijm"))));
}
