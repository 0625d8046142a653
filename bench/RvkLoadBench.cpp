// Loading one block of an rvk file from the page cache, against a minimal loader written
// here: fresh 8-bit blocks, one read per image and the plain correction loop.
//
//   RvkLoadBench [RUNS]
//
// writes a 1064 x 800 x 360 block (about 620 MB) into a temporary folder and prints the
// minimum, median and maximum time of each loader over the runs, in one process.
#include "BenchSpread.h"
#include "core/LittleEndian.h"
#include "core/ScanHeader.h"
#include "document/QuarvelDoc.h"
#include "platform/Dialog.h"
#include "platform/DocTemplate.h"
#include "platform/MessageBox.h"
#include "resources/DialogTemplates.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// Each stored image row holds kX = 1064 pixels of 16 bits, 64 more than the width the header
// records, so one image is 1064 × 800 × 2 = 1,702,400 bytes.
constexpr int kWidth = 1000, kX = kWidth + 64, kY = 800, kZ = 360;

// Writes the header, then kZ + 2 images from a fixed-seed generator, so every run writes the same
// bytes. Returns false when the open, any write or the close fails; the loop stops at the first
// failed write.
bool WriteScan(const std::string& path) {
    ScanHeader h;
    h.imageWidth = kWidth;
    h.imageHeight = kY;
    h.projections = kZ;
    h.blocks = 1;
    h.repeats = 1;
    h.version = 5;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const auto head = h.Encode();
    bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size();
    std::vector<unsigned char> image(2u * kX * kY);
    uint32_t state = 12345;
    // Image 0 and image 1 come before the kZ projections; the minimal loader reads them in that
    // order.
    for (int n = 0; ok && n < kZ + 2; ++n) {
        for (std::size_t i = 0; i < image.size() / 2; ++i) {
            // state >> 28 keeps the top four bits, so each pixel gets noise of 0 to 15 above its
            // base.
            state = state * 1664525u + 1013904223u;
            // Image 0 sits near 100, image 1 near 2100, and a projection rises with its column:
            // column 10 gives 300 + 20 = 320, plus the noise.
            const int base = n == 0 ? 100 : n == 1 ? 2100 : 300 + static_cast<int>(i % kX) * 2;
            StoreU16(&image[2 * i], static_cast<uint16_t>(base + (state >> 28)));
        }
        ok = std::fwrite(image.data(), 1, image.size(), f) == image.size();
    }
    return std::fclose(f) == 0 && ok;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The minimal loader: its blocks are freed outside the timing.
std::vector<unsigned char*> MinimalLoad(const std::string& path) {
    // A failed open leaves fd at -1, so the lseek below fails and the program aborts.
    const int fd = open(path.c_str(), O_RDONLY);
    const std::size_t pixels = static_cast<std::size_t>(kX) * kY;
    std::vector<uint16_t> image(pixels);
    std::vector<uint16_t> levels(kY);
    // Reads the next whole image in a single read call and aborts on a short read.
    auto readImage = [&] {
        if (read(fd, image.data(), 2 * pixels) != static_cast<ssize_t>(2 * pixels))
            std::abort();
    };
    // The images start 512 bytes into the file.
    if (lseek(fd, 512, SEEK_SET) != 512)
        std::abort();
    readImage();
    // From image 0, a pixel more than 5 above its already corrected left neighbour takes that
    // neighbour's value, and the row's mean becomes its level: 100, 103, 120 becomes 100, 103,
    // 103, with level 102.
    for (int i = 0; i < kY; ++i) {
        uint16_t* row = &image[static_cast<std::size_t>(i) * kX];
        float sum = 0.0f;
        for (int c = 0; c < kX; ++c) {
            if (c > 0 && row[c] > row[c - 1] + 5)
                row[c] = row[c - 1];
            sum += row[c];
        }
        levels[i] = static_cast<uint16_t>(sum / kX);
    }
    readImage();
    // From image 1, the mean over the 32 central columns (516 to 547) less each row's level gives
    // the gain. A difference near 2000 gives scale = 240 / 2000 = 0.12.
    float sum = 0.0f;
    for (int i = 0; i < kY; ++i)
        for (int c = kX / 2 - 16; c < kX / 2 + 16; ++c)
            sum += static_cast<float>(image[static_cast<std::size_t>(i) * kX + c] - levels[i]);
    const float scale = 240.0f / (sum / (32.0f * kY));
    std::vector<unsigned char*> blocks(kZ);
    for (int k = 0; k < kZ; ++k) {
        blocks[k] = static_cast<unsigned char*>(std::malloc(pixels));
        readImage();
        for (int i = 0; i < kY; ++i) {
            const uint16_t* in = &image[static_cast<std::size_t>(i) * kX];
            unsigned char* out = blocks[k] + static_cast<std::size_t>(i) * kX;
            const int level = levels[i];
            for (int c = 0; c < kX; ++c) {
                // The subtraction is done in int, so a pixel below its row level gives a negative
                // v. Example: 507 less a level of 107, times 0.12, gives 48.
                const float v = static_cast<float>(in[c] - level) * scale;
                // Clamped to 0..255, then truncated toward zero.
                out[c] = static_cast<unsigned char>(v > 0.0f ? (v < 255.0f ? v : 255.0f) : 0.0f);
            }
        }
    }
    close(fd);
    return blocks;
}

} // namespace

int main(int argc, char** argv) {
    // With neither a display nor a chosen platform, the offscreen platform lets QApplication start
    // without a screen.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    RegisterProgramDialogTemplates();
    // The default is 5 runs. A count below 1, or text that atoi reads as 0, gives 1 run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // The folder and the scan file in it are removed when dir goes out of scope at the end of
    // main.
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/bench.rvk").toStdString();
    if (!WriteScan(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    // The block-select dialog is cancelled at once: the proposal is repeat 1, block 1.
    platform::test::InterceptDialogs(true);
    platform::test::InterceptMessageBoxes(true);
    CQuarvelDoc doc;
    CSingleDocTemplate docTemplate(&doc);
    for (unsigned char* b : MinimalLoad(path)) // warms the page cache
        std::free(b);
    std::vector<double> document, minimal;
    for (int r = 0; r < runs; ++r) {
        // ReleaseVolumes is called before each loader's step, so both loaders alternate under the
        // same conditions.
        doc.ReleaseVolumes();
        auto t0 = std::chrono::steady_clock::now();
        // A load counts as failed when the template refuses the file or the document stays empty
        // after it.
        if (!docTemplate.OpenDocumentFile(path) || doc.m_bEmpty) {
            std::fprintf(stderr, "load failed\n");
            return 1;
        }
        document.push_back(Seconds(std::chrono::steady_clock::now() - t0));
        doc.ReleaseVolumes();
        t0 = std::chrono::steady_clock::now();
        std::vector<unsigned char*> blocks = MinimalLoad(path);
        minimal.push_back(Seconds(std::chrono::steady_clock::now() - t0));
        for (unsigned char* b : blocks)
            std::free(b);
    }
    const Spread d = SpreadOf(document), m = SpreadOf(minimal);
    std::printf("rvk block %d x %d x %d, min / median / max of %d runs\n", kX, kY, kZ, runs);
    std::printf("  document load  %.1f / %.1f / %.1f ms\n", d.min * 1e3, d.median * 1e3,
                d.max * 1e3);
    std::printf("  minimal loader %.1f / %.1f / %.1f ms\n", m.min * 1e3, m.median * 1e3,
                m.max * 1e3);
    // The ratio is above 1 when the document's load is slower than the minimal loader.
    std::printf("  median ratio   %.3f (target at most 1.1)\n", d.median / m.median);
    return 0;
}
