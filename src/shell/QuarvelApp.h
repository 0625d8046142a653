// The application object: settings, the document template, file types, the command line and
// the about command.
#pragma once

#include "platform/WinApp.h"

class CQuarvelApp : public CWinApp {
public:
    CQuarvelApp();
    ~CQuarvelApp() override;

    BOOL InitInstance() override;
    void OnAppAbout();
};
