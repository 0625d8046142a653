// The application: settings, the recent-file list, the document template, the command line,
// file-type registration, the message loop, and the application's own commands.
#pragma once

#include "platform/CmdTarget.h"
#include "platform/CommandLineInfo.h"
#include "platform/Profile.h"

#include <memory>
#include <string>
#include <vector>

class CDocument;
class CFrameWnd;
class CRecentFileList;
class CSingleDocTemplate;

class CWinApp : public CCmdTarget {
public:
    // No name: the name is taken from string AFX_IDS_APP_TITLE when the framework starts.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    // The program's set-up; FALSE ends the program without a message loop.
    virtual BOOL InitInstance();
    // After the message loop (or a failed set-up): writes the settings back; the exit status.
    virtual int ExitInstance();
    // The message loop, then the exit processing.
    virtual int Run();

    // Settings live under this organisation, and below it the application's name.
    void SetRegistryKey(const char* key);
    // Reads the recent-file list of at most maxMru entries and the standard settings.
    void LoadStdProfileSettings(UINT maxMru);
    void SaveStdProfileSettings();
    // Takes ownership of the template.
    void AddDocTemplate(CSingleDocTemplate* pTemplate);
    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }
    // Opening a file from the desktop starts the program with the file's name (the Exec line
    // of the registered desktop entry): there is nothing to set up.
    void EnableShellOpen() {}
    // Registers the template's file type with the desktop; the compatible form adds the
    // print command.
    void RegisterShellFileTypes(BOOL compat = FALSE);
    void UnregisterShellFileTypes();
    void ParseCommandLine(CCommandLineInfo& info);
    // Carries out the command line; FALSE when the program is to end.
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    // Opens a file through the template; the document or null.
    CDocument* OpenDocumentFile(const std::string& path);
    void AddToRecentFileList(const std::string& path);
    platform::Profile GetProfile() const;

    // The framework's application commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();

    std::string m_pszAppName;
    std::string m_pszRegistryKey;
    // The program and its arguments; the framework fills them from the process.
    std::vector<std::string> m_argv;
    CFrameWnd* m_pMainWnd = nullptr;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    int m_nNumPreviewPages = 0;

private:
    void OnOpenRecentFile(UINT id);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    void SetMainFrame(CFrameWnd* frame);

    std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
    CCommandLineInfo::ShellCommand m_nShellCommand = CCommandLineInfo::FileNew;
    bool m_bStartFailed = false;
};

// The one application object.
CWinApp* AfxGetApp();

// The framework's main routine: the application's name, the set-up, the message loop.
int AfxWinMain(int argc, char** argv);
