// The document of the document/view pair: title, path, views and the load step. It handles
// commands routed to it from its view's frame.
#pragma once

#include "platform/CmdTarget.h"
#include "platform/File.h"
#include "platform/Types.h"

#include <functional>
#include <string>
#include <vector>

class CView;

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;

    // Reads (or, storing, writes) the document through the archive; errors are thrown.
    virtual void Serialize(CArchive& ar);
    // The new-document step: clears the contents and the modified flag.
    virtual BOOL OnNewDocument();
    // Clears the document's contents; runs before every load, after a failed one and on New.
    virtual void DeleteContents();

    void AddView(CView* view);
    void RemoveView(CView* view);
    CView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    const std::vector<CView*>& Views() const { return m_views; }
    // Tells every view but the sender that the document changed.
    void UpdateAllViews(CView* sender, LPARAM hint = 0);

    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return m_strPathName; }
    // Records the path and takes the file's name as the title.
    void SetPathName(const std::string& path);
    void ClearPathName() { m_strPathName.clear(); }
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // Called whenever the title changes (the frame shows it).
    std::function<void()> m_titleChanged;

private:
    std::vector<CView*> m_views;
    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bModified = false;
};
