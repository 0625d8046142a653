// Writes a synthetic phantom as Qel and RealQel files, and as an rvk projection file, for
// trying the viewer, the tests and the benchmarks.
//
//   quarvel-sample [--size X Y Z] [--seed N] [--only qel|realqel|rvk] [--rvk]
//                  [--projections N] [--blocks N] [--repeats N] [--scan-mode N]
//                  [--header-version N] PREFIX
//
// writes PREFIX.qel and PREFIX.realqel, with --rvk also PREFIX.rvk (images of X columns,
// image width X - 64, and Z rows).
#include "Phantom.h"
#include "RvkWriter.h"
#include "SampleHeader.h"

#include "core/GreyMap.h"
#include "core/LittleEndian.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: quarvel-sample [--size X Y Z] [--seed N] [--only qel|realqel|rvk] [--rvk]\n"
        "                      [--projections N] [--blocks N] [--repeats N] [--scan-mode N]\n"
        "                      [--header-version N] PREFIX\n");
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

template <std::size_t N>
int* ScanOption(const std::pair<const char*, int*> (&options)[N], const std::string& name) {
    for (const auto& [option, value] : options)
        if (name == option)
            return value;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    PhantomSize size{96, 80, 64};
    uint32_t seed = 1;
    std::string only;
    std::string prefix;
    bool rvk = false;
    RvkScan scan;
    const std::pair<const char*, int*> scanOptions[] = {
        {"--projections", &scan.projections}, {"--blocks", &scan.blocks},
        {"--repeats", &scan.repeats},         {"--scan-mode", &scan.scanMode},
        {"--header-version", &scan.version},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 3 < argc) {
            size = {std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3])};
            i += 3;
        } else if (a == "--seed" && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (a == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (a == "--rvk") {
            rvk = true;
        } else if (int* value = ScanOption(scanOptions, a); value && i + 1 < argc) {
            *value = std::atoi(argv[++i]);
        } else if (!a.empty() && a[0] != '-' && prefix.empty()) {
            prefix = a;
        } else {
            return Usage();
        }
    }
    if (prefix.empty() || size.x < 1 || size.y < 1 || size.z < 1 || size.x > 32767 ||
        size.y > 32767 || size.z > 32767)
        return Usage();
    if ((rvk || only == "rvk") &&
        (size.x < 32 || scan.projections < 1 || scan.projections > 32767 || scan.blocks < 1 ||
         scan.repeats < 1 || scan.blocks > 32767 || scan.repeats > 32767))
        return Usage();
    const ScanHeader header = SampleHeader(size.x, size.y, size.z);
    bool ok = true;
    if (only.empty() || only == "qel")
        ok = WriteVolume(prefix + ".qel", header, size, seed, false) && ok;
    if (only.empty() || only == "realqel")
        ok = WriteVolume(prefix + ".realqel", header, size, seed, true) && ok;
    if (rvk || only == "rvk")
        ok = WriteRvk(prefix + ".rvk", header, size, seed, scan) && ok;
    return ok ? 0 : 1;
}
