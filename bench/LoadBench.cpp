// Loading a Qel and a RealQel file from the page cache, each load in a fresh process, against
// `cat FILE > /dev/null` and two loaders written here:
// - the reference loader, the best single-threaded load: one region of 4 KiB pages made
//   present with one madvise, then one read per slice (for RealQel into a second region of
//   floats, each slice mapped to grey levels right after its read);
// - the overlapped loader: the region made present slice by slice on every core while the
//   loading thread reads each slice as soon as its pages are present.
// The document itself makes each slice present and reads it on the same thread, on every
// core (pread). Also the peak resident memory of the document's load.
//
//   LoadBench [--size X Y Z] [--real-z Z] [--runs N] [--keep] [FOLDER]
#include "BenchFiles.h"
#include "BenchSpread.h"

#include "core/GreyMap.h"
#include "core/SliceWorkers.h"
#include "document/QuarvelDoc.h"
#include "platform/Dialog.h"
#include "platform/DocTemplate.h"
#include "resources/DialogTemplates.h"

#include <QApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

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

// The sizes of a volume file and where its slices lie.
struct Volume {
    std::string path;
    int x, y, z;
    bool real;
    std::size_t Plane() const { return static_cast<std::size_t>(x) * y; }
    std::size_t SliceBytes() const { return Plane() * (real ? 4 : 1); }
};

// An anonymous region in huge or small pages; the pages come on first touch.
unsigned char* MapRegion(std::size_t bytes, bool huge) {
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        std::abort();
    ::madvise(p, bytes, huge ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
    return static_cast<unsigned char*>(p);
}

// Slice k in one read, and for RealQel its grey levels.
void ReadSlice(int fd, const Volume& v, unsigned char* grey, unsigned char* floats, int k) {
    unsigned char* target = v.real ? floats : grey;
    const std::size_t bytes = v.SliceBytes();
    const off_t at = static_cast<off_t>(512 + bytes * static_cast<std::size_t>(k));
    if (::pread(fd, target + bytes * k, bytes, at) != static_cast<ssize_t>(bytes))
        std::abort();
    if (v.real)
        RealToGreyRun(reinterpret_cast<const float*>(floats + bytes * k), grey + v.Plane() * k,
                      v.Plane(), 100.0f, 0.0f);
}

double ReferenceLoad(const Volume& v) {
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(v.path.c_str(), O_RDONLY);
    const std::size_t greyBytes = v.Plane() * v.z;
    const std::size_t floatBytes = v.real ? 4 * greyBytes : 0;
    unsigned char* grey = MapRegion(greyBytes, false);
    ::madvise(grey, greyBytes, MADV_POPULATE_WRITE);
    unsigned char* floats = v.real ? MapRegion(floatBytes, false) : nullptr;
    if (floats)
        ::madvise(floats, floatBytes, MADV_POPULATE_WRITE);
    for (int k = 0; k < v.z; ++k)
        ReadSlice(fd, v, grey, floats, k);
    ::close(fd);
    return Seconds(start);
}

double OverlappedLoad(const Volume& v) {
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(v.path.c_str(), O_RDONLY);
    const std::size_t plane = v.Plane();
    unsigned char* grey = MapRegion(plane * v.z, true);
    unsigned char* floats = v.real ? MapRegion(4 * plane * v.z, true) : nullptr;
    const int workers = WorkerCount(plane * v.z * (v.real ? 5 : 1), v.z);
    std::unique_ptr<std::atomic<bool>[]> present(new std::atomic<bool>[v.z]);
    for (int k = 0; k < v.z; ++k)
        present[k] = false;
    // Slices dealt out in turn, so that the slices present grow from slice 0 at the speed of
    // every worker together.
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            for (int k = w; k < v.z; k += workers) {
                ::madvise(grey + plane * k, plane, MADV_POPULATE_WRITE);
                if (floats)
                    ::madvise(floats + 4 * plane * k, 4 * plane, MADV_POPULATE_WRITE);
                present[k].store(true, std::memory_order_release);
            }
        });
    for (int k = 0; k < v.z; ++k) {
        while (!present[k].load(std::memory_order_acquire))
            std::this_thread::yield();
        ReadSlice(fd, v, grey, floats, k);
    }
    for (std::thread& t : threads)
        t.join();
    ::close(fd);
    return Seconds(start);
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

// The times of some runs, and the largest peak among them.
struct Measured {
    Spread time;
    double peak;
};

template <typename F> Measured Runs(int runs, F&& f) {
    std::vector<double> seconds;
    double peak = 0;
    for (int i = 0; i < runs; ++i) {
        const ChildRun r = f();
        seconds.push_back(r.seconds);
        peak = std::max(peak, r.peakBytes);
    }
    return {SpreadOf(seconds), peak};
}

void PrintSpread(const char* name, const Measured& m, const Measured& cat) {
    const Spread& s = m.time;
    std::printf("  %-18s %.3f / %.3f / %.3f s   median %.2fx cat, max %.2fx cat\n", name, s.min,
                s.median, s.max, s.median / cat.time.median, s.max / cat.time.median);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    RegisterProgramDialogTemplates();
    platform::test::InterceptDialogs(true);
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (mode == "--baseline") {
        std::printf("0\n");
        return 0;
    }
    if (mode == "--load" && argc >= 3) {
        std::printf("%.6f\n", DocumentLoad(argv[2]));
        return 0;
    }
    if ((mode == "--reference" || mode == "--overlapped") && argc >= 7) {
        const Volume v{argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                       std::string(argv[6]) == "1"};
        std::printf("%.6f\n", mode == "--reference" ? ReferenceLoad(v) : OverlappedLoad(v));
        return 0;
    }
    int x = 1024, y = 1024, z = 1024, realZ = 512, runs = 10;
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
        } else if (a == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--keep") {
            keep = true;
        } else {
            folder = a;
        }
    }
    const std::string qel = BenchFile(folder, "load", x, y, z, "qel");
    const std::string realqel = BenchFile(folder, "load", x, y, realZ, "realqel");
    const double baseline = RunChild(argv[0], {"--baseline"}).peakBytes;
    std::printf("%u hardware threads; min / median / max of %d runs, each in a fresh process\n",
                std::thread::hardware_concurrency(), runs);
    for (const Volume& v : {Volume{qel, x, y, z, false}, Volume{realqel, x, y, realZ, true}}) {
        Cat(v.path); // bring it into the page cache
        const Measured cat = Runs(runs, [&] { return ChildRun{Cat(v.path), 0}; });
        const std::vector<std::string> sizes = {v.path, std::to_string(x), std::to_string(y),
                                                std::to_string(v.z), v.real ? "1" : "0"};
        auto loader = [&](const char* flag) {
            std::vector<std::string> args{flag};
            args.insert(args.end(), sizes.begin(), sizes.end());
            return Runs(runs, [&] { return RunChild(argv[0], args); });
        };
        const Measured reference = loader("--reference");
        const Measured overlapped = loader("--overlapped");
        const Measured load = Runs(runs, [&] { return RunChild(argv[0], {"--load", v.path}); });
        const double voxels = static_cast<double>(x) * y * v.z;
        const double tables =
            (static_cast<double>(y) * v.z + 2.0 * v.z) * sizeof(void*) * (v.real ? 2 : 1);
        const double volumeBytes = voxels * (v.real ? 5 : 1);
        const double peak = load.peak - baseline;
        std::printf("%s %dx%dx%d (%.2f GiB of file)\n", v.real ? "RealQel" : "Qel", x, y, v.z,
                    voxels * (v.real ? 4 : 1) / 1073741824.0);
        PrintSpread("cat", cat, cat);
        PrintSpread("reference loader", reference, cat);
        PrintSpread("overlapped loader", overlapped, cat);
        PrintSpread("document load", load, cat);
        std::printf("  peak resident above start-up %.1f MiB, voxels+tables %.1f MiB: %.3fx\n",
                    peak / 1048576.0, (volumeBytes + tables) / 1048576.0,
                    peak / (volumeBytes + tables));
    }
    if (!keep) {
        std::remove(qel.c_str());
        std::remove(realqel.c_str());
    }
    return 0;
}
