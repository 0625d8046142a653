/*
 * Creates and drives one document and its frame for File New and File Open. CreateDocumentAndFrame
 * makes whichever of the two is missing and reports through created whether this call made either,
 * so NewDocument and OpenDocumentFile undo only what they made when a later step fails. After a
 * step succeeds, the views get OnInitialUpdate, the frame is handed to m_frameCreated, and it is
 * then shown. The document is owned here only when it was made from the document class; one passed
 * to the one-argument constructor stays with its caller.
 */
#include "platform/DocTemplate.h"

#include "core/FullPath.h"
#include "platform/Document.h"
#include "platform/FrameWnd.h"
#include "platform/MessageBox.h"
#include "platform/Narrow.h"
#include "platform/ResourceTables.h"
#include "platform/View.h"

#include <new>

namespace {

// The views learn of a new document or file.
void InitialUpdate(CDocument& document) {
    // This runs after the contents are loaded or cleared, so each view starts from the finished
    // document.
    for (CView* view : document.Views())
        view->OnInitialUpdate();
}

} // namespace

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, DocumentClass document, FrameClass frame,
                                       ViewClass view)
    : m_pDocument(nullptr), m_nIDResource(nIDResource), m_documentClass(std::move(document)),
      m_frameClass(std::move(frame)), m_viewClass(std::move(view)) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    CloseAllDocuments();
}

std::string CSingleDocTemplate::GetDocString(DocStringIndex index) const {
    return platform::StringField(platform::LoadString(m_nIDResource), index);
}

std::vector<std::string> CSingleDocTemplate::GetExtensions() const {
    const std::string text = GetDocString(filterExt);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits the field on ';' and skips empty pieces. Example: ".qel;;.txt;" gives ".qel" and
    // ".txt".
    while (start < text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string CSingleDocTemplate::GetFilter() const {
    std::string patterns;
    for (const std::string& extension : GetExtensions())
        patterns += (patterns.empty() ? "*" : ";*") + extension;
    std::string filter;
    // The type's entry needs both a name and at least one pattern; otherwise the filter is only
    // the all-files entry. '|' separates names from patterns, and "||" ends the list. Example:
    // name "Maps" gives "Maps|*.qel;*.txt|All Files (*.*)|*.*||".
    if (!GetDocString(filterName).empty() && !patterns.empty())
        filter = GetDocString(filterName) + "|" + patterns + "|";
    return filter + "All Files (*.*)|*.*||";
}

void CSingleDocTemplate::CloseAllDocuments() {
    delete m_pFrame;
    m_pFrame = nullptr;
    // Only a document made from the document class is owned, so a document given to the
    // one-argument constructor is left alone here.
    if (m_ownedDocument) {
        m_ownedDocument.reset();
        m_pDocument = nullptr;
    }
}

bool CSingleDocTemplate::CreateDocumentAndFrame(bool& created) {
    created = false;
    // An existing document is reused. With neither a document nor a document class, the call ends
    // up returning false.
    if (!m_pDocument && m_documentClass) {
        m_ownedDocument.reset(m_documentClass());
        m_pDocument = m_ownedDocument.get();
        created = true;
    }
    if (!m_pFrame && m_frameClass) {
        created = true;
        m_pFrame = m_frameClass();
        CCreateContext context{m_viewClass, m_pDocument};
        // A failed frame drops the owned document too, even one made by an earlier call, because
        // CloseAllDocuments clears both.
        if (!m_pFrame || !m_pFrame->LoadFrame(m_nIDResource, &context)) {
            platform::AppMessageBox("Failed to create empty document.", platform::Icon::Stop);
            CloseAllDocuments();
            return false;
        }
    }
    return m_pDocument != nullptr;
}

void CSingleDocTemplate::ShowFrame(bool makeVisible) {
    if (!m_pFrame)
        return;
    if (m_frameCreated)
        m_frameCreated(m_pFrame);
    m_pFrame->InitialUpdateFrame(makeVisible);
}

void CSingleDocTemplate::SetDefaultTitle() {
    m_pDocument->ClearPathName();
    m_pDocument->SetTitle("Untitled");
}

bool CSingleDocTemplate::NewDocument(bool makeVisible) {
    bool created = false;
    if (!CreateDocumentAndFrame(created))
        return false;
    // The title and path are reset before OnNewDocument runs, so a title set inside it stands.
    SetDefaultTitle();
    if (!m_pDocument->OnNewDocument()) {
        // Only a document and frame made by this call are destroyed; a reused document keeps its
        // reset title.
        if (created)
            CloseAllDocuments();
        return false;
    }
    m_pDocument->SetModifiedFlag(false);
    InitialUpdate(*m_pDocument);
    ShowFrame(makeVisible);
    return true;
}

bool CSingleDocTemplate::OpenDocumentFile(const std::string& named, bool makeVisible) {
    // The path is made full first, so the error messages, the document's path and m_opened all see
    // the same text.
    const std::string path = FullPath(named);
    bool created = false;
    if (!CreateDocumentAndFrame(created))
        return false;
    CFile file;
    CFileException::Cause cause = CFileException::none;
    // The file is opened before anything is cleared, so a file that cannot be opened leaves a
    // reused document as it was.
    if (!file.Open(path, CFile::modeRead, &cause)) {
        platform::ReportFileError(CFileException(cause, path));
        if (created)
            CloseAllDocuments();
        return false;
    }
    QString failure;
    try {
        // An empty file is neither cleared into nor read; only its path and title are taken below.
        if (file.GetLength() != 0) {
            m_pDocument->DeleteContents();
            CArchive archive(&file, false);
            m_pDocument->Serialize(archive);
        }
    } catch (const CFileException& e) {
        // Both kinds of failure become one message, handled after the try block.
        failure = ToQt("Failed to open document.\n") + FileErrorText(e);
    } catch (const std::bad_alloc&) {
        failure = ToQt("Failed to open document: not enough memory.");
    }
    if (!failure.isEmpty()) {
        platform::AppUnicodeMessageBox(failure, platform::Icon::Stop);
        // A document made by this open is dropped. A reused one is cleared, retitled and put
        // through OnNewDocument again, because a partly read load may have left contents behind;
        // the result of that step is not checked.
        if (created) {
            CloseAllDocuments();
            return false;
        }
        m_pDocument->DeleteContents();
        SetDefaultTitle();
        m_pDocument->OnNewDocument();
        return false;
    }
    // Only a completed load reaches this point. The path, and the title taken from it, are
    // recorded before the recent-file hook and the views run.
    m_pDocument->SetModifiedFlag(false);
    m_pDocument->SetPathName(path);
    if (m_opened)
        m_opened(path);
    InitialUpdate(*m_pDocument);
    ShowFrame(makeVisible);
    return true;
}
