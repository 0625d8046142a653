#include "resources/DialogTemplates.h"

#include "platform/Dialog.h"
#include "resources/ProgramResources.h"
#include "resources/Resource.h"

using platform::ControlKind;
using platform::DialogTemplate;

const std::vector<DialogTemplate>& ProgramDialogTemplates() {
    static const std::vector<DialogTemplate> templates = {
        {IDD_ABOUTBOX,
         "About Quarvel",
         205,
         87,
         {
             // The program's icon is put in at run time.
             {-1, ControlKind::Static, nullptr, 11, 17, 21, 20, 0},
             {-1, ControlKind::Static, "Quarvel Version 1.11", 40, 7, 83, 8, platform::kStyleGroup},
             {IDOK, ControlKind::DefPushButton, "OK", 148, 22, 50, 14, platform::kStyleGroup},
             {-1, ControlKind::Static, Contacts().developer, 40, 37, 60, 9, 0},
             {-1, ControlKind::Static, Contacts().organisation, 40, 51, 114, 14, 0},
         }},
        {IDD_SCALE,
         "Scale and Offset",
         127,
         122,
         {
             {IDOK, ControlKind::DefPushButton, "OK", 7, 76, 50, 14, 0},
             {IDCANCEL, ControlKind::PushButton, "Cancel", 60, 76, 50, 14, 0},
             {IDC_SCALE, ControlKind::Edit, nullptr, 60, 19, 54, 16, 0},
             {-1, ControlKind::Static, "Scale", 25, 19, 19, 8, 0},
             {-1, ControlKind::Static, "Offset", 25, 48, 22, 8, 0},
             {IDC_OFFSET, ControlKind::Edit, nullptr, 60, 48, 54, 15, 0},
         }},
        {IDD_RVK_BLOCK,
         "rvk BLock Select",
         81,
         114,
         {
             {IDOK, ControlKind::DefPushButton, "OK", 7, 73, 50, 14, 0},
             {IDCANCEL, ControlKind::PushButton, "Cancel", 7, 92, 50, 14, 0},
             {IDC_REPEAT, ControlKind::Edit, nullptr, 7, 15, 40, 14, 0},
             {IDC_BLOCK, ControlKind::Edit, nullptr, 7, 47, 40, 14, 0},
             {-1, ControlKind::Static, "Rep", 16, 7, 14, 8, 0},
             {-1, ControlKind::Static, "Block", 16, 39, 17, 8, 0},
         }},
    };
    return templates;
}

void RegisterProgramDialogTemplates() {
    platform::RegisterDialogTemplates(ProgramDialogTemplates());
}
