// The single-document template: one document, reused for every file opened.
#pragma once

#include <functional>
#include <string>

class CDocument;

class CSingleDocTemplate {
public:
    explicit CSingleDocTemplate(CDocument* document) : m_pDocument(document) {}

    CDocument* GetDocument() const { return m_pDocument; }

    // Opens a file into the document: a file that cannot be opened is reported and changes
    // nothing; an empty file is not read but gives its name to the document; an error during
    // the load is reported, then the document gets its default title and its new-document
    // step. True when the open counts as done.
    bool OpenDocumentFile(const std::string& path);
    // File New: the default title and the new-document step.
    bool NewDocument();

    // Called with the path of every file whose open counted as done (the recent-file list).
    std::function<void(const std::string&)> m_opened;

private:
    void SetDefaultTitle();

    CDocument* m_pDocument;
};
