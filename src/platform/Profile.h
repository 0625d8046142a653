// The application's settings: an ini file in the user's configuration folder, under the
// organisation's folder and named after the application.
#pragma once

#include <QString>
#include <string>

namespace platform {

class Profile {
public:
    Profile(std::string organisation, std::string application)
        : m_organisation(std::move(organisation)), m_application(std::move(application)) {}

    // $XDG_CONFIG_HOME (or ~/.config), the organisation, the application with ".conf".
    QString FilePath() const;
    std::string GetString(const std::string& section, const std::string& entry,
                          const std::string& fallback = {}) const;
    int GetInt(const std::string& section, const std::string& entry, int fallback) const;
    // Stores any bytes: UTF-8 text as text, other bytes (a file name that is not text) as
    // bytes, so that GetString gives them back unchanged.
    void WriteString(const std::string& section, const std::string& entry,
                     const std::string& value) const;
    void RemoveEntry(const std::string& section, const std::string& entry) const;

private:
    std::string m_organisation;
    std::string m_application;
};

} // namespace platform
