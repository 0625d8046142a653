/*
 * Loads a volume when the framework reads the document. Serialize drops any previous volume, picks
 * Rvk by the file's name or Qel and RealQel by the header's sizes and the file's length, then
 * reads the slices on worker threads and marks the document loaded. The 8-bit slices are allocated
 * for both layouts; a RealQel load also allocates floating-point slices and maps each one to grey
 * levels. An exception during a read releases both volumes before it passes on, so the document
 * never keeps a half-read volume.
 */
#include "document/QuarvelDoc.h"

#include "core/GreyMap.h"
#include "core/LittleEndian.h"
#include "core/SliceWorkers.h"
#include "core/VolumeLayout.h"
#include "document/FatalError.h"
#include "platform/MessageBox.h"
#include "platform/View.h"

#include <cstdlib>
#include <new>

// The command and update tables are filled once, at construction.
CQuarvelDoc::CQuarvelDoc() {
    MapEnablingCommands();
    MapDocumentCommands();
}

CQuarvelDoc* CQuarvelDoc::CreateObject() {
    // With std::nothrow, running out of memory returns nullptr instead of throwing.
    return new (std::nothrow) CQuarvelDoc;
}

CQuarvelDoc::~CQuarvelDoc() {
    ReleaseVolumes();
    // m_imageBuffer is released with free, so it has to come from the malloc family.
    std::free(m_imageBuffer);
}

BOOL CQuarvelDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    UpdateAllViews(nullptr);
    return TRUE;
}

void CQuarvelDoc::AllocateVolume() {
    AllocateLayout(m_header, m_sliceBlocks, m_slices, m_rows, m_volume);
}

void CQuarvelDoc::AllocateRealVolume() {
    AllocateLayout(m_header, m_realSliceBlocks, m_realSlices, m_realRows, m_realVolume);
}

void CQuarvelDoc::ReleaseVolumes() {
    // Each layout is released only when one of its pointers is set, so a second call, or a call
    // before any load, does nothing to it.
    if (m_volume || m_slices)
        ReleaseLayout(m_sliceBlocks, m_slices, m_rows, m_volume);
    if (m_realVolume || m_realSlices)
        ReleaseLayout(m_realSliceBlocks, m_realSlices, m_realRows, m_realVolume);
    // This flag disables every command that needs a loaded volume until Finish clears it.
    m_bEmpty = TRUE;
    m_bReal = false;
}

void CQuarvelDoc::Serialize(CArchive& ar) {
    // The view is looked up before the load so that Finish can repaint it.
    CView* view = GetFirstView();
    if (ar.IsStoring())
        return;
    // The old volume goes first, so a refused file leaves the document empty.
    ReleaseVolumes();
    CFile& file = *ar.GetFile();
    m_filePath = file.GetFilePath();
    m_fileName = file.GetFileName();
    // m_loadedFile identifies the file that was read; WriteRawDescription refuses to write over
    // it.
    m_loadedFile = file.GetFileId();
    bool loaded = false;
    try {
        if (NameIsRvk(m_fileName)) {
            loaded = ReadRvk(file);
        } else {
            // The sizes start zeroed, and a file shorter than 6 bytes is refused through `got`.
            unsigned char sizes[6] = {};
            const std::size_t got = file.Read(sizes, sizeof sizes);
            const uint16_t x = LoadU16(sizes), y = LoadU16(sizes + 2), z = LoadU16(sizes + 4);
            // Sizes 100, 100, 10 with a length of 100512 give Qel.
            const VolumeFileKind kind = got == sizeof sizes
                                            ? ClassifyByLength(x, y, z, file.GetLength())
                                            : VolumeFileKind::Refused;
            // plane is the byte size of one 8-bit slice; it fits in 32 bits because each size is
            // below 2^16.
            const uint32_t plane = static_cast<uint32_t>(x) * y;
            if (kind == VolumeFileKind::Qel)
                ReadQel(file, plane);
            else if (kind == VolumeFileKind::RealQel)
                ReadRealQel(file, plane);
            // Qel and RealQel reads report failure by throwing, so reaching here means the read
            // finished.
            loaded = kind != VolumeFileKind::Refused;
        }
    } catch (...) {
        // A failed load keeps nothing of its volume.
        ReleaseVolumes();
        // Rethrown so that the framework reports the failure.
        throw;
    }
    if (!loaded) {
        // After a refusal only the message is shown, and m_bEmpty stays TRUE.
        RefuseFile();
        return;
    }
    Finish(view);
}

void CQuarvelDoc::RefuseFile() {
    platform::MessageBox(nullptr, "Not a Qel file or incorrect size.", "Error",
                         platform::Icon::Stop);
}

void CQuarvelDoc::ReadHeader(CFile& file) {
    unsigned char bytes[kScanHeaderBytes];
    file.SeekToBegin();
    // The header is read again from the start and decoded whole, its sizes included.
    file.ReadExactly(bytes, sizeof bytes);
    m_header = ScanHeader::Decode(bytes);
}

namespace {

// Where slice z of slices of the given bytes starts in a Qel or RealQel file.
uint64_t SliceOffset(std::size_t bytes, int32_t z) {
    // The offset is the header size plus bytes * z, computed in 64 bits so large volumes do not
    // overflow.
    return kScanHeaderBytes + static_cast<uint64_t>(bytes) * static_cast<uint64_t>(z);
}

} // namespace

// The slices are read on several threads, each slice in one read as soon as its pages are
// present; a slice is never read in pieces, so a failed read cannot leave part of one stale.
void CQuarvelDoc::ReadQel(CFile& file, uint32_t plane) {
    ReadHeader(file);
    AllocateVolume();
    // When no slice table was allocated, no slice is read.
    const int32_t z = m_slices ? m_header.zSize : 0;
    ForEachSlice(z, WorkerCount(uint64_t{plane} * z, z), [&](int, int32_t k) {
        // Each slice's pages are made present before its single read.
        MakePresent(m_sliceBlocks, m_slices[k], plane);
        file.ReadExactlyAt(m_slices[k], plane, SliceOffset(plane, k));
    });
}

// Each slice is read into its floating-point block, which stages it, and mapped to grey
// levels right after the read.
void CQuarvelDoc::ReadRealQel(CFile& file, uint32_t plane) {
    m_bReal = true;
    ReadHeader(file);
    AllocateVolume();
    AllocateRealVolume();
    // Scale and offset are edited before any slice is read; they are copied to locals that every
    // worker reads.
    EditScaleAndOffset();
    const float scale = m_header.greyScale;
    const float offset = m_header.greyOffset;
    const std::size_t bytes = static_cast<std::size_t>(plane) * sizeof(float);
    const int32_t z = m_slices ? m_header.zSize : 0;
    ForEachSlice(z, WorkerCount(uint64_t{plane} * z * 5, z), [&](int, int32_t k) {
        float* real = m_realSlices[k];
        unsigned char* grey = m_slices[k];
        MakePresent(m_realSliceBlocks, real, bytes);
        MakePresent(m_sliceBlocks, grey, plane);
        file.ReadExactlyAt(real, bytes, SliceOffset(bytes, k));
        // On a big-endian host each float is rebuilt in place from its file bytes, one at a time.
        if (!HostIsLittleEndian())
            for (uint32_t j = 0; j < plane; ++j)
                real[j] = LoadF32(reinterpret_cast<const unsigned char*>(real + j));
        // Each slice is mapped from its own floats right after its read, so no second pass over
        // the volume is needed.
        RealToGreyRun(real, grey, plane, scale, offset);
    });
}

void CQuarvelDoc::Finish(CView* view) {
    // Reached only after a successful load, which enables the commands that need a volume.
    m_bEmpty = FALSE;
    m_bNewVolume = TRUE;
    if (view)
        view->UpdateWindow();
}
