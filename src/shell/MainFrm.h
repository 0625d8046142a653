// The main frame: the view as its client, a flat dockable tool bar, a status bar of six panes
// (five read-outs, then the message pane) and the start-up notice.
#pragma once

#include "platform/FrameWnd.h"
#include "platform/StatusBar.h"
#include "platform/ToolBar.h"

#include <string>

class CMainFrame : public CFrameWnd {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    // Dynamic creation by the document template.
    static CFrameWnd* CreateObject();

    CStatusBar* GetStatusBar() { return &m_wndStatusBar; }
    CToolBar* GetToolBar() { return &m_wndToolBar; }

protected:
    BOOL PreCreateWindow() override;
    int OnCreate(CCreateContext* pContext) override;

private:
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
};

// The start-up notice's fifteen lines, each ended by a line feed.
std::string StartupNoticeText();
