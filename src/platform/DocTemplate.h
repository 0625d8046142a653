// The single-document template: one document, reused for every file opened. A template made
// from a resource and the classes of document, frame and view creates the document and its
// frame (with the view) on first use, and names its frame "<title> - <window title>".
#pragma once

#include "platform/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDocument;
class CFrameWnd;
class CView;
class QWidget;

class CSingleDocTemplate {
public:
    // The fields of the template's string, in order.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    using DocumentClass = std::function<CDocument*()>;
    using FrameClass = std::function<CFrameWnd*()>;
    using ViewClass = std::function<CView*(QWidget* parent)>;

    // A template for a document made elsewhere, without a frame.
    explicit CSingleDocTemplate(CDocument* document) : m_pDocument(document) {}
    CSingleDocTemplate(UINT nIDResource, DocumentClass document, FrameClass frame, ViewClass view);
    ~CSingleDocTemplate();
    CSingleDocTemplate(const CSingleDocTemplate&) = delete;
    CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetFrame() const { return m_pFrame; }
    // A field of the template's string; empty when absent.
    std::string GetDocString(DocStringIndex index) const;
    // The open dialog's filter: the template's type, then all files.
    std::string GetFilter() const;
    // The extensions of the document string (".qel", ...), in their order.
    std::vector<std::string> GetExtensions() const;

    // Opens a file into the document: a file that cannot be opened is reported and changes
    // nothing; an empty file is not read but gives its name to the document; an error during
    // the load is reported, then the document gets its default title and its new-document
    // step. A document and frame made for this open are destroyed again when it fails. The
    // frame is shown when asked. The file is named by its full path from here on (a relative
    // path is taken from the current folder). True when the open counts as done.
    bool OpenDocumentFile(const std::string& named, bool makeVisible = true);
    // File New: the default title and the new-document step.
    bool NewDocument(bool makeVisible = true);
    // Destroys the frame (with its view), then the document.
    void CloseAllDocuments();

    // Called with the path of every file whose open counted as done (the recent-file list).
    std::function<void(const std::string&)> m_opened;
    // Called when a frame has become ready (the application's main window).
    std::function<void(CFrameWnd*)> m_frameCreated;

private:
    void SetDefaultTitle();
    // Makes the document and the frame when there are none; false (reported) on failure.
    bool CreateDocumentAndFrame(bool& created);
    void ShowFrame(bool makeVisible);

    CDocument* m_pDocument;
    UINT m_nIDResource = 0;
    DocumentClass m_documentClass;
    FrameClass m_frameClass;
    ViewClass m_viewClass;
    std::unique_ptr<CDocument> m_ownedDocument;
    CFrameWnd* m_pFrame = nullptr;
};
