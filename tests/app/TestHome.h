// A home of the test program's own for the whole run: HOME, the XDG folders and the runtime
// folder point into a temporary folder, so that what Qt and the program write for the user
// (settings, the file dialog's state, the desktop entry, the MIME type, icons, font caches)
// lands there and goes with it. The environment is put back before the folder is removed.
#pragma once

#include "ScopedEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

class TestHome {
public:
    TestHome() : m_dir(QDir::tempPath() + "/quarvel-test-home-XXXXXX") {
        const std::string root = m_dir.path().toLocal8Bit().toStdString();
        const std::string home = root + "/home";
        // Qt takes a runtime folder only when it is the user's alone, as the temporary one is.
        m_environment.Set("XDG_RUNTIME_DIR", root);
        m_environment.Set("HOME", home);
        m_environment.Set("XDG_CONFIG_HOME", home + "/.config");
        m_environment.Set("XDG_DATA_HOME", home + "/.local/share");
        m_environment.Set("XDG_STATE_HOME", home + "/.local/state");
        m_environment.Set("XDG_CACHE_HOME", home + "/.cache");
    }

    bool IsValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
    ScopedEnvironment m_environment;
};
