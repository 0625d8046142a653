#include "platform/DocTemplate.h"

#include "platform/Document.h"
#include "platform/MessageBox.h"
#include "platform/View.h"

#include <new>

namespace {

// The views learn of a new document or file.
void InitialUpdate(CDocument& document) {
    for (CView* view : document.Views())
        view->OnInitialUpdate();
}

} // namespace

void CSingleDocTemplate::SetDefaultTitle() {
    m_pDocument->ClearPathName();
    m_pDocument->SetTitle("Untitled");
}

bool CSingleDocTemplate::NewDocument() {
    SetDefaultTitle();
    if (!m_pDocument->OnNewDocument())
        return false;
    m_pDocument->SetModifiedFlag(false);
    InitialUpdate(*m_pDocument);
    return true;
}

bool CSingleDocTemplate::OpenDocumentFile(const std::string& path) {
    CFile file;
    CFileException::Cause cause = CFileException::none;
    if (!file.Open(path, CFile::modeRead, &cause)) {
        platform::AppMessageBox(CFileException(cause, path).what(), platform::Icon::Stop);
        return false;
    }
    std::string failure;
    try {
        if (file.GetLength() != 0) {
            m_pDocument->DeleteContents();
            CArchive archive(&file, false);
            m_pDocument->Serialize(archive);
        }
    } catch (const CFileException& e) {
        failure = std::string("Failed to open document.\n") + e.what();
    } catch (const std::bad_alloc&) {
        failure = "Failed to open document: not enough memory.";
    }
    if (!failure.empty()) {
        platform::AppMessageBox(failure, platform::Icon::Stop);
        m_pDocument->DeleteContents();
        SetDefaultTitle();
        m_pDocument->OnNewDocument();
        return false;
    }
    m_pDocument->SetModifiedFlag(false);
    m_pDocument->SetPathName(path);
    if (m_opened)
        m_opened(path);
    InitialUpdate(*m_pDocument);
    return true;
}
