/*
 * Builds the read-out for one voxel: distance and angles come from its unclamped offset to the
 * origin, while the value (one voxel or Mean27) and the box mean are read at the clamped voxel and
 * passed through Attenuation. PaneTexts then formats the five fields in pane order.
 */
#include "core/Readout.h"
#include "core/CFormat.h"
#include "core/ReadoutBox.h"

#include <limits>

double Attenuation(double grey, float greyScale, float greyOffset) {
    // Grey 100 with scale 10 and offset 1 gives 100.5 / 10 - 1 = 9.05 cm-1.
    return (grey + 0.5) / static_cast<double>(greyScale) - static_cast<double>(greyOffset);
}

Readout ReadOut(Voxel voxel, const ReadoutSettings& settings, const VoxelRows& rows) {
    Readout r{};
    r.voxel = voxel;
    r.mark = settings.average27 ? '^' : ' ';
    const Offset d = OffsetFrom(settings.origin, voxel);
    r.distance = DistanceMm(d, settings.voxelSize);
    r.angles = AnglesOf(d);
    const VolumeSize size = rows.Size();
    // Checked before clamping, since ClampToVolume needs at least one voxel on each axis.
    if (!size.HasVoxels()) {
        r.value = r.boxMean = std::numeric_limits<double>::quiet_NaN();
        return r;
    }
    const Voxel c = ClampToVolume(voxel, size);
    const double grey = settings.average27 ? Mean27(rows, c) : rows.Row(c.y, c.z)[c.x];
    r.value = Attenuation(grey, settings.greyScale, settings.greyOffset);
    r.boxMean =
        Attenuation(BoxMean(rows, c, settings.origin), settings.greyScale, settings.greyOffset);
    return r;
}

std::array<std::string, 5> PaneTexts(const Readout& r) {
    return {FormatC(kVoxelPaneFormat, r.voxel.x, r.voxel.y, r.voxel.z),
            FormatC(kValuePaneFormat, r.mark, r.value),
            FormatC(kDistancePaneFormat, static_cast<double>(r.distance)),
            FormatC(kAnglesPaneFormat, static_cast<double>(r.angles.azimuth),
                    static_cast<double>(r.angles.elevation)),
            FormatC(kMeanPaneFormat, r.boxMean)};
}
