// Resource identifiers: dialog templates, controls, commands, strings and icons.
#pragma once

// Dialog templates.
constexpr int IDD_SCALE = 138;
constexpr int IDD_RVK_BLOCK = 140;

// Controls of the scale-and-offset and block-select dialogs.
constexpr int IDC_SCALE = 1027;
constexpr int IDC_OFFSET = 1034;
constexpr int IDC_REPEAT = 1027;
constexpr int IDC_BLOCK = 1035;
