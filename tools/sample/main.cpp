// Writes a synthetic phantom as Qel and RealQel files, and as an rvk projection file, for
// trying the viewer, the tests and the benchmarks.
//
//   quarvel-sample [--size X Y Z] [--seed N] [--only qel|realqel|rvk] [--rvk]
//                  [--projections N] [--blocks N] [--repeats N] [--scan-mode N]
//                  [--header-version N] PREFIX
//
// writes PREFIX.qel and PREFIX.realqel (header version 2), with --rvk also PREFIX.rvk (images
// of X columns, image width X - 64, and Z rows; header version 5 unless given). The options
// from --projections on shape the rvk file only; it needs X of at least 32. Anything else on
// the command line prints the usage and exits with status 2.
#include "Phantom.h"
#include "RvkWriter.h"
#include "SampleHeader.h"

#include "core/CFormat.h"
#include "core/GreyMap.h"
#include "core/LittleEndian.h"

#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: quarvel-sample [--size X Y Z] [--seed N] [--only qel|realqel|rvk] [--rvk]\n"
        "                      [--projections N] [--blocks N] [--repeats N] [--scan-mode N]\n"
        "                      [--header-version N] PREFIX\n"
        "writes PREFIX.qel and PREFIX.realqel, with --rvk or --only rvk also PREFIX.rvk;\n"
        "--projections, --blocks, --repeats, --scan-mode and --header-version shape the rvk\n"
        "file only, which needs X of at least 32\n");
    return 2;
}

bool WriteAll(std::FILE* f, const void* data, std::size_t n) {
    return n == 0 || std::fwrite(data, 1, n, f) == n;
}

bool WriteVolume(const std::string& path, const ScanHeader& header, PhantomSize size, uint32_t seed,
                 bool real) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        return false;
    }
    const auto bytes = header.Encode();
    bool ok = WriteAll(f, bytes.data(), bytes.size());
    Phantom phantom(size, seed);
    const std::size_t plane = static_cast<std::size_t>(size.x) * size.y;
    std::vector<unsigned char> out(plane * (real ? 4 : 1));
    for (int z = 0; ok && z < size.z; ++z) {
        std::size_t i = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x, ++i) {
                const float v = phantom.Attenuation(x, y, z);
                if (real)
                    StoreF32(&out[4 * i], v);
                else
                    out[i] = RealToGrey(v, header.greyScale, header.greyOffset);
            }
        ok = WriteAll(f, out.data(), out.size());
    }
    if (std::fclose(f) != 0)
        ok = false;
    if (!ok)
        std::fprintf(stderr, "quarvel-sample: cannot write %s\n", path.c_str());
    return ok;
}

// Reads a whole integer within [low, high] into value.
bool ReadInt(const char* text, int low, int high, int& value) {
    const std::optional<int> read = ScanIntC(text);
    if (!read || *read < low || *read > high)
        return false;
    value = *read;
    return true;
}

struct IntOption {
    const char* name;
    int* value;
    int low;
    int high;
};

template <std::size_t N>
const IntOption* FindOption(const IntOption (&options)[N], const std::string& name) {
    for (const IntOption& option : options)
        if (name == option.name)
            return &option;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    PhantomSize size{96, 80, 64};
    int seed = 1;
    std::string only;
    std::string prefix;
    bool rvk = false;
    const char* rvkOption = nullptr;
    RvkScan scan;
    // The file's header fields are 16-bit.
    const IntOption rvkOptions[] = {
        {"--projections", &scan.projections, 1, 32767},
        {"--blocks", &scan.blocks, 1, 32767},
        {"--repeats", &scan.repeats, 1, 32767},
        {"--scan-mode", &scan.scanMode, -32768, 32767},
        {"--header-version", &scan.version, -32768, 32767},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 3 < argc) {
            if (!ReadInt(argv[i + 1], 1, 32767, size.x) ||
                !ReadInt(argv[i + 2], 1, 32767, size.y) || !ReadInt(argv[i + 3], 1, 32767, size.z))
                return Usage();
            i += 3;
        } else if (a == "--seed" && i + 1 < argc) {
            if (!ReadInt(argv[++i], 0, INT_MAX, seed))
                return Usage();
        } else if (a == "--only" && i + 1 < argc) {
            only = argv[++i];
            if (only != "qel" && only != "realqel" && only != "rvk")
                return Usage();
        } else if (a == "--rvk") {
            rvk = true;
        } else if (const IntOption* option = FindOption(rvkOptions, a); option && i + 1 < argc) {
            if (!ReadInt(argv[++i], option->low, option->high, *option->value))
                return Usage();
            rvkOption = option->name;
        } else if (!a.empty() && a[0] != '-' && prefix.empty()) {
            prefix = a;
        } else {
            return Usage();
        }
    }
    if (prefix.empty())
        return Usage();
    const bool writeRvk = rvk || only == "rvk";
    if (rvkOption && !writeRvk) {
        std::fprintf(stderr,
                     "quarvel-sample: %s applies to the rvk file only (--rvk or --only rvk)\n",
                     rvkOption);
        return Usage();
    }
    if (writeRvk && size.x < 32) {
        std::fprintf(stderr, "quarvel-sample: an rvk file needs X of at least 32\n");
        return Usage();
    }
    const ScanHeader header = SampleHeader(size.x, size.y, size.z);
    bool ok = true;
    if (only.empty() || only == "qel")
        ok = WriteVolume(prefix + ".qel", header, size, static_cast<uint32_t>(seed), false) && ok;
    if (only.empty() || only == "realqel")
        ok =
            WriteVolume(prefix + ".realqel", header, size, static_cast<uint32_t>(seed), true) && ok;
    if (writeRvk)
        ok = WriteRvk(prefix + ".rvk", header, size, static_cast<uint32_t>(seed), scan) && ok;
    return ok ? 0 : 1;
}
