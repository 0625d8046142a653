// The dialog templates of the program, registered with the dialog layer at start-up.
#pragma once

#include "platform/DialogTemplate.h"

#include <vector>

const std::vector<platform::DialogTemplate>& ProgramDialogTemplates();
// Registers every template; safe to call more than once.
void RegisterProgramDialogTemplates();
