// Desktop registration: what packaging/ ships is what the program writes, the desktop's caches
// are rebuilt whenever the files change or a cache is missing, and the removal leaves the home
// as it was before.
#include "ShellFixture.h"

#include "platform/Document.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <map>

namespace {

QString Packaging(const QString& relative) {
    return QFileInfo(QStringLiteral(__FILE__))
        .absoluteDir()
        .filePath("../../packaging/" + relative);
}

QString DataFile(const QString& relative) {
    return QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + '/' + relative;
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The files under a folder, as paths relative to it.
QStringList FilesUnder(const QString& folder) {
    QStringList files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

class ShellRegistration : public ShellFixture {
protected:
    // Cache builders of the test's own come first on the PATH: each logs its run and writes
    // the cache that the real one writes.
    void SetUp() override {
        ShellFixture::SetUp();
        m_path = qgetenv("PATH");
        const std::pair<const char*, const char*> tools[] = {
            {"update-mime-database", "mime.cache"},
            {"update-desktop-database", "mimeinfo.cache"},
        };
        for (const auto& [tool, cache] : tools) {
            QFile script(m_tools.filePath(tool));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(QStringLiteral("#!/bin/sh\necho %1 >> '%2'\n: > \"$1/%3\"\n")
                             .arg(tool, m_tools.filePath("runs"), cache)
                             .toLocal8Bit());
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", m_tools.path().toLocal8Bit() + ':' + m_path);
    }
    void TearDown() override {
        qputenv("PATH", m_path);
        ShellFixture::TearDown();
    }
    // The cache builders run by a start of the program, in order.
    std::string RunsOfAStart() {
        EXPECT_TRUE(Start());
        Stop();
        QFile runs(m_tools.filePath("runs"));
        const QString text = runs.open(QIODevice::ReadOnly) ? runs.readAll() : QString();
        runs.remove();
        return text.split('\n', Qt::SkipEmptyParts).join(' ').toStdString();
    }

    QTemporaryDir m_tools;
    QByteArray m_path;
};

} // namespace

TEST_F(ShellRegistration, CachesAreRebuiltWhenTheFilesChangeOrACacheIsMissing) {
    EXPECT_EQ(RunsOfAStart(), "update-mime-database update-desktop-database");
    EXPECT_EQ(RunsOfAStart(), "");
    const struct {
        const char* removed;
        const char* runs;
    } cases[] = {
        {"mime/mime.cache", "update-mime-database"},
        {"applications/mimeinfo.cache", "update-desktop-database"},
        {"applications/quarvel.desktop", "update-mime-database update-desktop-database"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(QFile::remove(DataFile(c.removed))) << c.removed;
        EXPECT_EQ(RunsOfAStart(), c.runs) << c.removed;
        EXPECT_TRUE(QFile::exists(DataFile(c.removed))) << c.removed;
    }
}

TEST_F(ShellRegistration, TheProgramWritesThePackagedFilesWithItsOwnPath) {
    ASSERT_TRUE(Start());
    const QByteArray program = QCoreApplication::applicationFilePath().toLocal8Bit();
    QByteArray packaged = ReadBytes(Packaging("quarvel.desktop"));
    ASSERT_TRUE(packaged.contains("\nComment="));
    ASSERT_TRUE(packaged.contains("\nExec=quarvel %f\n"));
    ASSERT_TRUE(packaged.contains("\nExec=quarvel /p %f\n"));
    packaged.replace("\nExec=quarvel ", "\nExec=\"" + program + "\" ");
    EXPECT_EQ(ReadBytes(DataFile("applications/quarvel.desktop")), packaged);
    EXPECT_EQ(ReadBytes(DataFile("mime/packages/quarvel-tomography.xml")),
              ReadBytes(Packaging("quarvel-tomography.xml")));

    // The icons that both name, the same pictures.
    const QStringList icons = FilesUnder(DataFile("icons"));
    EXPECT_TRUE(icons.contains("hicolor/32x32/apps/quarvel.png"));
    EXPECT_TRUE(icons.contains("hicolor/32x32/mimetypes/application-x-tomography.png"));
    EXPECT_EQ(FilesUnder(Packaging("icons")), icons);
    for (const QString& icon : icons)
        EXPECT_EQ(QImage(Packaging("icons/" + icon)), QImage(DataFile("icons/" + icon)))
            << icon.toStdString();
}

namespace {

// Every file and folder under the folder (folders with a slash after their name), with each
// file's content.
std::map<std::string, std::string> Contents(const QString& folder) {
    std::map<std::string, std::string> contents;
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const std::string name = QDir(folder).relativeFilePath(path).toStdString();
        if (it.fileInfo().isDir())
            contents[name + '/'] = "";
        else
            contents[name] = ReadBytes(path).toStdString();
    }
    return contents;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

} // namespace

// With the real cache builders, for every file they write.
using ShellRemoval = ShellFixture;

TEST_F(ShellRemoval, LeavesTheHomeAsItWasWithOtherProgramsFilesAndTheirCaches) {
    const std::pair<QString, QString> builders[] = {{"update-mime-database", "mime"},
                                                    {"update-desktop-database", "applications"}};
    for (const auto& [builder, folder] : builders)
        if (QStandardPaths::findExecutable(builder).isEmpty())
            GTEST_SKIP() << builder.toStdString()
                         << " (shared-mime-info, desktop-file-utils) is missing";
    using Files = std::vector<std::pair<const char*, QByteArray>>;
    const Files::value_type type = {
        "mime/packages/other.xml",
        "<?xml version=\"1.0\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-other\"><glob pattern=\"*.other\"/></mime-type>\n"
        "</mime-info>\n"};
    const Files::value_type entry = {"applications/other.desktop",
                                     "[Desktop Entry]\nType=Application\nName=Other\n"
                                     "Exec=other %f\nMimeType=application/x-other;\n"};
    const Files::value_type icon = {"icons/hicolor/16x16/apps/other.png", "png"};
    const struct {
        const char* name;
        Files others;
    } cases[] = {
        {"an empty home", {}},
        {"another type", {type}},
        {"another entry", {entry}},
        {"another type, entry and icon", {type, entry, icon}},
    };
    for (const auto& c : cases) {
        for (const auto& [path, bytes] : c.others)
            WriteFile(DataFile(path), bytes);
        // The other programs' caches, as their installation builds them.
        for (const auto& [builder, folder] : builders)
            if (QFileInfo(DataFile(folder)).isDir())
                QProcess::execute(builder, {DataFile(folder)});
        const auto before = Contents(m_home.path());

        EXPECT_FALSE(Start({"/register"}));
        Stop();
        EXPECT_TRUE(QFile::exists(DataFile("mime/application/x-tomography.xml")));
        EXPECT_FALSE(Start({"-unregister"}));
        Stop();
        EXPECT_EQ(Contents(m_home.path()), before) << c.name;
        QDir(DataFile("")).removeRecursively();
    }
}

TEST(DesktopEntryFile, ValidatesWithoutHints) {
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    ASSERT_FALSE(validate.isEmpty()) << "desktop-file-validate (desktop-file-utils) is missing";
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(validate, {Packaging("quarvel.desktop")});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(run.readAll().toStdString(), "");
}
