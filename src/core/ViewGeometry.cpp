/*
 * Layout arithmetic for the slice view, widened to 64 bits wherever a product or an absolute value
 * could overflow int.
 */
#include "core/ViewGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

int AutomaticZoom(int sizeX, int sizeY) {
    int zoom = 1;
    // For 100 x 200: zooms 1, 2 and 3 leave 100 x zoom at or below 350, and zoom 4 gives 400 and
    // 800, so the result is 4.
    while ((int64_t{zoom} * sizeX <= 350 || int64_t{zoom} * sizeY <= 350) && zoom < 6)
        ++zoom;
    return zoom;
}

int SliceCircleRadius(int radius, int distance) {
    // The absolute value is taken in 64 bits, so a distance of INT_MIN does not overflow.
    const int64_t e = std::llabs(int64_t{distance});
    if (e > radius)
        return -1;
    const int64_t squared = int64_t{radius} * radius - e * e;
    // Radius 5 at distance 3 gives sqrt(16) = 4; at distance 2 it gives sqrt(21), about 4.58,
    // which rounds to 5.
    return static_cast<int>(std::sqrt(static_cast<double>(squared)) + 0.5);
}

bool TagBounds(const TagPoint* tags, int count, VolumeSize size, CropBounds& bounds) {
    if (count <= 0)
        return false;
    // The inverted start means the first tag sets every bound. Tags outside the volume push the
    // bounds outside it: a tag with x = -3 gives xMin -3.
    CropBounds b = {size.x - 1, 0, size.y - 1, 0, size.z - 1, 0};
    for (int i = 0; i < count; ++i) {
        const TagPoint& t = tags[i];
        b.xMin = std::min<int32_t>(b.xMin, t.x);
        b.xMax = std::max<int32_t>(b.xMax, t.x);
        b.yMin = std::min<int32_t>(b.yMin, t.y);
        b.yMax = std::max<int32_t>(b.yMax, t.y);
        b.zMin = std::min<int32_t>(b.zMin, t.z);
        b.zMax = std::max<int32_t>(b.zMax, t.z);
    }
    bounds = b;
    return true;
}
