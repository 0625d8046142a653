// Arithmetic of the slice view's layout: automatic zoom, tag circles and the tags' bounds.
#pragma once

#include "core/PlaneCut.h"
#include "core/TagPoint.h"

#include <cstdint>

// The smallest zoom from 1 to 5 at which both zoomed sizes exceed 350 pixels, else 6.
int AutomaticZoom(int sizeX, int sizeY);

// Radius in voxels of the circle in which a sphere of the given radius meets a plane at the
// given distance from its centre, rounded to the nearest integer; -1 when they do not meet.
int SliceCircleRadius(int radius, int distance);

// Inclusive voxel bounds, in the order of the document's crop box.
struct CropBounds {
    int32_t xMin;
    int32_t xMax;
    int32_t yMin;
    int32_t yMax;
    int32_t zMin;
    int32_t zMax;
};

// Folds every tag into bounds that start at size - 1 for the minima and 0 for the maxima.
// With no tag, returns false and leaves the bounds as they were.
bool TagBounds(const TagPoint* tags, int count, VolumeSize size, CropBounds& bounds);
