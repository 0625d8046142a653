// The volume document: the scan header and the in-memory volumes of the one open file.
#pragma once

#include "core/FileId.h"
#include "core/ScanHeader.h"
#include "document/VolumeAllocation.h"
#include "platform/Document.h"

#include <cstdint>
#include <string>

class CQuarvelDoc : public CDocument {
public:
    CQuarvelDoc();
    ~CQuarvelDoc() override;
    // A new document for the template, or null when memory runs out.
    static CQuarvelDoc* CreateObject();

    // Loads a Qel, RealQel or rvk file; a storing archive writes nothing.
    void Serialize(CArchive& ar) override;
    // Has the views repainted; the volume and the header stay as they are.
    BOOL OnNewDocument() override;

    // Builds the 8-bit (or floating-point) volume for the header's sizes: one block per slice,
    // a row table and a slice table. Contents are left to the caller.
    void AllocateVolume();
    void AllocateRealVolume();
    // Releases both volumes and marks the document empty.
    void ReleaseVolumes();
    // The 8-bit slice table: voxel (x, y, z) is [z][y][x]; null while no volume is loaded.
    unsigned char*** GetVolume() const { return m_volume; }
    // Runs the scale-and-offset dialog and recomputes the 8-bit volume from the
    // floating-point one.
    void RescaleVolume();

    // Enabling of the volume commands: loaded, loaded with floating-point data, or never.
    void OnUpdateHeaderInformation(CCmdUI* pCmdUI);
    void OnUpdateCopyMetadata(CCmdUI* pCmdUI);
    void OnUpdateExportCrop(CCmdUI* pCmdUI);
    void OnUpdateExportImageJ(CCmdUI* pCmdUI);
    void OnUpdateExportDrishti(CCmdUI* pCmdUI);
    void OnUpdateViewSlice(CCmdUI* pCmdUI);
    void OnUpdateViewZoom(CCmdUI* pCmdUI);
    void OnUpdateViewContrastBrightness(CCmdUI* pCmdUI);
    void OnUpdateContrast(CCmdUI* pCmdUI);
    void OnUpdateExportBitmaps(CCmdUI* pCmdUI);
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnUpdateFilePrint(CCmdUI* pCmdUI);
    void OnUpdateScaleOffset(CCmdUI* pCmdUI);
    void OnUpdateTagSave(CCmdUI* pCmdUI);
    void OnUpdateFileSave(CCmdUI* pCmdUI);

    // The exports and the metadata commands (CropExport.cpp, Exports.cpp, Metadata.cpp).
    void OnExportCrop();
    void OnExportImageJ();
    void OnExportDrishti();
    void OnCopyMetadata();
    void OnHeaderInformation();
    void MapDocumentCommands();
    // Writes the text as the base of the loaded path plus the extension; tells the user when
    // it could not be written.
    void WriteRawDescription(const std::string& extension, const std::string& text);

    ScanHeader m_header;
    BOOL m_bEmpty = TRUE;
    BOOL m_bNewVolume = FALSE;
    unsigned char*** m_volume = nullptr;
    float*** m_realVolume = nullptr;
    unsigned char** m_slices = nullptr;
    float** m_realSlices = nullptr;
    uint16_t* m_imageBuffer = nullptr;
    unsigned char** m_rows = nullptr;
    float** m_realRows = nullptr;
    std::string m_filePath;
    std::string m_fileName;
    // The file the volume was read from.
    FileId m_loadedFile;
    int32_t m_cropXMin = 0;
    int32_t m_cropXMax = 0;
    int32_t m_cropYMin = 0;
    int32_t m_cropYMax = 0;
    int32_t m_cropZMin = 0;
    int32_t m_cropZMax = 0;
    bool m_bCropBox = false;
    bool m_bReal = false;

private:
    // Where each volume's slice blocks lie, for their release.
    detail::SliceBlocks m_sliceBlocks;
    detail::SliceBlocks m_realSliceBlocks;

    void MapEnablingCommands();
    void EnableWhenLoaded(CCmdUI* pCmdUI) const;
    void ReadQel(CFile& file, uint32_t plane);
    void ReadRealQel(CFile& file, uint32_t plane);
    // False when the file is refused.
    bool ReadRvk(CFile& file);
    // Tells the user that the file is not one the program reads.
    void RefuseFile();
    void ReadHeader(CFile& file);
    // Runs the scale-and-offset dialog on the header's grey scale and offset.
    void EditScaleAndOffset();
    // The volume is loaded: flags set and the view repainted at once.
    void Finish(CView* view);
};
