#include "core/CropWriter.h"

#include "core/LittleEndian.h"
#include "core/SliceWorkers.h"
#include "core/StageBuffer.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <vector>

namespace {

// The most bytes of gathered slices held at once, the side of the square tile, and the gap
// between staged slices (a cache line).
constexpr std::size_t kStageBytes = std::size_t(64) << 20;
constexpr std::size_t kTile = 64;
constexpr std::size_t kSpread = 64;

int16_t Grow(int16_t margin, int by) {
    return static_cast<int16_t>(static_cast<uint16_t>(margin) + static_cast<uint16_t>(by));
}

bool AxisFits(int minimum, int maximum, int16_t size) {
    return minimum >= 0 && minimum <= maximum && maximum < size;
}

// One output row at a time: straight from the volume where a row is a run of it, through one
// staging row where it has to be gathered or its bytes reordered.
template <class T> class RowWriter {
public:
    RowWriter(ByteSink& sink, std::size_t longest) : m_sink(sink), m_stage(longest * sizeof(T)) {}

    // Any number of values; reordered bytes go through the staging row a row's worth at a time.
    void Run(const T* run, std::size_t count) {
        if (sizeof(T) == 1 || HostIsLittleEndian()) {
            m_sink.Write(run, count * sizeof(T));
            return;
        }
        const std::size_t longest = m_stage.size() / sizeof(T);
        for (std::size_t done = 0; done < count; done += longest) {
            const std::size_t n = std::min(longest, count - done);
            for (std::size_t i = 0; i < n; ++i)
                Put(i, run[done + i]);
            m_sink.Write(m_stage.data(), n * sizeof(T));
        }
    }
    void Put(std::size_t i, T value) {
        if constexpr (sizeof(T) == 1)
            m_stage[i] = value;
        else
            StoreF32(&m_stage[i * 4], value);
    }
    void Flush(std::size_t count) { m_sink.Write(m_stage.data(), count * sizeof(T)); }

private:
    ByteSink& m_sink;
    std::vector<unsigned char> m_stage;
};

// Eight rows of eight bytes, each row packed as one word (byte i in bits 8i to 8i + 7),
// turned so that row i holds what was column i: three rounds of swapping halves.
void Turn8x8(uint64_t w[8]) {
    const auto swap = [](uint64_t& a, uint64_t& b, int shift, uint64_t mask) {
        const uint64_t t = ((a >> shift) ^ b) & mask;
        b ^= t;
        a ^= t << shift;
    };
    for (int i = 0; i < 8; i += 2)
        swap(w[i], w[i + 1], 8, 0x00FF00FF00FF00FFull);
    for (int i : {0, 1, 4, 5})
        swap(w[i], w[i + 2], 16, 0x0000FFFF0000FFFFull);
    for (int i = 0; i < 4; ++i)
        swap(w[i], w[i + 4], 32, 0x00000000FFFFFFFFull);
}

uint64_t Pack8(const unsigned char* bytes) {
    uint64_t w = 0;
    for (int i = 0; i < 8; ++i)
        w |= uint64_t{bytes[i]} << (8 * i);
    return w;
}

void Unpack8(uint64_t w, unsigned char* bytes) {
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(w >> (8 * i));
}

// The gathered tile (row k: the n voxels of one volume row, lowest x first) into the staging
// slices, highest x first: slice j, at `to` + j * stride, gets column n - 1 - j as its run of
// zn values. A whole tile of bytes is turned eight by eight in words.
template <class T>
void TurnTile(const T (&tile)[kTile][kTile], std::size_t n, std::size_t zn, T* to,
              std::size_t stride) {
    if constexpr (sizeof(T) == 1) {
        if (n == kTile && zn == kTile) {
            uint64_t w[8];
            for (std::size_t k0 = 0; k0 < kTile; k0 += 8)
                for (std::size_t c0 = 0; c0 < kTile; c0 += 8) {
                    for (std::size_t i = 0; i < 8; ++i)
                        w[i] = Pack8(&tile[k0 + i][c0]);
                    Turn8x8(w);
                    for (std::size_t i = 0; i < 8; ++i)
                        Unpack8(w[i], to + (kTile - 1 - c0 - i) * stride + k0);
                }
            return;
        }
    }
    for (std::size_t j = 0; j < n; ++j) {
        T* out = to + j * stride;
        const std::size_t column = n - 1 - j;
        for (std::size_t k = 0; k < zn; ++k)
            out[k] = tile[k][column];
    }
}

// The order turned about y: each slice of the file, one x of the box, is gathered from every
// row of the box. Up to a cache line's worth of neighbouring slices are gathered together,
// through a square tile: each row's run is copied into the tile whole (independent reads that
// the processor overlaps), then the tile is turned into the staging slices, whose starts are
// spread over the cache's sets. Gathering one voxel per visit of a row is many times slower.
// Slices too large to stage are gathered row by row; staged ones on every core, a row each.
template <class T>
void WriteTurned(const T* const* const* v, const CropBox& b, RowWriter<T>& rows) {
    const std::size_t cy = static_cast<std::size_t>(b.yMax - b.yMin) + 1;
    const std::size_t cz = static_cast<std::size_t>(b.zMax - b.zMin) + 1;
    const std::size_t cx = static_cast<std::size_t>(b.xMax - b.xMin) + 1;
    const std::size_t slice = cy * cz;
    const std::size_t stride = slice + kSpread / sizeof(T);
    // No more slices are staged than the box has.
    const std::size_t block = stride * sizeof(T) <= kStageBytes
                                  ? std::min({kTile, cx, kStageBytes / (stride * sizeof(T))})
                                  : 0;
    const StageBuffer buffer(block * stride * sizeof(T));
    T* const stage = reinterpret_cast<T*>(buffer.Data());
    if (!stage) {
        for (int x = b.xMax; x >= b.xMin; --x)
            for (int y = b.yMin; y <= b.yMax; ++y) {
                for (int z = b.zMin; z <= b.zMax; ++z)
                    rows.Put(static_cast<std::size_t>(z - b.zMin), v[z][y][x]);
                rows.Flush(cz);
            }
        return;
    }
    const int workers = WorkerCount(uint64_t{block} * slice * sizeof(T), static_cast<int32_t>(cy));
    for (int x = b.xMax; x >= b.xMin; x -= static_cast<int>(block)) {
        const std::size_t n = std::min(block, static_cast<std::size_t>(x - b.xMin) + 1);
        const int first = x - static_cast<int>(n) + 1;
        // Each row of the box fills its own part of every staged slice.
        ForEachSlice(static_cast<int32_t>(cy), workers, [&](int, int32_t row) {
            const int y = b.yMin + row;
            T tile[kTile][kTile];
            for (int z0 = b.zMin; z0 <= b.zMax; z0 += static_cast<int>(kTile)) {
                const std::size_t zn = std::min(kTile, static_cast<std::size_t>(b.zMax - z0) + 1);
                for (std::size_t k = 0; k < zn; ++k)
                    std::copy_n(v[z0 + static_cast<int>(k)][y] + first, n, tile[k]);
                T* to = stage + static_cast<std::size_t>(row) * cz +
                        static_cast<std::size_t>(z0 - b.zMin);
                TurnTile(tile, n, zn, to, stride);
            }
        });
        for (std::size_t j = 0; j < n; ++j)
            rows.Run(stage + j * stride, slice);
    }
}

template <class T>
bool Write(const ScanHeader& volume, const T* const* const* v, const CropBox& b, AxisOrder order,
           ByteSink& sink) {
    if (!CropBoxFits(volume, b))
        return false;
    const auto head = CropHeader(volume, b, order).Encode();
    const std::size_t cx = static_cast<std::size_t>(b.xMax - b.xMin) + 1;
    const std::size_t cz = static_cast<std::size_t>(b.zMax - b.zMin) + 1;
    RowWriter<T> rows(sink, order == AxisOrder::ZYX ? cz : cx);
    sink.Write(head.data(), head.size());
    switch (order) {
    case AxisOrder::XYZ:
        for (int z = b.zMin; z <= b.zMax; ++z)
            for (int y = b.yMin; y <= b.yMax; ++y)
                rows.Run(v[z][y] + b.xMin, cx);
        break;
    case AxisOrder::XZY:
        for (int y = b.yMin; y <= b.yMax; ++y)
            for (int z = b.zMax; z >= b.zMin; --z)
                rows.Run(v[z][y] + b.xMin, cx);
        break;
    case AxisOrder::ZYX:
        WriteTurned(v, b, rows);
        break;
    }
    return true;
}

} // namespace

bool CropBoxFits(const ScanHeader& volume, const CropBox& b) {
    return AxisFits(b.xMin, b.xMax, volume.xSize) && AxisFits(b.yMin, b.yMax, volume.ySize) &&
           AxisFits(b.zMin, b.zMax, volume.zSize);
}

ScanHeader CropHeader(const ScanHeader& volume, const CropBox& b, AxisOrder order) {
    ScanHeader h = volume;
    h.xLowMargin = Grow(h.xLowMargin, b.xMin);
    h.xHighMargin = Grow(h.xHighMargin, volume.xSize - 1 - b.xMax);
    h.yHighMargin = Grow(h.yHighMargin, volume.ySize - 1 - b.yMax);
    h.yLowMargin = Grow(h.yLowMargin, b.yMin);
    h.zHighMargin = Grow(h.zHighMargin, volume.zSize - 1 - b.zMax);
    h.zLowMargin = Grow(h.zLowMargin, b.zMin);
    const auto cx = static_cast<int16_t>(b.xMax - b.xMin + 1);
    const auto cy = static_cast<int16_t>(b.yMax - b.yMin + 1);
    const auto cz = static_cast<int16_t>(b.zMax - b.zMin + 1);
    h.xSize = order == AxisOrder::ZYX ? cz : cx;
    h.ySize = order == AxisOrder::XZY ? cz : cy;
    h.zSize = order == AxisOrder::XYZ ? cz : order == AxisOrder::XZY ? cy : cx;
    return h;
}

bool WriteCrop(const ScanHeader& volume, const unsigned char* const* const* voxels,
               const CropBox& box, AxisOrder order, ByteSink& sink) {
    return Write(volume, voxels, box, order, sink);
}

bool WriteCrop(const ScanHeader& volume, const float* const* const* voxels, const CropBox& box,
               AxisOrder order, ByteSink& sink) {
    return Write(volume, voxels, box, order, sink);
}

bool NameIsRealQel(const std::string& fileName) {
    static const std::string kExtension = ".realqel";
    const std::size_t slash = fileName.rfind('/');
    const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    if (name.size() < kExtension.size())
        return false;
    std::string tail = name.substr(name.size() - kExtension.size());
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == kExtension;
}
