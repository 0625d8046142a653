/*
 * Builds once, on first call, a static table of six dialog templates and hands it to the dialog
 * layer. Each template gives a dialog id, title, width and height, then its controls in order: id,
 * kind, text, four layout numbers and style flags.
 */
#include "resources/DialogTemplates.h"

#include "platform/Dialog.h"
#include "resources/ProgramResources.h"
#include "resources/Resource.h"

using platform::ControlKind;
using platform::DialogTemplate;

// Returns a reference to a function-local static, so the table stays valid until the program ends
// and every call sees the same object.
const std::vector<DialogTemplate>& ProgramDialogTemplates() {
    // The four layout numbers read as x, y, width and height. In the about box, OK starts at 148
    // and is 50 wide, so it ends at 198, inside the dialog's width of 205. In the slice dialog the
    // X edit spans 7 to 44 and its spin control starts at 46. Labels that nothing addresses use id
    // -1. A null text leaves the control without a caption. In each radio set only the first
    // button carries kStyleGroup, and every button in the set has kStyleNoTabStop. The edits and
    // spin controls carry the ids that the dialogs' code reads.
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
        {IDD_SLICE,
         "Slice",
         128,
         135,
         {
             {IDOK, ControlKind::DefPushButton, "OK", 71, 7, 37, 14, 0},
             {IDCANCEL, ControlKind::PushButton, "Cancel", 71, 25, 37, 14, 0},
             {IDC_SLICE_Z, ControlKind::Edit, nullptr, 7, 80, 37, 14, platform::kStyleNumber},
             {IDC_SLICE_Z_SPIN, ControlKind::UpDown, nullptr, 46, 74, 12, 29,
              platform::kStyleSetBuddyInt | platform::kStyleArrowKeys},
             {IDC_SLICE_X, ControlKind::Edit, nullptr, 7, 16, 37, 14, platform::kStyleNumber},
             {IDC_SLICE_X_SPIN, ControlKind::UpDown, nullptr, 46, 7, 11, 29,
              platform::kStyleSetBuddyInt | platform::kStyleArrowKeys},
             {IDC_SLICE_Y, ControlKind::Edit, nullptr, 7, 48, 37, 14, platform::kStyleNumber},
             {IDC_SLICE_Y_SPIN, ControlKind::UpDown, nullptr, 46, 40, 12, 29,
              platform::kStyleSetBuddyInt | platform::kStyleArrowKeys},
             {-1, ControlKind::Static, "X", 22, 7, 8, 8, 0},
             {-1, ControlKind::Static, "Y", 22, 40, 8, 8, 0},
             {-1, ControlKind::Static, "Z", 22, 72, 8, 8, 0},
             {IDC_SLICE_XY, ControlKind::RadioButton, "XY", 7, 118, 25, 10,
              platform::kStyleGroup | platform::kStyleNoTabStop},
             {IDC_SLICE_XZ, ControlKind::RadioButton, "XZ", 46, 118, 25, 10,
              platform::kStyleNoTabStop},
             {IDC_SLICE_YZ, ControlKind::RadioButton, "YZ", 83, 118, 25, 10,
              platform::kStyleNoTabStop},
             {IDC_TAG_SPIN, ControlKind::UpDown, nullptr, 98, 73, 10, 29,
              platform::kStyleSetBuddyInt | platform::kStyleArrowKeys},
             {IDC_TAG_NUMBER, ControlKind::Static, "Static", 69, 82, 24, 12, platform::kStyleRight},
             {-1, ControlKind::Static, "Tag", 77, 70, 14, 12, 0},
         }},
        {IDD_ZOOM,
         "Zoom",
         88,
         82,
         {
             {IDOK, ControlKind::DefPushButton, "OK", 44, 8, 36, 14, 0},
             {IDCANCEL, ControlKind::PushButton, "Cancel", 45, 30, 35, 14, 0},
             {IDC_ZOOM_100, ControlKind::RadioButton, "100 %", 7, 7, 35, 10,
              platform::kStyleGroup | platform::kStyleNoTabStop},
             {IDC_ZOOM_200, ControlKind::RadioButton, "200 %", 7, 20, 35, 10,
              platform::kStyleNoTabStop},
             {IDC_ZOOM_300, ControlKind::RadioButton, "300 %", 7, 35, 35, 10,
              platform::kStyleNoTabStop},
             {IDC_ZOOM_400, ControlKind::RadioButton, "400 %", 7, 50, 35, 10,
              platform::kStyleNoTabStop},
             {IDC_ZOOM_500, ControlKind::RadioButton, "500 %", 7, 66, 35, 10,
              platform::kStyleNoTabStop},
         }},
        {IDD_CONTRAST,
         "Contrast/Brightness",
         189,
         120,
         {
             {IDOK, ControlKind::DefPushButton, "OK", 132, 81, 50, 14, 0},
             {IDCANCEL, ControlKind::PushButton, "Cancel", 132, 99, 50, 14, 0},
             {IDC_CONTRAST_SLIDER, ControlKind::Slider, nullptr, 7, 7, 100, 15,
              platform::kStyleTicks},
             {-1, ControlKind::Static, "Contrast", 41, 24, 27, 8, 0},
             {-1, ControlKind::Static, "Brightness", 38, 72, 34, 8, 0},
             {IDC_RESET, ControlKind::PushButton, "Reset", 132, 7, 50, 14, 0},
             {IDC_COLOUR, ControlKind::PushButton, "Colour", 132, 31, 50, 14, 0},
             {IDC_BRIGHTNESS, ControlKind::Edit, nullptr, 41, 53, 29, 14, platform::kStyleCentre},
             {IDC_BRIGHTNESS_SPIN, ControlKind::UpDown, nullptr, 80, 54, 11, 14,
              platform::kStyleSetBuddyInt | platform::kStyleArrowKeys},
             {IDC_NEGATIVE, ControlKind::CheckBox, "Negative", 32, 92, 45, 10, 0},
         }},
    };
    // The C++ standard makes the initialisation of this static run only once, even with concurrent
    // first calls.
    return templates;
}

void RegisterProgramDialogTemplates() {
    // The whole table is passed on every call; the header says repeating the call is harmless.
    platform::RegisterDialogTemplates(ProgramDialogTemplates());
}
