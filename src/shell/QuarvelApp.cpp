/*
 * Sets up the application: the constructor maps the about, new, open and print-setup commands, and
 * InitInstance loads settings with up to 16 recent files, adds a single-document template whose
 * factories build the document, frame and view, registers shell file types, then runs the command
 * line.
 */
#include "shell/QuarvelApp.h"

#include "document/QuarvelDoc.h"
#include "platform/DocTemplate.h"
#include "platform/FrameWnd.h"
#include "resources/Resource.h"
#include "shell/AboutDlg.h"
#include "shell/MainFrm.h"
#include "view/QuarvelView.h"

CQuarvelApp::CQuarvelApp() : CWinApp(nullptr) {
    OnCommand(ID_APP_ABOUT, &CQuarvelApp::OnAppAbout);
    OnCommand(ID_FILE_NEW, &CWinApp::OnFileNew);
    OnCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen);
    OnCommand(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup);
}

CQuarvelApp::~CQuarvelApp() = default;

BOOL CQuarvelApp::InitInstance() {
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(16);
    auto* pDocTemplate = new CSingleDocTemplate(
        IDR_MAINFRAME, [] { return new CQuarvelDoc; }, &CMainFrame::CreateObject,
        [](QWidget* parent) { return new CQuarvelView(parent); });
    AddDocTemplate(pDocTemplate);
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // Start-up ends with FALSE when the command fails or leaves no main window, before anything is
    // shown.
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    if (!m_pMainWnd)
        return FALSE;
    m_pMainWnd->show();
    m_pMainWnd->activateWindow();
    m_pMainWnd->repaint();
    m_pMainWnd->DragAcceptFiles();
    return TRUE;
}

void CQuarvelApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
