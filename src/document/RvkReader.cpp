// The rvk projection reader: one block of 16-bit projections, corrected by per-row dark
// levels and scaled so that the reference window's mean becomes grey level 240.
#include "core/LittleEndian.h"
#include "core/RvkCorrection.h"
#include "core/RvkLayout.h"
#include "core/SliceWorkers.h"
#include "document/QuarvelDoc.h"
#include "document/RvkDialog.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace {

struct BlockChoice {
    int repeat;
    int block;
};

// The dialog proposes the last repeat and block; Cancel keeps the proposal.
BlockChoice ChooseBlock(const ScanHeader& header) {
    CrvkDialog dialog;
    dialog.m_nRepeat = dialog.m_nMaxRepeat = header.repeats;
    dialog.m_nBlock = dialog.m_nMaxBlock = header.blocks;
    if (dialog.DoModal() == IDOK)
        return {dialog.m_nRepeat, dialog.m_nBlock};
    return {header.repeats, header.blocks};
}

bool ChoiceInRange(const BlockChoice& choice, const ScanHeader& header) {
    return choice.repeat >= 1 && choice.repeat <= header.repeats && choice.block >= 1 &&
           choice.block <= header.blocks;
}

// The file's values are little-endian.
void ToHostOrder(uint16_t* image, uint64_t bytes) {
    if (!HostIsLittleEndian())
        for (uint64_t i = 0; i < bytes / 2; ++i)
            image[i] = LoadU16(reinterpret_cast<const unsigned char*>(image + i));
}

// One image in one read at the current position.
void ReadImage(CFile& file, uint16_t* image, uint64_t bytes) {
    file.ReadExactly(image, static_cast<std::size_t>(bytes));
    ToHostOrder(image, bytes);
}

// One image for each worker but the first, which has the document's.
std::vector<std::vector<uint16_t>> WorkerImages(int workers, uint64_t bytes) {
    std::vector<std::vector<uint16_t>> images(static_cast<std::size_t>(workers - 1));
    for (std::vector<uint16_t>& image : images)
        image.resize(static_cast<std::size_t>(bytes / 2));
    return images;
}

} // namespace

bool CQuarvelDoc::ReadRvk(CFile& file) {
    const uint64_t length = file.GetLength();
    if (length < kScanHeaderBytes)
        return false;
    unsigned char bytes[kScanHeaderBytes];
    file.SeekToBegin();
    file.ReadExactly(bytes, sizeof bytes);
    ScanHeader header = ScanHeader::Decode(bytes);
    const std::optional<RvkGeometry> geometry = RvkGeometryOf(header);
    if (!geometry)
        return false;
    const RvkGeometry g = *geometry;
    header.xSize = g.x;
    header.ySize = g.y;
    header.zSize = g.z;
    if (header.version < 5)
        header.repeats = 1;
    const BlockChoice choice = ChooseBlock(header);
    // A header without blocks or repeats leaves no block to load.
    if (!ChoiceInRange(choice, header))
        return false;
    const int64_t blockStart = RvkBlockStart(choice.repeat, choice.block, header.blocks, g.z);
    if (!RvkFileHoldsBlock(g, blockStart, length))
        return false;
    m_header = header;

    std::free(m_imageBuffer);
    m_imageBuffer = static_cast<uint16_t*>(std::malloc(static_cast<std::size_t>(g.imageBytes)));
    if (!m_imageBuffer)
        throw std::bad_alloc();
    std::vector<uint16_t> levels(static_cast<std::size_t>(g.y));
    AllocateVolume();

    const std::size_t x = static_cast<std::size_t>(g.x);
    ReadImage(file, m_imageBuffer, g.imageBytes);
    for (int i = 0; i < g.y; ++i)
        levels[i] = DarkRowLevel(m_imageBuffer + i * x, g.x);
    ReadImage(file, m_imageBuffer, g.imageBytes);
    const int windowStart = RvkWindowStart(g.x, g.extraImage);
    const float scale =
        RvkGreyScale(ReferenceWindowMean(m_imageBuffer, g.x, g.y, windowStart, levels.data()));
    m_header.greyScale = scale;
    m_header.greyOffset = 0.0f;

    // The projections are corrected independently of one another: several threads, each
    // projection in one read into its worker's image as soon as its slice's pages are present.
    const std::size_t plane = x * static_cast<std::size_t>(g.y);
    const int workers = WorkerCount(uint64_t{plane} * g.z, g.z);
    std::vector<std::vector<uint16_t>> images = WorkerImages(workers, g.imageBytes);
    ForEachSlice(g.z, workers, [&](int w, int32_t k) {
        uint16_t* image = w ? images[static_cast<std::size_t>(w - 1)].data() : m_imageBuffer;
        unsigned char* slice = m_slices[k];
        MakePresent(m_sliceBlocks, slice, plane);
        file.ReadExactlyAt(image, static_cast<std::size_t>(g.imageBytes),
                           RvkProjectionOffset(g, blockStart, k));
        ToHostOrder(image, g.imageBytes);
        for (int i = 0; i < g.y; ++i)
            ProjectionRowToGrey(image + i * x, slice + i * x, g.x, levels[i], scale);
    });
    return true;
}
