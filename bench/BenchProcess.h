// What the benchmarks that time a step in a freshly started process share: the clock, running
// the child and reading the seconds it prints, the `cp` + `sync` reference (a copy of the bytes,
// never a clone), and the report.
#pragma once

#include "BenchSpread.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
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
