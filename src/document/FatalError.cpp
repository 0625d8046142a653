/*
 * Reports the error in a box and ends the process with status 1 without returning, so callers need
 * no recovery path.
 */
#include "document/FatalError.h"

#include "platform/MessageBox.h"

#include <cstdlib>

void ShowFatalError(const std::string& text) {
    platform::MessageBox(nullptr, text, "Error", platform::Icon::Stop);
    std::exit(1);
}
