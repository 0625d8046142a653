/*
 * Holds a document's title, path, modified flag and views, and passes changes on to the views.
 * Views are plain pointers. AddView links both ways, RemoveView only takes the pointer out of the
 * list, and the destructor tells each listed view that its document is gone.
 */
#include "platform/Document.h"

#include "platform/View.h"

#include <algorithm>

CDocument::~CDocument() {
    for (CView* view : m_views)
        view->SetDocument(nullptr);
}

void CDocument::Serialize(CArchive&) {}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    SetModifiedFlag(false);
    return TRUE;
}

void CDocument::DeleteContents() {}

void CDocument::AddView(CView* view) {
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
    view->SetDocument(this);
}

void CDocument::RemoveView(CView* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint) {
    for (CView* view : m_views)
        if (view != sender)
            view->OnUpdate(sender, hint);
}

void CDocument::SetTitle(const std::string& title) {
    m_strTitle = title;
    if (m_titleChanged)
        m_titleChanged();
}

void CDocument::SetPathName(const std::string& path) {
    m_strPathName = path;
    const std::size_t slash = path.find_last_of('/');
    // The title is the text after the last '/': "/tmp/map.qel" gives "map.qel".
    SetTitle(slash == std::string::npos ? path : path.substr(slash + 1));
}
