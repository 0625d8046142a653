// The five status-bar read-outs for the voxel under the pointer.
#pragma once

#include "core/ReadoutGeometry.h"
#include "core/ReadoutVolume.h"

#include <array>
#include <string>

// What the view and the scan header hold for the read-outs.
struct ReadoutSettings {
    Voxel origin;
    bool average27;
    float greyScale, greyOffset;
    float voxelSize; // micrometres
};

struct Readout {
    Voxel voxel;    // unclamped, pane 0
    char mark;      // '^' while averaging, else a blank
    double value;   // cm-1 of the (clamped) voxel or its 27-voxel block, pane 1
    float distance; // mm from the origin, pane 2
    Angles angles;  // pane 3
    double boxMean; // cm-1 over the box from the origin to the clamped voxel, pane 4
};

// Attenuation in cm-1 of a grey level or a mean of grey levels, in double precision.
double Attenuation(double grey, float greyScale, float greyOffset);

// Panes 1 and 4 read the voxel limited to the volume; in a volume without voxels they read
// nothing and their values are NaN.
Readout ReadOut(Voxel voxel, const ReadoutSettings& settings, const VoxelRows& rows);

// The pane formats, narrow Windows-1252 text ("\xB0" is the degree sign).
constexpr const char* kVoxelPaneFormat = "%4d, %4d, %4d";
constexpr const char* kValuePaneFormat = "%c%6.2f cm-1";
constexpr const char* kDistancePaneFormat = "%6.3f mm";
constexpr const char* kAnglesPaneFormat = "%7.2f\xB0 %7.2f\xB0";
constexpr const char* kMeanPaneFormat = "~%6.3f cm-1";

// Texts of panes 0 to 4, narrow Windows-1252, numbers in the C locale.
std::array<std::string, 5> PaneTexts(const Readout& readout);
