// The real program started as a user starts it, on an X server of its own.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(AppSmoke, WindowMapsAndDrawsUnderXvfb) {
    for (const char* tool : {"Xvfb", "xauth", "xdotool", "import"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    // The tests lie in the build's tests folder; the program in the build folder.
    const QString build = QDir(QCoreApplication::applicationDirPath()).filePath("..");
    const QString script =
        QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath("../../scripts/screenshot.sh");
    QTemporaryDir out;
    const QString picture = out.filePath("window.png");
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("BUILD_DIR", build);
    run.setProcessEnvironment(environment);
    run.start("sh", {script, picture});
    ASSERT_TRUE(run.waitForFinished(90000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 300);
    EXPECT_GT(image.height(), 200);
}
