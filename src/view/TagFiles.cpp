// Tag Load, Tag Save and Sphere: the tag list to and from text files.
#include "core/TagFile.h"
#include "document/QuarvelDoc.h"
#include "document/ReplaceFile.h"
#include "platform/File.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "view/QuarvelView.h"

#include <cerrno>
#include <cstdio>

namespace {

constexpr const char* kTagFilter = "qel tag files (*.ttg)|*.ttg|All files (*.*)|*.*||";
constexpr const char* kSphereFilter = "qel sph files (*.sph)|*.sph|All files (*.*)|*.*||";

// Runs a file command; a file error ends it with the error box.
template <class Body> void ReportingFileErrors(Body body) {
    try {
        body();
    } catch (const CFileException& e) {
        platform::ReportFileError(e);
    }
}

} // namespace

void CQuarvelView::LoadTagList(bool spheres) {
    const std::string path = platform::GetOpenFileName(
        nullptr, spheres ? kSphereFilter : kTagFilter, spheres ? "sph" : "ttg");
    if (path.empty())
        return;
    ReportingFileErrors([&] {
        CFile file;
        CFileException::Cause cause = CFileException::none;
        if (!file.Open(path, CFile::modeRead, &cause))
            throw CFileException(cause, path);
        m_nTags = 0;
        m_nCurrentTag = 1;
        // Once the file is closed the view is invalidated; after a read error too, so that the
        // tags read until then are drawn while the error is reported.
        const auto closeAndInvalidate = [&] {
            file.Close();
            Invalidate(TRUE);
        };
        TextLineReader reader(
            [&file](char* buffer, std::size_t count) { return file.Read(buffer, count); });
        try {
            if (spheres)
                ReadSphereLines(reader, m_pTags, kMaxTags, m_nTags, m_nTagRadius);
            else
                ReadTagLines(reader, m_pTags, kMaxTags, m_nTags);
        } catch (const CFileException&) {
            closeAndInvalidate();
            throw;
        }
        closeAndInvalidate();
    });
}

void CQuarvelView::OnTagLoad() {
    LoadTagList(false);
}

void CQuarvelView::OnTagSphere() {
    LoadTagList(true);
}

void CQuarvelView::OnTagSave() {
    const CQuarvelDoc* doc = GetDocument();
    const std::string path = platform::GetSaveFileName(nullptr, kTagFilter, "ttg",
                                                       DefaultTagFileName(doc->GetTitle()), true);
    if (path.empty())
        return;
    const ScanHeader& h = doc->m_header;
    const SliceTableRows rows(doc->m_bEmpty ? nullptr : doc->GetVolume(),
                              {h.xSize, h.ySize, h.zSize});
    std::string text;
    for (int i = 0; i < m_nTags; ++i) {
        const TagLine line = TagLineFor(m_pTags[i], rows, m_bAverage27, h.greyScale, h.greyOffset);
        text += FormatTagLine(line.x, line.y, line.z, line.value);
    }
    ReportingFileErrors([&] { ReplaceFileWith(path, text); });
}
