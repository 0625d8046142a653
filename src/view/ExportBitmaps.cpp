// Export Bitmaps: every slice of the current plane as a numbered 8-bit bitmap file.
#include "core/BmpWriter.h"
#include "document/QuarvelDoc.h"
#include "platform/File.h"
#include "platform/FileDialog.h"
#include "platform/MainWindow.h"
#include "platform/MessageBox.h"
#include "view/QuarvelView.h"

#include <cerrno>

namespace {

constexpr const char* kBitmapFilter = "Bitmap image files (*.bmp)|*.bmp||";

} // namespace

// Writes every slice by moving the view's own slice position from 0 to LastSlice(), rebuilding and
// repainting the image each time, then restores the saved position and repaints. The loop stops at
// the first write error, reported with that file's name; otherwise only the first file that may
// not have reached disk is reported. A missing bitmap counts as ENOMEM.
void CQuarvelView::OnExportBitmaps() {
    // Nothing to write until the volume's first paint has built the bitmap for it.
    if (m_nPlane < PLANE_XY || m_nPlane > PLANE_YZ || !HasVoxels() || !m_pBits ||
        GetDocument()->m_bNewVolume)
        return;
    const std::string path = platform::GetSaveFileName(platform::MainWindow(), kBitmapFilter, "bmp",
                                                       std::string(), false);
    if (path.empty())
        return;
    const std::string base = SeriesBaseName(path);
    int* position = SlicePosition();
    const int saved = *position;
    // A last slice of 99 gives 100 files, numbered 0 to 99 by SeriesFileName.
    const int slices = LastSlice() + 1;
    std::string name, unflushed;
    int error = 0;
    WriteFailure failure;
    for (int s = 0; s < slices && error == 0; ++s) {
        *position = s;
        FillImage();
        RepaintNow(TRUE);
        name = SeriesFileName(base, s);
        bool mayNotBeOnDisk = false;
        error = m_pBits ? WriteBmpFile(name, m_bmi, m_pBits, static_cast<uint32_t>(m_nImageBytes),
                                       &mayNotBeOnDisk, &failure)
                        : (failure.error = ENOMEM);
        if (mayNotBeOnDisk && unflushed.empty())
            unflushed = name;
    }
    *position = saved;
    FillImage();
    RepaintNow(TRUE);
    if (error != 0)
        platform::ReportFileError(CFileException(failure, name));
    else if (!unflushed.empty())
        platform::ReportMayNotBeOnDisk(unflushed);
}
