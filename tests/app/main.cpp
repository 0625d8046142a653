// Runs the GUI tests inside an offscreen QApplication, whatever display or platform the caller
// has: test discovery runs this outside the tests' environment. The tests that need an X server
// start their own.
#include "resources/ProgramResources.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QUARVEL_SAMPLE", QUARVEL_SAMPLE_TOOL, 0);
    QApplication app(argc, argv);
    RegisterProgramResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
