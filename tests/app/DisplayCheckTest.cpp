// The real program started where it has no X display to use: it says so in its own words and
// ends with status 1, or, on another platform, leaves the display to Qt.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Start {
    std::vector<std::pair<QString, QString>> environment;
    QStringList arguments;
    const char* named; // what the message names, or null when no message is to be given
};

QProcessEnvironment WithoutDisplays() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(name);
    return environment;
}

} // namespace

TEST(DisplayCheck, WithoutAReachableXDisplaySaysWhichAndEndsWithStatusOne) {
    // No X server listens on display 4242 or 4243 here.
    const Start starts[] = {
        {{}, {}, "no X display is set"},
        {{{"DISPLAY", ""}}, {}, "no X display is set"},
        {{{"DISPLAY", ":4242"}}, {}, "\":4242\""},
        {{{"DISPLAY", ":4242"}, {"QT_QPA_PLATFORM", "xcb"}}, {}, "\":4242\""},
        {{{"DISPLAY", ":4242"}, {"QT_QPA_PLATFORM", "offscreen"}},
         {"-platform", "xcb"},
         "\":4242\""},
        {{{"DISPLAY", ":4242"}}, {"-display", ":4243"}, "\":4243\""},
        {{{"DISPLAY", ":4242"}}, {"--display", ":4243", "vol.qel"}, "\":4243\""},
        // Other platforms, or a list that holds one, are Qt's: /dde ends without a window.
        {{{"QT_QPA_PLATFORM", "offscreen"}}, {"/dde"}, nullptr},
        {{{"QT_QPA_PLATFORM", "xcb;offscreen"}}, {"/dde"}, nullptr},
        {{{"DISPLAY", ":4242"}}, {"-platform", "offscreen", "/dde"}, nullptr},
    };
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("../quarvel");
    for (const Start& start : starts) {
        QProcessEnvironment environment = WithoutDisplays();
        for (const auto& [name, value] : start.environment)
            environment.insert(name, value);
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(program, start.arguments);
        const std::string context =
            start.arguments.join(' ').toStdString() + " with " +
            environment.toStringList().filter("DISPLAY=").join(' ').toStdString();
        ASSERT_TRUE(run.waitForFinished(60000)) << context;
        const std::string errors = run.readAllStandardError().toStdString();
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << context;
        if (!start.named) {
            EXPECT_EQ(run.exitCode(), 0) << context << errors;
            EXPECT_EQ(errors.find("quarvel:"), std::string::npos) << context << errors;
            continue;
        }
        EXPECT_EQ(run.exitCode(), 1) << context;
        EXPECT_NE(errors.find(start.named), std::string::npos) << context << errors;
        EXPECT_NE(errors.find("it needs a graphical desktop session"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("platform plugin"), std::string::npos) << context << errors;
        EXPECT_TRUE(run.readAllStandardOutput().isEmpty()) << context;
    }
}
