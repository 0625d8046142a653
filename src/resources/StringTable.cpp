/*
 * Builds the program's string table once and hands out the contact texts. MakeStrings fills a map
 * from resource id to text, then adds a prompt for each recent-file command in a loop;
 * ProgramStrings keeps the result in a function-local static built on the first call, and Contacts
 * does the same for the texts StartupNoticeText reads. Every value is a pointer to a string
 * literal, so it stays valid for the whole run.
 */
#include "resources/ProgramResources.h"

#include "platform/ResourceTables.h"
#include "resources/Resource.h"

namespace {
std::map<UINT, const char*> MakeStrings() {
    // Entries are keyed by id and a std::map sorts them, so their order here does not matter; the
    // IDR_MAINFRAME entry holds seven fields split by line feeds, the second one empty.
    std::map<UINT, const char*> strings = {
        // The program's own entries.
        {IDR_MAINFRAME, "Quarvel\n\nQel\nQel Files (*.qel;*.realqel;*.rvk)\n.qel;.realqel;.rvk\n"
                        "Tomography\nQel File"},
        {ID_INDICATOR_MEAN, "~000.000 cm-1"},
        {ID_VIEW_SLICE, "Select slice to view"},
        {ID_VIEW_ZOOM, "Zoom"},
        {ID_HEADER_INFORMATION, "Header Information"},
        {ID_VIEW_ORIGIN_BARS, "View Origin Bars"},
        {ID_TOOL_SLICE_BARS, "View Slice Bars"},
        {ID_TOOL_ORIGIN, "View Origin"},
        {ID_SLICE_UP, "Slice Up"},
        {ID_SLICE_DOWN, "Slice Down"},
        {ID_PLANE_XY, "XY Plane"},
        {ID_PLANE_XZ, "XZ Plane"},
        {ID_PLANE_YZ, "YZ Plane"},
        {ID_TOOL_ZOOM, "Select zoom level"},
        {ID_TOOL_SLICE, "Select slice to view"},
        {ID_TOOL_CONTRAST, "Change contrast and brightness"},
        {ID_VOXEL_AVERAGE, "27 Voxel average"},
        {ID_TOGGLE_TAG_ENABLE, "Toggle tag enable"},
        {ID_COPY_METADATA, "Copy Metadata"},
        {AFX_IDS_APP_TITLE, "Quarvel"},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
        {ID_INDICATOR_VALUE, "^000.00 cm-1"},
        {ID_INDICATOR_DISTANCE, "00.000 mm"},
        {ID_INDICATOR_ANGLES, "-000.00. -000.00."},
        {ID_INDICATOR_VOXEL, "0000, 0000, 0000"},
        // The framework's standard prompts that the program carries.
        {ID_FILE_NEW, "Create a new document\nNew"},
        {ID_FILE_OPEN, "Open an existing document\nOpen"},
        {ID_FILE_SAVE, "Save the active document\nSave"},
        {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
        {ID_FILE_PRINT, "Print the active document\nPrint"},
        {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
        {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
        {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
        {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
        {ID_EDIT_UNDO, "Undo the last action\nUndo"},
        {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
        {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
        {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
        {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
        {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
        {61184, "Change the window size"},
        {61185, "Change the window position"},
        {61186, "Reduce the window to an icon"},
        {61187, "Enlarge the window to full size"},
        {61188, "Switch to the next document window"},
        {61189, "Switch to the previous document window"},
        {61190, "Close the active window and prompts to save the documents"},
        {61202, "Restore the window to normal size"},
        {61203, "Activate Task List"},
        {AFX_IDS_PREVIEW_CLOSE, "Close print preview mode\nCancel Preview"},
    };
    // Assignment through operator[] adds each id from ID_FILE_MRU_FILE1 up to ID_FILE_MRU_FILE16,
    // overwriting any entry with that id made above; the bound matches the 16 recent files
    // QuarvelApp passes to LoadStdProfileSettings.
    for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE16; ++id)
        strings[id] = "Open this document";
    return strings;
}
} // namespace

const std::map<UINT, const char*>& ProgramStrings() {
    // Initialised once, on the first call, even when RegisterProgramResources runs again; every
    // caller gets a reference to the same map.
    static const std::map<UINT, const char*> strings = MakeStrings();
    return strings;
}

// Same once-only static as ProgramStrings; StartupNoticeText reads developer, email and web from
// it.
const ContactTexts& Contacts() {
    static const ContactTexts texts = {
        "Quarvel Team",
        "quarvel-team@dorvik.example",
        "https://dorvik.example/quarvel",
        "Dorvik Micro-CT Facility",
    };
    return texts;
}
