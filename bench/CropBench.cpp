// Writing a crop of a volume held in memory as a new Qel file, against `cp` of a file of the
// same bytes followed by a flush of the copy (`sync FILE`). The crop is the whole volume, in
// the volume's order and turned a quarter about y (the gathered order). Each export runs in a
// freshly started process that holds its volume as the program does (the document's layout, in
// huge pages where the system has them); only the export is timed. Times are min / median /
// max over the runs.
//
//   CropBench [--size X Y Z] [--runs N] [FOLDER]
#include "BenchProcess.h"

#include "core/CropWriter.h"
#include "core/ReplacingFile.h"
#include "document/VolumeAllocation.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class FileSink : public ByteSink {
public:
    explicit FileSink(ReplacingFile& file) : m_file(file) {}
    void Write(const void* bytes, std::size_t count) override { m_file.Write(bytes, count); }

private:
    ReplacingFile& m_file;
};

// The child's part: fills a volume, writes it in the order to the path, prints the seconds
// the export took (negative when it failed).
int ExportChild(int x, int y, int z, AxisOrder order, const std::string& path) {
    ScanHeader h;
    h.xSize = static_cast<int16_t>(x);
    h.ySize = static_cast<int16_t>(y);
    h.zSize = static_cast<int16_t>(z);
    detail::SliceBlocks blocks;
    unsigned char** slices = nullptr;
    unsigned char** rows = nullptr;
    unsigned char*** volume = nullptr;
    AllocateLayout(h, blocks, slices, rows, volume);
    for (std::size_t i = 0; i < blocks.bytes; ++i)
        blocks.base[i] = static_cast<unsigned char>(i * 2654435761u >> 24);
    const auto start = std::chrono::steady_clock::now();
    ReplacingFile file(path);
    FileSink sink(file);
    const CropBox box{0, x - 1, 0, y - 1, 0, z - 1};
    const bool written = WriteCrop(h, volume, box, order, sink);
    const double seconds = written && file.Commit() == 0 ? Seconds(start) : -1;
    ReleaseLayout(blocks, slices, rows, volume);
    std::printf("%.6f\n", seconds);
    return seconds < 0;
}

// The seconds of one export in a fresh process, or a negative number when it failed.
double Export(const char* self, int x, int y, int z, AxisOrder order, const std::string& path) {
    const std::string command = Quoted(self) + " --child " + std::to_string(x) + " " +
                                std::to_string(y) + " " + std::to_string(z) + " " +
                                std::to_string(static_cast<int>(order)) + " " + Quoted(path);
    return ChildSeconds(command);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 7 && std::strcmp(argv[1], "--child") == 0)
        return ExportChild(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                           static_cast<AxisOrder>(std::atoi(argv[5])), argv[6]);
    int x = 1024, y = 1024, z = 1024, runs = 7;
    std::string folder = "/tmp";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 3 < argc) {
            x = std::atoi(argv[++i]);
            y = std::atoi(argv[++i]);
            z = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else {
            folder = argv[i];
        }
    }
    const std::string crop = folder + "/quarvel-crop-bench.qel";
    const std::string source = folder + "/quarvel-crop-bench-source.qel";
    const std::string copy = folder + "/quarvel-crop-bench-copy.qel";
    if (Export(argv[0], x, y, z, AxisOrder::XYZ, source) < 0) {
        std::fprintf(stderr, "cannot write %s\n", source.c_str());
        return 1;
    }
    std::printf("%d x %d x %d voxels, %d runs each, in %s\n", x, y, z, runs, folder.c_str());
    std::vector<double> xyz, zyx, cp;
    for (int run = 0; run < runs; ++run) {
        ::unlink(copy.c_str());
        cp.push_back(CopyAndSync(source, copy));
        ::unlink(crop.c_str());
        xyz.push_back(Export(argv[0], x, y, z, AxisOrder::XYZ, crop));
        ::unlink(crop.c_str());
        zyx.push_back(Export(argv[0], x, y, z, AxisOrder::ZYX, crop));
    }
    for (const char* path : {crop.c_str(), source.c_str(), copy.c_str()})
        ::unlink(path);
    Report("cp + sync", cp);
    Report("crop export, order XYZ", xyz);
    Report("crop export, order ZYX", zyx);
    const double base = SpreadOf(cp).median;
    std::printf("median over cp: XYZ %.2fx, ZYX %.2fx\n", SpreadOf(xyz).median / base,
                SpreadOf(zyx).median / base);
    return 0;
}
