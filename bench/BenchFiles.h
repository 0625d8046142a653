// Sample volumes for the benchmarks, written once by the sample tool into a folder and reused.
#pragma once

#include <cstdlib>
#include <string>
#include <sys/stat.h>

// The path of PREFIX-XxYxZ.EXT (qel or realqel) in the folder, written first when it is not
// there yet.
inline std::string BenchFile(const std::string& folder, const std::string& prefix, int x, int y,
                             int z, const std::string& extension) {
    ::mkdir(folder.c_str(), 0755);
    const std::string stem = folder + "/" + prefix + "-" + std::to_string(x) + "x" +
                             std::to_string(y) + "x" + std::to_string(z);
    const std::string path = stem + "." + extension;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        const std::string command = std::string(QUARVEL_SAMPLE_TOOL) + " --size " +
                                    std::to_string(x) + " " + std::to_string(y) + " " +
                                    std::to_string(z) + " --only " + extension + " '" + stem + "'";
        if (std::system(command.c_str()) != 0)
            std::abort();
    }
    return path;
}
