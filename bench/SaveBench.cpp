// Saving a file that has a second name, so that the new content goes into the file itself after
// a copy of its old content is kept, against `cp` of a file of the same size followed by a
// flush of the copy (`sync FILE`), and against the same save into a file with one name, which
// replaces it by a rename, in each folder given (an ext4 and an XFS disk, say). Each save runs in
// a freshly started process that holds the new content in memory; only the save is timed. Each
// timed step, `cp` included, starts with the file's size of page cache just given back, as much as
// any of them fills. Times are min / median / max over the runs.
//
//   SaveBench [--mib N] [--runs N] FOLDER...
#include "BenchProcess.h"

#include "core/ReplacingFile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// `mib` MiB of bytes made from the seed, no two pages alike.
std::vector<unsigned char> Content(long mib, unsigned seed) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(mib) << 20);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>((i + seed) * 2654435761u >> 24);
    return bytes;
}

// The child's part: saves the content of the seed to the path, prints the seconds the save took
// (negative when it failed).
int SaveChild(const std::string& path, long mib, unsigned seed) {
    const std::vector<unsigned char> bytes = Content(mib, seed);
    if (!GivePageCacheBack(path.substr(0, path.rfind('/')), bytes))
        return 1;
    const auto start = std::chrono::steady_clock::now();
    const int error = ReplaceFileWith(path, bytes.data(), bytes.size());
    const double seconds = error == 0 ? Seconds(start) : -1;
    std::printf("%.6f\n", seconds);
    return error != 0;
}

double Save(const char* self, const std::string& path, long mib, unsigned seed) {
    const std::string command = Quoted(self) + " --child " + Quoted(path) + " " +
                                std::to_string(mib) + " " + std::to_string(seed);
    return ChildSeconds(command);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
        return SaveChild(argv[2], std::atol(argv[3]),
                         static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)));
    long mib = 1024;
    int runs = 7;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--mib") == 0 && i + 1 < argc)
            mib = std::atol(argv[++i]);
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else
            folders.push_back(argv[i]);
    }
    if (folders.empty())
        folders.push_back("/tmp");
    for (const std::string& folder : folders) {
        const std::string target = folder + "/quarvel-save-bench.qel";
        const std::string second = folder + "/quarvel-save-bench-second.qel";
        const std::string copy = folder + "/quarvel-save-bench-copy.qel";
        const std::string single = folder + "/quarvel-save-bench-single.qel";
        ::unlink(target.c_str());
        ::unlink(second.c_str());
        if (Save(argv[0], target, mib, 0) < 0 || ::link(target.c_str(), second.c_str()) != 0) {
            std::fprintf(stderr, "cannot write %s\n", target.c_str());
            return 1;
        }
        std::printf("%ld MiB with two names, %d runs each, in %s\n", mib, runs, folder.c_str());
        const std::vector<unsigned char> scratch = Content(mib, 0);
        std::vector<double> cp, save, rename;
        for (int run = 0; run < runs; ++run) {
            ::unlink(copy.c_str());
            cp.push_back(GivePageCacheBack(folder, scratch) ? CopyAndSync(target, copy) : -1);
            ::unlink(copy.c_str());
            save.push_back(Save(argv[0], target, mib, static_cast<unsigned>(run + 1)));
            rename.push_back(Save(argv[0], single, mib, static_cast<unsigned>(run + 1)));
        }
        for (const std::string& path : {target, second, single})
            ::unlink(path.c_str());
        Report("cp + sync", cp);
        Report("save by a rename (one name)", rename);
        Report("save into the file itself", save);
        const double median = SpreadOf(save).median;
        std::printf("  save into the file, median: %.2fx cp + sync, %.2fx the save by a rename\n",
                    median / SpreadOf(cp).median, median / SpreadOf(rename).median);
    }
    return 0;
}
