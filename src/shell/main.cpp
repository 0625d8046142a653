// The program's entry: the one application object and the framework's main routine.
#include "resources/ProgramResources.h"
#include "shell/QuarvelApp.h"

CQuarvelApp theApp;

int main(int argc, char** argv) {
    RegisterProgramResources();
    return AfxWinMain(argc, argv);
}
