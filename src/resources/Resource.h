// Resource identifiers: the framework's standard ones, then the program's dialog templates,
// controls, commands, strings and icons.
#pragma once

#include "platform/AfxRes.h"

// Menu, accelerators, tool bar, icon and template string of the main frame.
constexpr unsigned IDR_MAINFRAME = 128;
// The icon of the registered file type.
constexpr unsigned IDR_DOCTYPE = 129;

// Dialog templates.
constexpr int IDD_ABOUTBOX = 100;
// The dialog classes pass these to the CDialog constructor, as CAboutDlg does with IDD_ABOUTBOX
// and CContrastDialog with IDD_CONTRAST; the numbers are not contiguous.
constexpr int IDD_SLICE = 130;
constexpr int IDD_ZOOM = 131;
constexpr int IDD_CONTRAST = 132;
constexpr int IDD_CROP = 135;
constexpr int IDD_SCALE = 138;
constexpr int IDD_RVK_BLOCK = 140;

// Controls of the scale-and-offset and block-select dialogs.
constexpr int IDC_SCALE = 1027;
constexpr int IDC_OFFSET = 1034;
// IDC_REPEAT has the value 1027, the same as IDC_SCALE and IDC_BRIGHTNESS, so which control the
// number finds depends on the template it is looked up in.
constexpr int IDC_REPEAT = 1027;
constexpr int IDC_BLOCK = 1035;

// Controls of the crop dialog.
constexpr int IDC_CROP_MIN_X = 1019;
constexpr int IDC_CROP_MIN_Y = 1020;
constexpr int IDC_CROP_MIN_Z = 1021;
constexpr int IDC_CROP_MAX_X = 1022;
constexpr int IDC_CROP_MAX_Y = 1023;
constexpr int IDC_CROP_MAX_Z = 1024;
constexpr int IDC_CROP_XYZ = 1029;
constexpr int IDC_CROP_XZY = 1030;
constexpr int IDC_CROP_ZYX = 1031;
// Controls of the slice, zoom and contrast dialogs.
constexpr int IDC_SLICE_Z = 1003;
// Edits and spins go in the order z, x, y, each spin being its edit's id plus 4: 1003 pairs with
// 1007, 1004 with 1008.
constexpr int IDC_SLICE_X = 1004;
constexpr int IDC_SLICE_Y = 1005;
constexpr int IDC_SLICE_Z_SPIN = 1007;
constexpr int IDC_SLICE_X_SPIN = 1008;
constexpr int IDC_SLICE_Y_SPIN = 1009;
constexpr int IDC_SLICE_XY = 1013;
constexpr int IDC_SLICE_XZ = 1014;
constexpr int IDC_SLICE_YZ = 1015;
constexpr int IDC_TAG_SPIN = 1028;
constexpr int IDC_TAG_NUMBER = 1033;
// The zoom buttons are consecutive, so 1008 + k is the button for (k + 1) x 100; 1008 and 1009 are
// also the x and y slice spins.
constexpr int IDC_ZOOM_100 = 1008;
constexpr int IDC_ZOOM_200 = 1009;
constexpr int IDC_ZOOM_300 = 1010;
constexpr int IDC_ZOOM_400 = 1011;
constexpr int IDC_ZOOM_500 = 1012;
// ContrastDialog.cpp dispatches clicks from IDC_RESET, IDC_COLOUR and IDC_NEGATIVE and
// notifications from this slider, which shares 1014 with IDC_SLICE_XZ.
constexpr int IDC_CONTRAST_SLIDER = 1014;
constexpr int IDC_RESET = 1016;
constexpr int IDC_COLOUR = 1018;
constexpr int IDC_BRIGHTNESS = 1027;
constexpr int IDC_BRIGHTNESS_SPIN = 1028;
constexpr int IDC_NEGATIVE = 1036;

// The program's commands.
constexpr unsigned ID_VIEW_CONTRAST = 133;
constexpr unsigned ID_VIEW_SLICE = 32771;
constexpr unsigned ID_VIEW_ZOOM = 32772;
constexpr unsigned ID_HEADER_INFORMATION = 32773;
constexpr unsigned ID_VIEW_SLICE_BARS = 32774;
constexpr unsigned ID_VIEW_ORIGIN_BARS = 32775;
constexpr unsigned ID_TOOL_SLICE_BARS = 32777;
constexpr unsigned ID_TOOL_ORIGIN = 32778;
constexpr unsigned ID_SLICE_UP = 32781;
constexpr unsigned ID_SLICE_DOWN = 32782;
constexpr unsigned ID_PLANE_XY = 32784;
constexpr unsigned ID_PLANE_XZ = 32786;
constexpr unsigned ID_PLANE_YZ = 32790;
constexpr unsigned ID_TOOL_ZOOM = 32791;
constexpr unsigned ID_TOOL_SLICE = 32792;
constexpr unsigned ID_EXPORT_BITMAPS = 32793;
constexpr unsigned ID_TOOL_CONTRAST = 32794;
constexpr unsigned ID_VOXEL_AVERAGE = 32798;
constexpr unsigned ID_EXPORT_CROP = 32799;
constexpr unsigned ID_EXPORT_DRISHTI = 32800;
constexpr unsigned ID_TAG_LOAD = 32801;
constexpr unsigned ID_TAG_SAVE = 32802;
constexpr unsigned ID_TAG_CLEAR = 32803;
constexpr unsigned ID_TAG_ENABLE = 32805;
constexpr unsigned ID_TAG_DISABLE = 32806;
// Radii 1 to 10 take 32807 to 32816 in order, but 20, 30 and 15 follow at 32819, 32821 and 32822,
// so a radius cannot be worked out from its id.
constexpr unsigned ID_RADIUS_1 = 32807;
constexpr unsigned ID_RADIUS_2 = 32808;
constexpr unsigned ID_RADIUS_3 = 32809;
constexpr unsigned ID_RADIUS_4 = 32810;
constexpr unsigned ID_RADIUS_5 = 32811;
constexpr unsigned ID_RADIUS_6 = 32812;
constexpr unsigned ID_RADIUS_7 = 32813;
constexpr unsigned ID_RADIUS_8 = 32814;
constexpr unsigned ID_RADIUS_9 = 32815;
constexpr unsigned ID_RADIUS_10 = 32816;
constexpr unsigned ID_TOGGLE_TAG_ENABLE = 32818;
constexpr unsigned ID_RADIUS_20 = 32819;
constexpr unsigned ID_RADIUS_30 = 32821;
constexpr unsigned ID_RADIUS_15 = 32822;
constexpr unsigned ID_EXPORT_IMAGEJ = 32823;
constexpr unsigned ID_COPY_METADATA = 32824;
constexpr unsigned ID_TAG_SPHERE = 32825;
constexpr unsigned ID_SCALE_OFFSET = 32828;

// Status-bar panes: the prototype strings of the read-outs.
constexpr unsigned ID_INDICATOR_MEAN = 129;
// MainFrm.cpp orders the panes voxel, value, distance, angles, mean, not in the order of these
// numbers.
constexpr unsigned ID_INDICATOR_VALUE = 59143;
constexpr unsigned ID_INDICATOR_DISTANCE = 59144;
constexpr unsigned ID_INDICATOR_ANGLES = 59145;
constexpr unsigned ID_INDICATOR_VOXEL = 59146;

// Strings of the framework's print preview.
constexpr unsigned AFX_IDS_PREVIEW_CLOSE = 61445;
