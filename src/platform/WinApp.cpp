/*
 * Keeps the single application pointer that the constructor sets and AfxGetApp reads, and runs
 * start-up: AfxWinMain builds the QApplication, names the program, copies the arguments, then
 * calls InitInstance and either Run or ExitInstance. The document template is owned here, and its
 * callbacks feed the recent-file list and the main frame. ProcessShellCommand records the shell
 * command so that ExitInstance can skip writing settings after a registration run. It also sets
 * the failure flag that ExitInstance turns into exit status 1.
 */
#include "platform/WinApp.h"

#include "platform/AfxRes.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/FileDialog.h"
#include "platform/FrameWnd.h"
#include "platform/MainWindow.h"
#include "platform/Narrow.h"
#include "platform/Print.h"
#include "platform/RecentFileList.h"
#include "platform/ResourceTables.h"
#include "platform/ShellRegistration.h"

#include <QApplication>
#include <QFile>

namespace {

CWinApp*& TheApp() {
    // Holds the most recently constructed CWinApp; only the destructor of that same object clears
    // it.
    static CWinApp* app = nullptr;
    return app;
}

} // namespace

CWinApp* AfxGetApp() {
    return TheApp();
}

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName ? appName : "") {
    TheApp() = this;
    // Exit, the whole recent-file id range (each id passed to one handler), and the enabling of
    // the first recent-file entry are routed to this object.
    OnCommand(ID_APP_EXIT, &CWinApp::OnAppExit);
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile);
    OnUpdateCommand(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu);
}

CWinApp::~CWinApp() {
    m_pDocTemplate.reset();
    if (TheApp() == this)
        TheApp() = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    // A run that only registers or unregisters file types leaves the stored recent list untouched.
    if (m_nShellCommand != CCommandLineInfo::AppRegister &&
        m_nShellCommand != CCommandLineInfo::AppUnregister)
        SaveStdProfileSettings();
    if (m_pDocTemplate)
        m_pDocTemplate->CloseAllDocuments();
    SetMainFrame(nullptr);
    return m_bStartFailed ? 1 : 0;
}

int CWinApp::Run() {
    QApplication::exec();
    return ExitInstance();
}

void CWinApp::SetRegistryKey(const char* key) {
    m_pszRegistryKey = key ? key : "";
}

platform::Profile CWinApp::GetProfile() const {
    // With key K and name A the profile is (K, A); with no key it is (A, A).
    return platform::Profile(m_pszRegistryKey.empty() ? m_pszAppName : m_pszRegistryKey,
                             m_pszAppName);
}

void CWinApp::LoadStdProfileSettings(UINT maxMru) {
    const platform::Profile profile = GetProfile();
    // A maximum of 0 creates no list, so adding, saving and the recent-file commands do nothing
    // and the menu entry stays disabled.
    if (maxMru > 0) {
        m_pRecentFileList =
            std::make_unique<CRecentFileList>("Recent File List", static_cast<int>(maxMru));
        m_pRecentFileList->ReadList(profile);
    }
    m_nNumPreviewPages = profile.GetInt("Settings", "PreviewPages", 0);
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList(GetProfile());
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* pTemplate) {
    m_pDocTemplate.reset(pTemplate);
    // The template is owned by this object and reset in its destructor, so the captured this
    // outlives both callbacks.
    pTemplate->m_opened = [this](const std::string& path) { AddToRecentFileList(path); };
    pTemplate->m_frameCreated = [this](CFrameWnd* frame) { SetMainFrame(frame); };
}

void CWinApp::SetMainFrame(CFrameWnd* frame) {
    m_pMainWnd = frame;
    // The application pointer and the platform's main window are kept in step; ExitInstance passes
    // null to clear both.
    platform::SetMainWindow(frame);
}

namespace {
// The registration record: program name, executable path, the template's type id, type name and
// extensions, icons 0 and 1, and the compat flag.
platform::ShellFileType FileTypeOf(const CWinApp& app, const CSingleDocTemplate& t, bool compat) {
    return {app.m_pszAppName,
            QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(),
            t.GetDocString(CSingleDocTemplate::regFileTypeId),
            t.GetDocString(CSingleDocTemplate::regFileTypeName),
            t.GetExtensions(),
            platform::IconIdAt(0),
            platform::IconIdAt(1),
            compat};
}
} // namespace

void CWinApp::RegisterShellFileTypes(BOOL compat) {
    if (m_pDocTemplate)
        platform::RegisterShellFileType(FileTypeOf(*this, *m_pDocTemplate, compat != FALSE));
}

void CWinApp::UnregisterShellFileTypes() {
    // Unregistration always passes the compatible form.
    if (m_pDocTemplate)
        platform::UnregisterShellFileType(FileTypeOf(*this, *m_pDocTemplate, true));
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    // Index 0 is the program itself, so parsing starts at 1.
    for (std::size_t i = 1; i < m_argv.size(); ++i)
        info.ParseParam(m_argv[i]);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    m_nShellCommand = info.m_nShellCommand;
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // A new document is made through command routing, and start-up counts as failed unless a
        // main frame exists afterwards.
        OnCmdMsg(ID_FILE_NEW);
        m_bStartFailed = m_pMainWnd == nullptr;
        return m_bStartFailed ? FALSE : TRUE;
    case CCommandLineInfo::FileOpen:
        m_bStartFailed = OpenDocumentFile(info.m_strFileName) == nullptr;
        return m_bStartFailed ? FALSE : TRUE;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // The file is printed from a hidden window, then the program ends.
        m_bStartFailed = !m_pDocTemplate || info.m_strFileName.empty() ||
                         !m_pDocTemplate->OpenDocumentFile(info.m_strFileName, false) ||
                         !m_pDocTemplate->GetFrame() ||
                         !platform::PrintView(m_pDocTemplate->GetFrame()->GetActiveView(),
                                              info.m_strPrinterName);
        // Printing never enters the message loop; if any step fails (no template, no file name,
        // open, frame or print), ExitInstance returns 1.
        return FALSE;
    case CCommandLineInfo::AppRegister:
        RegisterShellFileTypes(TRUE);
        // Registration ends the program once it is done.
        return FALSE;
    case CCommandLineInfo::AppUnregister:
        UnregisterShellFileTypes();
        return FALSE;
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileDDENoShow:
    case CCommandLineInfo::FileNothing:
        // These commands open nothing and let start-up go on.
        return TRUE;
    }
    // Reached only for a value outside the enumerators.
    return TRUE;
}

CDocument* CWinApp::OpenDocumentFile(const std::string& path) {
    if (!m_pDocTemplate || !m_pDocTemplate->OpenDocumentFile(path))
        return nullptr;
    return m_pDocTemplate->GetDocument();
}

void CWinApp::AddToRecentFileList(const std::string& path) {
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}

void CWinApp::OnFileNew() {
    if (m_pDocTemplate)
        m_pDocTemplate->NewDocument();
}

void CWinApp::OnFileOpen() {
    if (!m_pDocTemplate)
        return;
    const std::string path =
        platform::GetOpenFileName(platform::MainWindow(), m_pDocTemplate->GetFilter());
    // An empty name opens nothing.
    if (!path.empty())
        OpenDocumentFile(path);
}

void CWinApp::OnFilePrintSetup() {
    platform::PrintSetup();
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd)
        m_pMainWnd->close();
}

void CWinApp::OnOpenRecentFile(UINT id) {
    if (!m_pRecentFileList)
        return;
    // Example: the third recent-file id, ID_FILE_MRU_FILE1 + 2, gives index 2.
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    // The list may have shrunk since the menu was built, so a stale index is ignored.
    if (index >= m_pRecentFileList->GetCount())
        return;
    // The path is copied because opening may add to the recent list and change it.
    const std::string path = (*m_pRecentFileList)[index];
    if (!OpenDocumentFile(path))
        m_pRecentFileList->Remove(index);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    // The entry is enabled only while the list exists and has at least one name.
    pCmdUI->Enable(m_pRecentFileList && m_pRecentFileList->GetCount() > 0);
}

int AfxWinMain(int argc, char** argv) {
    QApplication application(argc, argv);
    CWinApp* app = AfxGetApp();
    // Without a constructed application object there is nothing to run, so the status is 1.
    if (!app)
        return 1;
    if (app->m_pszAppName.empty())
        app->m_pszAppName = platform::LoadString(AFX_IDS_APP_TITLE);
    QApplication::setApplicationName(ToQt(app->m_pszAppName));
    // The arguments as the system gave their bytes (Qt has taken out its own options): a file
    // name need not be text in any encoding.
    app->m_argv.assign(argv, argv + argc);
    // A failed set-up still runs ExitInstance, so settings are written and documents closed.
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}
