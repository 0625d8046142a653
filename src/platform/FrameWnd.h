// The main frame: a top-level window with the menu, accelerators and icon of a resource, a
// view as its client, control bars, the message pane's prompts and the command routing
// view -> document -> frame -> application.
#pragma once

#include "platform/CmdTarget.h"
#include "platform/ResourceTables.h"
#include "platform/Types.h"
#include "platform/View.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CDocument;
class CMenuPrompts;
class CStatusBar;
class CToolBar;
class QMenu;

// What the frame's creation needs: how to make the view and the document it shows.
struct CCreateContext {
    std::function<CView*(QWidget* parent)> m_pNewViewClass;
    CDocument* m_pCurrentDoc = nullptr;
};

class CFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Loads menu, accelerators, icon and title of the resource, then runs the creation
    // handler; the window stays hidden. FALSE when creation failed.
    BOOL LoadFrame(UINT nIDResource, CCreateContext* pContext);

    CView* GetActiveView() const { return m_pActiveView.data(); }
    CDocument* GetActiveDocument() const;
    // The frame's own title (the first field of the resource's string).
    const std::string& GetTitle() const { return m_strTitle; }

    void EnableDocking(unsigned align);
    // Docks the tool bar along the top, also a floating one.
    void DockControlBar(CToolBar* bar);
    // Floats the tool bar in its own window with this top-left corner (screen coordinates).
    void FloatControlBar(CToolBar* bar, QPoint topLeft);
    void AddControlBar(UINT id, QWidget* bar);
    QWidget* GetControlBar(UINT id) const;

    // Routing: the active view, its document, this frame, then the application.
    bool OnCmdMsg(UINT id) override;
    bool OnUpdateCmdMsg(CCmdUI* pCmdUI) override;
    bool HasCommandHandler(UINT id) const override;
    // The command's state: its update handler's decision; where none decides the enabling,
    // the command is enabled exactly when some target handles it.
    void GetCommandState(CCmdUI* pCmdUI);
    // Runs a command from a menu item, an accelerator or a button, unless it is disabled at
    // this moment. TRUE when it ran.
    BOOL SendCommand(UINT id);

    // Idle processing: the tool bar buttons' states.
    void OnIdleUpdateCmdUI();
    // Runs the update handlers of a drop-down menu's items (as when it opens).
    void UpdateMenu(QMenu* menu);

    // The message pane: a text, the idle text ("Ready").
    void SetMessageText(const std::string& text);
    void SetIdleMessage();

    // Caption: the document's title, " - ", the frame's title.
    void OnUpdateFrameTitle();
    void DragAcceptFiles(BOOL accept = TRUE);
    // The views' initial update is the document's; this shows the frame when asked.
    void InitialUpdateFrame(bool makeVisible);

    // The menu bar's drop-down menus in order.
    std::vector<QMenu*> Menus() const;

protected:
    // Changes nothing; FALSE stops the creation.
    virtual BOOL PreCreateWindow();
    // Makes the view from the context; -1 makes the creation fail.
    virtual int OnCreate(CCreateContext* pContext);

    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;

private:
    void OnBarCheck(UINT id);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    void AddMenuEntries(QMenu* menu, const std::vector<platform::MenuEntry>& entries);
    void UpdateRecentFileMenu(QMenu* menu);
    // The prompt of a menu item in the message pane (none for a drop-down's item); the idle
    // text for no item.
    void ShowMenuPrompt(const QAction* item);
    CCmdTarget* ViewTarget() const;
    CCmdTarget* DocumentTarget() const;
    std::vector<CCmdTarget*> Route() const;

    QPointer<CView> m_pActiveView;
    std::string m_strTitle;
    Qt::ToolBarAreas m_dockAreas = Qt::TopToolBarArea;
    std::map<UINT, QPointer<QWidget>> m_bars;
    std::vector<QPointer<QAction>> m_recentActions;
    CMenuPrompts* m_pMenuPrompts;
};
