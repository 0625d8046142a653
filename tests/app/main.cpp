// Runs the GUI tests inside an offscreen QApplication, whatever display or platform the caller
// has: test discovery runs this outside the tests' environment. The tests that need an X server
// start their own. The run has a home of its own (see TestHome.h).
#include "TestHome.h"
#include "resources/ProgramResources.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QUARVEL_SAMPLE", QUARVEL_SAMPLE_TOOL, 0);
    const TestHome home;
    if (!home.IsValid()) {
        std::fprintf(stderr, "cannot make the tests' home in %s\n",
                     QDir::tempPath().toLocal8Bit().constData());
        return 1;
    }
    QApplication app(argc, argv);
    RegisterProgramResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
