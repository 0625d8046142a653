// Loading a Qel and a RealQel file from the page cache, against `cat FILE > /dev/null` and a
// minimal loader (one fresh block per slice, one read per slice; for RealQel the float block
// kept and the scalar grey mapping into the 8-bit block). Also the peak resident memory of
// each load, measured in a child process.
//
//   LoadBench [--size X Y Z] [--real-z Z] [--keep] [FOLDER]
#include "BenchFiles.h"

#include "core/GreyMap.h"
#include "document/QuarvelDoc.h"
#include "platform/Dialog.h"
#include "platform/DocTemplate.h"
#include "resources/DialogTemplates.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double Seconds(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Cat(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    const std::string command = "cat '" + path + "' > /dev/null";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "cat failed\n");
    return Seconds(start);
}

// One fresh block per slice, one read per slice.
double MinimalLoad(const std::string& path, int x, int y, int z, bool real) {
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::vector<unsigned char*> slices(z);
    std::vector<float*> reals(real ? z : 0);
    const std::size_t plane = static_cast<std::size_t>(x) * y;
    ::lseek(fd, 512, SEEK_SET);
    for (int k = 0; k < z; ++k) {
        slices[k] = static_cast<unsigned char*>(std::malloc(plane));
        if (real) {
            reals[k] = static_cast<float*>(std::malloc(plane * 4));
            if (::read(fd, reals[k], plane * 4) != static_cast<ssize_t>(plane * 4))
                std::abort();
            for (std::size_t j = 0; j < plane; ++j)
                slices[k][j] = RealToGrey(reals[k][j], 100.0f, 0.0f);
        } else if (::read(fd, slices[k], plane) != static_cast<ssize_t>(plane)) {
            std::abort();
        }
    }
    ::close(fd);
    const double t = Seconds(start);
    for (int k = 0; k < z; ++k) {
        std::free(slices[k]);
        if (real)
            std::free(reals[k]);
    }
    return t;
}

double DocumentLoad(const std::string& path) {
    CQuarvelDoc doc;
    CSingleDocTemplate docTemplate(&doc);
    platform::test::QueueDialogDriver([](CDialog& d) { d.ClickButton(IDOK); });
    const auto start = std::chrono::steady_clock::now();
    if (!docTemplate.OpenDocumentFile(path) || doc.m_bEmpty)
        std::abort();
    return Seconds(start);
}

struct ChildRun {
    double seconds;
    double peakBytes;
};

// Runs this program again with the arguments, in a fresh process with fresh memory: the time
// it prints and its peak resident set.
ChildRun RunChild(const char* self, const std::vector<std::string>& args) {
    int out[2];
    if (::pipe(out) != 0)
        std::abort();
    const pid_t pid = fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        std::vector<char*> argv{const_cast<char*>(self)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(self, argv.data());
        _exit(127);
    }
    ::close(out[1]);
    char text[64] = {};
    const ssize_t n = ::read(out[0], text, sizeof text - 1);
    ::close(out[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    return {std::atof(text), usage.ru_maxrss * 1024.0};
}

template <typename F> ChildRun Best(int runs, F&& f) {
    ChildRun best{1e30, 0};
    for (int i = 0; i < runs; ++i) {
        const ChildRun r = f();
        if (r.seconds < best.seconds)
            best = r;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    RegisterProgramDialogTemplates();
    platform::test::InterceptDialogs(true);
    if (argc >= 2 && std::string(argv[1]) == "--baseline") {
        std::printf("0\n");
        return 0;
    }
    if (argc >= 3 && std::string(argv[1]) == "--load") {
        std::printf("%.6f\n", DocumentLoad(argv[2]));
        return 0;
    }
    if (argc >= 7 && std::string(argv[1]) == "--minimal") {
        std::printf("%.6f\n", MinimalLoad(argv[2], std::atoi(argv[3]), std::atoi(argv[4]),
                                          std::atoi(argv[5]), std::string(argv[6]) == "1"));
        return 0;
    }
    int x = 1024, y = 1024, z = 1024, realZ = 512;
    bool keep = false;
    std::string folder = "/tmp/quarvel-bench";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 3 < argc) {
            x = std::atoi(argv[++i]);
            y = std::atoi(argv[++i]);
            z = std::atoi(argv[++i]);
        } else if (a == "--real-z" && i + 1 < argc) {
            realZ = std::atoi(argv[++i]);
        } else if (a == "--keep") {
            keep = true;
        } else {
            folder = a;
        }
    }
    const std::string qel = BenchFile(folder, "load", x, y, z, "qel");
    const std::string realqel = BenchFile(folder, "load", x, y, realZ, "realqel");
    const double baseline = RunChild(argv[0], {"--baseline"}).peakBytes;
    struct Row {
        const char* name;
        std::string path;
        int z;
        bool real;
    };
    for (const Row& row : {Row{"Qel", qel, z, false}, Row{"RealQel", realqel, realZ, true}}) {
        Cat(row.path); // bring it into the page cache
        const double cat = Best(3, [&] { return ChildRun{Cat(row.path), 0}; }).seconds;
        const std::vector<std::string> minimalArgs = {"--minimal",           row.path,
                                                      std::to_string(x),     std::to_string(y),
                                                      std::to_string(row.z), row.real ? "1" : "0"};
        const double minimal = Best(3, [&] { return RunChild(argv[0], minimalArgs); }).seconds;
        const ChildRun load = Best(3, [&] { return RunChild(argv[0], {"--load", row.path}); });
        const double voxels = static_cast<double>(x) * y * row.z;
        const double tables =
            (static_cast<double>(y) * row.z + 2.0 * row.z) * sizeof(void*) * (row.real ? 2 : 1);
        const double volumeBytes = voxels * (row.real ? 5 : 1);
        const double peak = load.peakBytes - baseline;
        std::printf("%-8s %dx%dx%d: cat %.3f s, minimal loader %.3f s, load %.3f s: "
                    "%.2fx minimal, %.2fx cat\n",
                    row.name, x, y, row.z, cat, minimal, load.seconds, load.seconds / minimal,
                    load.seconds / cat);
        std::printf("%-8s peak resident above start-up %.1f MiB, voxels+tables %.1f MiB: %.3fx\n",
                    row.name, peak / 1048576.0, (volumeBytes + tables) / 1048576.0,
                    peak / (volumeBytes + tables));
    }
    if (!keep) {
        std::remove(qel.c_str());
        std::remove(realqel.c_str());
    }
    return 0;
}
