// Writing a crop of a volume held in memory as a new Qel file, each run in a fresh process,
// against `cp` of a file of the same bytes followed by a flush of the copy (`sync FILE`). The
// crop is the whole volume, in the volume's order and turned a quarter about y (the gathered
// order). Times are min / median / max over the runs.
//
//   CropBench [--size X Y Z] [--runs N] [FOLDER]
#include "BenchSpread.h"

#include "core/CropWriter.h"
#include "core/ReplacingFile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double Seconds(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class FileSink : public ByteSink {
public:
    explicit FileSink(ReplacingFile& file) : m_file(file) {}
    void Write(const void* bytes, std::size_t count) override { m_file.Write(bytes, count); }

private:
    ReplacingFile& m_file;
};

struct Volume {
    ScanHeader header;
    std::vector<unsigned char> voxels;
    std::vector<const unsigned char*> rows;
    std::vector<const unsigned char* const*> slices;

    Volume(int x, int y, int z) : voxels(std::size_t(x) * y * z) {
        header.xSize = static_cast<int16_t>(x);
        header.ySize = static_cast<int16_t>(y);
        header.zSize = static_cast<int16_t>(z);
        for (std::size_t i = 0; i < voxels.size(); ++i)
            voxels[i] = static_cast<unsigned char>(i * 2654435761u >> 24);
        for (std::size_t r = 0; r < std::size_t(y) * z; ++r)
            rows.push_back(voxels.data() + r * x);
        for (int k = 0; k < z; ++k)
            slices.push_back(rows.data() + std::size_t(k) * y);
    }
};

// The seconds of one export in a fresh process, or a negative number when it failed.
double Export(const Volume& v, AxisOrder order, const std::string& path) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const auto start = std::chrono::steady_clock::now();
        ReplacingFile file(path);
        FileSink sink(file);
        const CropBox box{0, v.header.xSize - 1, 0, v.header.ySize - 1, 0, v.header.zSize - 1};
        const bool written = WriteCrop(v.header, v.slices.data(), box, order, sink);
        const double seconds = written && file.Commit() == 0 ? Seconds(start) : -1;
        ::_exit(::write(pipe[1], &seconds, sizeof seconds) == sizeof seconds ? 0 : 1);
    }
    ::close(pipe[1]);
    double seconds = -1;
    if (::read(pipe[0], &seconds, sizeof seconds) != sizeof seconds)
        seconds = -1;
    ::close(pipe[0]);
    ::waitpid(child, nullptr, 0);
    return seconds;
}

double Copy(const std::string& from, const std::string& to) {
    const auto start = std::chrono::steady_clock::now();
    const std::string command = "cp '" + from + "' '" + to + "' && sync '" + to + "'";
    return std::system(command.c_str()) == 0 ? Seconds(start) : -1;
}

void Report(const char* what, const std::vector<double>& seconds) {
    const Spread s = SpreadOf(seconds);
    std::printf("%-26s min %.3f s  median %.3f s  max %.3f s\n", what, s.min, s.median, s.max);
}

} // namespace

int main(int argc, char** argv) {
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
    const Volume volume(x, y, z);
    const std::string crop = folder + "/quarvel-crop-bench.qel";
    const std::string source = folder + "/quarvel-crop-bench-source.qel";
    const std::string copy = folder + "/quarvel-crop-bench-copy.qel";
    if (Export(volume, AxisOrder::XYZ, source) < 0) {
        std::fprintf(stderr, "cannot write %s\n", source.c_str());
        return 1;
    }
    std::printf("%d x %d x %d voxels, %d runs each, in %s\n", x, y, z, runs, folder.c_str());
    std::vector<double> xyz, zyx, cp;
    for (int run = 0; run < runs; ++run) {
        ::unlink(copy.c_str());
        cp.push_back(Copy(source, copy));
        ::unlink(crop.c_str());
        xyz.push_back(Export(volume, AxisOrder::XYZ, crop));
        ::unlink(crop.c_str());
        zyx.push_back(Export(volume, AxisOrder::ZYX, crop));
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
