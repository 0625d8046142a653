// Runs the GUI tests inside a QApplication, offscreen unless a display is given.
#include "resources/ProgramResources.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QUARVEL_SAMPLE", QUARVEL_SAMPLE_TOOL, 0);
    QApplication app(argc, argv);
    RegisterProgramResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
