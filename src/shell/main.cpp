// The program's entry: the one application object and the framework's main routine.
#include "platform/DisplayCheck.h"
#include "resources/ProgramResources.h"
#include "shell/QuarvelApp.h"

#include <cstdio>

CQuarvelApp theApp;

int main(int argc, char** argv) {
    if (const std::optional<std::string> message = platform::UnusableDisplayMessage(argc, argv)) {
        std::fputs(message->c_str(), stderr);
        return 1;
    }
    RegisterProgramResources();
    return AfxWinMain(argc, argv);
}
