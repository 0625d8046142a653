// The sample generator writes what it is asked for and refuses what it does not know.
#include "TestFiles.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct SampleRun {
    int status;
    QString errors;
    QStringList written;
};

// Runs the generator named by QUARVEL_SAMPLE, with each "PREFIX" replaced by the path of "s" in a
// fresh folder, and waits up to 60 seconds. It lists the files left there by name, and the status
// is -1 unless the process exited normally.
SampleRun RunSample(const QStringList& options) {
    TestFolder folder;
    QProcess sample;
    sample.start(
        QString::fromLocal8Bit(qgetenv("QUARVEL_SAMPLE")),
        QStringList(options).replaceInStrings("PREFIX", QString::fromStdString(folder.Path("s"))));
    sample.waitForFinished(60000);
    const QDir dir(QString::fromStdString(folder.Path("")));
    return {sample.exitStatus() == QProcess::NormalExit ? sample.exitCode() : -1,
            QString::fromLocal8Bit(sample.readAllStandardError()),
            dir.entryList(QDir::Files, QDir::Name)};
}

} // namespace

TEST(SampleTool, RefusesUnknownFlagsAndValuesWithTheUsageAndWritesNothing) {
    // Unknown flags or formats, bad or missing values, a missing or repeated prefix, and rvk
    // options given without rvk output must all exit with 2, print the usage and write no file.
    const QStringList refused[] = {
        {"--only", "foo", "PREFIX"},
        {"--only", "QEL", "PREFIX"},
        {"--bogus", "PREFIX"},
        {"PREFIX", "PREFIX"},
        {},
        {"--size", "10", "x", "5", "PREFIX"},
        {"--size", "10", "0", "5", "PREFIX"},
        {"--size", "40000", "8", "8", "PREFIX"},
        {"--seed", "-1", "PREFIX"},
        {"--seed", "7abc", "PREFIX"},
        {"--projections", "6", "PREFIX"},
        {"--only", "qel", "--header-version", "4", "PREFIX"},
        {"--rvk", "--projections", "0", "PREFIX"},
        {"--rvk", "--blocks", "two", "PREFIX"},
        {"--rvk", "--scan-mode", "40000", "PREFIX"},
        {"--rvk", "--size", "31", "8", "8", "PREFIX"},
        {"--rvk", "--repeats"},
    };
    for (const QStringList& options : refused) {
        SCOPED_TRACE(options.join(' ').toStdString());
        const SampleRun run = RunSample(options);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.errors.contains("usage: quarvel-sample")) << run.errors.toStdString();
        EXPECT_TRUE(run.written.isEmpty()) << run.written.join(' ').toStdString();
    }
}

TEST(SampleTool, WritesTheFilesAsked) {
    // Without --only both s.qel and s.realqel are written; --rvk adds s.rvk, and --only keeps just
    // the format named. The rvk cases are 32 wide, since 31 is refused.
    const struct {
        QStringList options;
        QStringList written;
    } cases[] = {
        {{"--size", "8", "6", "4", "PREFIX"}, {"s.qel", "s.realqel"}},
        {{"--size", "8", "6", "4", "--only", "realqel", "PREFIX"}, {"s.realqel"}},
        {{"--size", "32", "6", "4", "--only", "rvk", "--projections", "2", "PREFIX"}, {"s.rvk"}},
        {{"--size", "32", "6", "4", "--rvk", "--header-version", "4", "PREFIX"},
         {"s.qel", "s.realqel", "s.rvk"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const SampleRun run = RunSample(c.options);
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        EXPECT_EQ(run.written, c.written);
    }
}
