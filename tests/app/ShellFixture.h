// The application started as the program starts, with its settings and its data folder in a
// temporary home (put back afterwards), and boxes, dialogs and file choices answered by the test.
#pragma once

#include "ScopedEnvironment.h"
#include "TestFiles.h"
#include "platform/Dialog.h"
#include "platform/DocTemplate.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "shell/MainFrm.h"
#include "shell/QuarvelApp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            m_environment.Set(name, (m_home.path() + '/' + name).toLocal8Bit().toStdString());
        platform::test::InterceptMessageBoxes(true);
        platform::test::InterceptDialogs(true);
        platform::test::InterceptFileDialogs(true);
    }
    void TearDown() override {
        Stop();
        platform::test::InterceptMessageBoxes(false);
        platform::test::InterceptDialogs(false);
        platform::test::InterceptFileDialogs(false);
    }

    // Runs the set-up with these arguments after the program's name.
    bool Start(std::vector<std::string> arguments = {}) {
        m_app = std::make_unique<CQuarvelApp>();
        m_app->m_pszAppName = "Quarvel";
        m_app->m_argv = {"quarvel"};
        m_app->m_argv.insert(m_app->m_argv.end(), arguments.begin(), arguments.end());
        return m_app->InitInstance() != FALSE;
    }
    // The exit processing, then the application object goes.
    void Stop() {
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
    }

    CMainFrame* Frame() const { return static_cast<CMainFrame*>(m_app->m_pMainWnd); }
    std::vector<platform::test::ShownBox>& Boxes() { return platform::test::ShownBoxes(); }
    std::string Volume(const std::string& name, int z = 5) {
        return m_files.Write(name, QelBytes(SmallHeader(3, 4, z)));
    }

    QTemporaryDir m_home;
    ScopedEnvironment m_environment;
    TestFolder m_files;
    std::unique_ptr<CQuarvelApp> m_app;
};
