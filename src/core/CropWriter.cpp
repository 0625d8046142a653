#include "core/CropWriter.h"

#include "core/LittleEndian.h"

#include <cctype>
#include <vector>

namespace {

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

    void Run(const T* run, std::size_t count) {
        if (sizeof(T) == 1 || HostIsLittleEndian()) {
            m_sink.Write(run, count * sizeof(T));
            return;
        }
        for (std::size_t i = 0; i < count; ++i)
            Put(i, run[i]);
        m_sink.Write(m_stage.data(), count * sizeof(T));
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
        for (int x = b.xMax; x >= b.xMin; --x)
            for (int y = b.yMin; y <= b.yMax; ++y) {
                for (int z = b.zMin; z <= b.zMax; ++z)
                    rows.Put(static_cast<std::size_t>(z - b.zMin), v[z][y][x]);
                rows.Flush(cz);
            }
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
