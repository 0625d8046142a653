/*
 * Registers the string table, the main frame's menu, accelerators, tool bar and icon under
 * IDR_MAINFRAME, the document icon under IDR_DOCTYPE, then the dialog templates.
 */
#include "resources/ProgramResources.h"

#include "resources/DialogTemplates.h"
#include "resources/Resource.h"

void RegisterProgramResources() {
    platform::RegisterStrings(ProgramStrings());
    platform::RegisterMenu(IDR_MAINFRAME, MainMenu());
    platform::RegisterAccelerators(IDR_MAINFRAME, MainAccelerators());
    platform::RegisterToolBar(IDR_MAINFRAME, MainToolBar());
    platform::RegisterIcon(IDR_MAINFRAME, ProgramIcon());
    platform::RegisterIcon(IDR_DOCTYPE, DocumentIcon());
    RegisterProgramDialogTemplates();
}
