/*
 * Builds the main frame's bars and shows the start-up notice. OnCreate runs the base creation,
 * then creates the tool bar and loads it from IDR_MAINFRAME, then creates the status bar with the
 * indicators array; the first failure returns -1 and skips every later step. Only after both bars
 * exist is the tool bar docked and the notice shown.
 */
#include "shell/MainFrm.h"

#include "platform/MessageBox.h"
#include "resources/ProgramResources.h"
#include "resources/Resource.h"

namespace {
// The status bar's panes in order: five read-outs, then the message pane.
const UINT indicators[] = {
    ID_INDICATOR_VOXEL,  ID_INDICATOR_VALUE, ID_INDICATOR_DISTANCE,
    ID_INDICATOR_ANGLES, ID_INDICATOR_MEAN,  ID_SEPARATOR,
};
} // namespace

std::string StartupNoticeText() {
    const ContactTexts& contacts = Contacts();
    // Starting with a std::string makes each + an append; a plain literal plus a const char* would
    // not compile.
    return std::string("The Dorvik X-ray micro-tomography research facility is\n"
                       "designed, run and under constant development by\n"
                       "the ") +
           contacts.developer +
           ".\n"
           "\n"
           "The facility's scanners, the reconstructions and this viewer\n"
           "are research tools: results obtained with them should be\n"
           "checked before they are relied on, and publications that\n"
           "use them should acknowledge the facility. The programs come\n"
           "without any warranty.\n"
           "\n"
           "Anyone who uses the system, directly or indirectly, or who\n"
           "wishes to do so, is asked to get in touch with the developer.\n"
           "E-mail: " +
           contacts.email +
           "\n"
           "\n"
           "For details see " +
           contacts.web + "\n";
}

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

CFrameWnd* CMainFrame::CreateObject() {
    return new CMainFrame;
}

BOOL CMainFrame::PreCreateWindow() {
    return CFrameWnd::PreCreateWindow();
}

int CMainFrame::OnCreate(CCreateContext* pContext) {
    if (CFrameWnd::OnCreate(pContext) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, AFX_IDW_TOOLBAR) || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!m_wndStatusBar.Create(this, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, sizeof(indicators) / sizeof(UINT)))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    // Both the bar and the frame enable docking before DockControlBar places the bar.
    DockControlBar(&m_wndToolBar);
    platform::MessageBox(nullptr, StartupNoticeText(), "Copyright Information",
                         platform::Icon::Warning, platform::Buttons::Ok);
    return 0;
}
