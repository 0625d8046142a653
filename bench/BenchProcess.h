// What the benchmarks that time a step in a freshly started process share: the clock, running
// the child and reading the seconds it prints, the page cache given back before a step, the
// `cp` + `sync` reference (a copy of the bytes, never a clone), and the report.
#pragma once

#include "BenchSpread.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

inline double Seconds(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// The seconds that the command, a child of the benchmark's own, prints; negative when it
// failed.
inline double ChildSeconds(const std::string& command) {
    FILE* child = ::popen(command.c_str(), "r");
    if (!child)
        return -1;
    double seconds = -1;
    if (std::fscanf(child, "%lf", &seconds) != 1)
        seconds = -1;
    return ::pclose(child) == 0 ? seconds : -1;
}

// Gives the system as much page cache back as the bytes fill, just before a timed step, by
// writing them into a new file in the folder and removing it. On VMs whose host takes back the
// memory that the guest leaves free (free page reporting), page cache that was not given back
// moments before costs 1.5 s to 3.5 s a GiB to fill, against 0.13 s for pages just freed: a step
// that happened to follow a removal (`cp` over its own last copy) would otherwise be timed on
// other terms than one that did not. The bytes go in as few writes as the system takes: the
// freed pages of a file written 1 MiB at a time were not fast for a 1 GiB write there. Not
// timed; false when the file could not be written.
inline bool GivePageCacheBack(const std::string& folder, const std::vector<unsigned char>& bytes) {
    const std::string scratch = folder + "/quarvel-bench-scratch";
    const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    for (ssize_t n = 0; done < bytes.size(); done += static_cast<std::size_t>(n))
        if ((n = ::write(fd, bytes.data() + done, bytes.size() - done)) <= 0)
            break;
    const bool written = ::close(fd) == 0 && done == bytes.size();
    return ::unlink(scratch.c_str()) == 0 && written;
}

// The seconds `cp` of the file and a flush of the copy take.
inline double CopyAndSync(const std::string& from, const std::string& to) {
    const auto start = std::chrono::steady_clock::now();
    const std::string command =
        "cp --reflink=never " + Quoted(from) + " " + Quoted(to) + " && sync " + Quoted(to);
    return std::system(command.c_str()) == 0 ? Seconds(start) : -1;
}

inline void Report(const char* what, const std::vector<double>& seconds) {
    const Spread s = SpreadOf(seconds);
    std::printf("  %-28s min %.3f s  median %.3f s  max %.3f s\n", what, s.min, s.median, s.max);
}
