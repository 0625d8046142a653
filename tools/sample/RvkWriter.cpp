/*
 * Writes a synthetic RVK scan of a Phantom. It writes the encoded header, then a dark image with
 * per-row levels and hot pixels, a flat image, an extra saturated image in scan mode 3, and then
 * blocks * repeats rounds of projections. One ImageFile buffer is filled and written for each
 * image in turn, so every writer must set every pixel. Each projection pixel is its row's dark
 * level plus kFlat * exp(-path), where path is the phantom's attenuation summed along a ray.
 */
#include "RvkWriter.h"

#include "core/LittleEndian.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kFlat = 2000.0f;     // open-beam counts above the dark level
// Converts a sum of per-voxel attenuations in cm-1 into a dimensionless path.
constexpr float kCmPerVoxel = 0.02f; // path length of one step through the phantom
constexpr uint16_t kDarkSpike = 50;  // hot pixels of the dark image

// The dark level of a row, before the hot pixels.
int DarkBase(int row) {
    // Row levels cycle through 100, 103, 106, 109 and 112.
    return 100 + (row % 5) * 3;
}

class ImageFile {
public:
    // Two bytes per pixel, stored little-endian by Set.
    ImageFile(std::FILE* f, int x, int y) : m_file(f), m_x(x), m_y(y), m_bytes(2u * x * y) {}
    void Set(int column, int row, int value) {
        // Clamping keeps out-of-range counts from wrapping when cast to 16 bits.
        const int clamped = value < 0 ? 0 : (value > 65535 ? 65535 : value);
        StoreU16(&m_bytes[2 * (static_cast<std::size_t>(row) * m_x + column)],
                 static_cast<uint16_t>(clamped));
    }
    bool Write() {
        // A short write returns false, and WriteRvk stops at the first failure.
        return std::fwrite(m_bytes.data(), 1, m_bytes.size(), m_file) == m_bytes.size();
    }
    int X() const { return m_x; }
    int Y() const { return m_y; }

private:
    std::FILE* m_file;
    int m_x, m_y;
    std::vector<unsigned char> m_bytes;
};

bool WriteDark(ImageFile& image) {
    for (int i = 0; i < image.Y(); ++i)
        for (int c = 0; c < image.X(); ++c)
            image.Set(c, i, DarkBase(i) + c % 3 + (c % 37 == 5 ? kDarkSpike : 0));
    return image.Write();
}

bool WriteFlat(ImageFile& image, int value) {
    for (int i = 0; i < image.Y(); ++i)
        for (int c = 0; c < image.X(); ++c)
            image.Set(c, i, value < 0 ? DarkBase(i) + static_cast<int>(kFlat) : value);
    return image.Write();
}

// Sum of the attenuation along the ray at column c of slice z, at angle theta.
float RaySum(Phantom& phantom, PhantomSize size, int c, int z, float theta) {
    const float cx = size.x / 2.0f, cy = size.y / 2.0f;
    // The ray sits u columns from the centre, at right angles to the direction (cos theta, sin
    // theta). It steps one voxel at a time across the larger side, and samples that fall outside
    // the volume are skipped.
    const float u = c + 0.5f - cx;
    const float depth = static_cast<float>(size.x > size.y ? size.x : size.y);
    const float ux = std::cos(theta), uy = std::sin(theta);
    float sum = 0.0f;
    for (float t = -depth / 2; t < depth / 2; t += 1.0f) {
        const int x = static_cast<int>(std::floor(cx + u * ux - t * uy));
        const int y = static_cast<int>(std::floor(cy + u * uy + t * ux));
        if (x >= 0 && x < size.x && y >= 0 && y < size.y)
            sum += phantom.Attenuation(x, y, z);
    }
    return sum;
}

bool WriteProjection(ImageFile& image, Phantom& phantom, PhantomSize size, float theta) {
    for (int i = 0; i < image.Y(); ++i)
        for (int c = 0; c < image.X(); ++c) {
            // Image row i samples phantom slice i, because images are size.z rows tall.
            const float path = RaySum(phantom, size, c, i, theta) * kCmPerVoxel;
            image.Set(c, i, DarkBase(i) + static_cast<int>(kFlat * std::exp(-path)));
        }
    return image.Write();
}

} // namespace

bool WriteRvk(const std::string& path, ScanHeader header, PhantomSize size, uint32_t seed,
              const RvkScan& scan) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        return false;
    }
    header.xSize = static_cast<int16_t>(size.x);
    header.ySize = static_cast<int16_t>(size.z);
    header.zSize = static_cast<int16_t>(scan.projections);
    // The reader's volume is 64 columns wider than the image (1000 gives 1064), so this gives back
    // size.x columns, matching the images written size.x wide.
    header.imageWidth = static_cast<int16_t>(size.x - 64);
    header.imageHeight = static_cast<int16_t>(size.z);
    header.projections = static_cast<int16_t>(scan.projections);
    header.blocks = static_cast<int16_t>(scan.blocks);
    header.repeats = static_cast<int16_t>(scan.repeats);
    header.scanMode = static_cast<int16_t>(scan.scanMode);
    header.version = static_cast<int16_t>(scan.version);
    const auto bytes = header.Encode();
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ImageFile image(f, size.x, size.z);
    // The dark image must come first and the flat second. The && stops writing after the first
    // failure.
    ok = ok && WriteDark(image) && WriteFlat(image, -1);
    if (scan.scanMode == 3)
        ok = ok && WriteFlat(image, 65535); // not part of the scan: skipped by the reader
    Phantom phantom(size, seed);
    const int total = scan.blocks * scan.repeats;
    for (int n = 0; ok && n < total; ++n)
        for (int k = 0; ok && k < scan.projections; ++k) {
            // Each block starts a little further round, so that no two are alike.
            const float turn = (k + static_cast<float>(n) / total) / scan.projections;
            ok = WriteProjection(image, phantom, size, kPi * turn);
        }
    // Buffered data can fail to reach the file at close, so a failed fclose also counts as a
    // failed write.
    if (std::fclose(f) != 0)
        ok = false;
    if (!ok)
        std::fprintf(stderr, "quarvel-sample: cannot write %s\n", path.c_str());
    return ok;
}
