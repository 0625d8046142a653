// The program's resources: string table, menu, accelerators, tool bar and icons, registered
// with the framework at start-up.
#pragma once

#include "platform/ResourceTables.h"

#include <map>

const std::map<UINT, const char*>& ProgramStrings();
const platform::MenuResource& MainMenu();
const std::vector<platform::AccelEntry>& MainAccelerators();
const platform::ToolBarResource& MainToolBar();
// Icons 128 and 129: 32 x 32 and 16 x 16 each.
const platform::IconResource& ProgramIcon();
const platform::IconResource& DocumentIcon();

// Who makes and runs the program: the texts of the start-up notice and the about box.
struct ContactTexts {
    const char* developer;
    const char* email;
    const char* web;
    const char* organisation;
};
const ContactTexts& Contacts();

// Registers every resource of the program, dialog templates included; safe to call again.
void RegisterProgramResources();
