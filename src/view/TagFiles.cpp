// Tag Load, Tag Save and Sphere: the tag list to and from text files.
#include "core/TagFile.h"
#include "document/QuarvelDoc.h"
#include "platform/File.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "view/QuarvelView.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr const char* kTagFilter = "qel tag files (*.ttg)|*.ttg|All files (*.*)|*.*||";
constexpr const char* kSphereFilter = "qel sph files (*.sph)|*.sph|All files (*.*)|*.*||";

// Runs a file command; a file error ends it with the error box.
template <class Body> void ReportingFileErrors(Body body) {
    try {
        body();
    } catch (const CFileException& e) {
        platform::AppMessageBox(e.what(), platform::Icon::Stop);
    }
}

// A name for a temporary file beside the given one, in the same folder.
std::string TemporaryBeside(const std::string& path) {
    static std::atomic<unsigned> serial{0};
    const std::size_t slash = path.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) +
           ".tmp";
}

// Writes the text to a temporary file and renames it over the target once all of it is
// written, so that a failed write leaves an existing file as it was.
void ReplaceFile(const std::string& path, const std::string& text) {
    const std::string temporary = TemporaryBeside(path);
    CFile file;
    CFileException::Cause cause = CFileException::none;
    if (!file.Open(temporary, CFile::modeWrite | CFile::modeCreate, &cause))
        throw CFileException(cause, path);
    try {
        file.Write(text.data(), text.size());
    } catch (const CFileException& e) {
        file.Close();
        std::remove(temporary.c_str());
        throw CFileException(e.m_cause, path, e.m_lOsError);
    }
    file.Close();
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        throw CFileException(CFileException::accessDenied, path, error);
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
        // Invalidated before reading, so that the tags read before a read error are drawn too.
        Invalidate(TRUE);
        TextLineReader reader(
            [&file](char* buffer, std::size_t count) { return file.Read(buffer, count); });
        if (spheres)
            ReadSphereLines(reader, m_pTags, kMaxTags, m_nTags, m_nTagRadius);
        else
            ReadTagLines(reader, m_pTags, kMaxTags, m_nTags);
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
    ReportingFileErrors([&] { ReplaceFile(path, text); });
}
