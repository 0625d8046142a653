// A whole paint of the slice view at zoom 1 with 1000 tags, per plane, and the share of each
// of its steps, while the slice steps as the slice commands step it.
//
//   ViewPaintBench VOLUME.qel
#include "BenchVolume.h"

#include <random>

namespace {

constexpr int kFrames = 64;
constexpr int kTags = 1000;

// Tags spread over the plane and lying within the tag radius of the slices that the frames
// show, so that every one of them is drawn.
void PlaceTags(CQuarvelView& view, int plane, int slice) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> across(-4, 4);
    for (int i = 0; i < kTags; ++i) {
        int c[3] = {static_cast<int>(random() % view.m_nSizeX),
                    static_cast<int>(random() % view.m_nSizeY),
                    static_cast<int>(random() % view.m_nSizeZ)};
        c[plane == PLANE_XY ? 2 : plane == PLANE_XZ ? 1 : 0] = slice + across(random);
        view.m_pTags[i] = {static_cast<int16_t>(c[0]), static_cast<int16_t>(c[1]),
                           static_cast<int16_t>(c[2])};
    }
    view.m_nTags = kTags;
}

// Moves the slice of the current plane as the slice commands do, position and stamp together,
// to a slice next to the centre that differs from the last frame's.
void StepSlice(CQuarvelView& view, int frame, int centre) {
    int& position = view.m_nPlane == PLANE_XY   ? view.m_nPosZ
                    : view.m_nPlane == PLANE_XZ ? view.m_nPosY
                                                : view.m_nPosX;
    position = centre + frame % 3 - 1;
    view.m_nSliceStamp = position;
}

void Run(BenchVolume& bench) {
    BenchView& view = bench.m_view;
    view.m_bOriginBars = TRUE;
    view.m_bTagMode = TRUE;
    std::printf("zoom %d, %d tags (filled), slice bars and origin cross on\n", view.m_nZoom, kTags);
    const char* names[] = {"", "XY", "XZ", "YZ"};
    for (int plane = PLANE_XY; plane <= PLANE_YZ; ++plane) {
        view.m_nPlane = plane;
        bench.Paint();
        const int centre = PlaneSlice(plane, {view.m_nPosX, view.m_nPosY, view.m_nPosZ});
        PlaceTags(view, plane, centre);
        bench.Paint();

        double whole = 0;
        for (int f = 0; f < kFrames; ++f) {
            StepSlice(view, f, centre);
            const double start = Now();
            bench.Paint();
            whole += Now() - start;
        }

        double steps[5] = {};
        QPainter painter(&bench.m_target);
        CDC dc(painter);
        for (int f = 0; f < kFrames; ++f) {
            StepSlice(view, f, centre);
            double t = Now();
            view.FillImage();
            const double cut = Now() - t;
            t = Now();
            view.BuildPalette();
            const double palette = Now() - t;
            t = Now();
            view.DrawImage(&dc);
            const double stretch = Now() - t;
            t = Now();
            view.DrawSliceBars(&dc);
            view.DrawOriginCross(&dc);
            const double bars = Now() - t;
            t = Now();
            view.DrawTags(&dc);
            const double tags = Now() - t;
            const double each[] = {cut, palette, stretch, bars, tags};
            for (int i = 0; i < 5; ++i)
                steps[i] += each[i];
        }
        double sum = 0;
        for (double s : steps)
            sum += s;
        std::printf("%s %d x %d: paint %.3f ms a frame (%.0f frames/s); steps: cut %.0f%%, "
                    "palette %.1f%%, stretch %.0f%%, bars and cross %.1f%%, tags %.0f%%\n",
                    names[plane], view.m_nWidth, view.m_nHeight, whole / kFrames * 1e3,
                    kFrames / whole, 100 * steps[0] / sum, 100 * steps[1] / sum,
                    100 * steps[2] / sum, 100 * steps[3] / sum, 100 * steps[4] / sum);
    }
}

} // namespace

int main(int argc, char** argv) {
    return RunOnVolume(argc, argv, Run);
}
