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
        {IDD_CROP,
         "Crop",
         193,
         155,
         {
             {IDC_CROP_MIN_X, ControlKind::Edit, nullptr, 42, 7, 40, 14, 0},
             {IDC_CROP_MAX_X, ControlKind::Edit, nullptr, 133, 7, 41, 14, 0},
             {IDC_CROP_MIN_Y, ControlKind::Edit, nullptr, 42, 28, 40, 14, 0},
             {IDC_CROP_MAX_Y, ControlKind::Edit, nullptr, 133, 28, 41, 14, 0},
             {IDC_CROP_MIN_Z, ControlKind::Edit, nullptr, 42, 49, 40, 14, 0},
             {IDC_CROP_MAX_Z, ControlKind::Edit, nullptr, 133, 49, 41, 14, 0},
             {IDOK, ControlKind::DefPushButton, "OK", 42, 134, 39, 14, 0},
             {IDCANCEL, ControlKind::PushButton, "Cancel", 133, 134, 41, 14, 0},
             {-1, ControlKind::Static, "Min x", 14, 7, 30, 14, 0},
             {-1, ControlKind::Static, "Min y", 14, 28, 30, 14, 0},
             {-1, ControlKind::Static, "Min z", 14, 49, 30, 14, 0},
             {-1, ControlKind::Static, "Max x", 96, 7, 30, 14, 0},
             {-1, ControlKind::Static, "Max y", 96, 28, 30, 14, 0},
             {-1, ControlKind::Static, "Max z", 96, 49, 30, 14, 0},
             {IDC_CROP_XYZ, ControlKind::RadioButton, "  XYZ", 26, 78, 32, 10, platform::kStyleGroup},
             {IDC_CROP_XZY, ControlKind::RadioButton, "  XZY", 26, 97, 32, 10, 0},
             {IDC_CROP_ZYX, ControlKind::RadioButton, "  ZYX", 26, 115, 32, 10, 0},
         }},
    };
    return templates;
}

void RegisterProgramDialogTemplates() {
    platform::RegisterDialogTemplates(ProgramDialogTemplates());
}
