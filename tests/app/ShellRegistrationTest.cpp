// Desktop registration: what packaging/ ships is what the program writes, and the desktop's
// caches are rebuilt whenever the files change or a cache is missing.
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
