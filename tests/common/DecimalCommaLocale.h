// Switches the C library to a German locale, whose decimal separator is a comma, for as long as
// the object lives. The build makes the locale in a folder of the tests' own (LOCPATH), so that
// it is there whatever locales the machine has installed.
#pragma once

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

class DecimalCommaLocale {
public:
    static constexpr const char* kName = "de_DE.UTF-8";

    DecimalCommaLocale() {
        if (const char* current = std::setlocale(LC_ALL, nullptr))
            m_previous = current;
        if (const char* path = std::getenv("LOCPATH"))
            m_previousPath = path;
        setenv("LOCPATH", QUARVEL_TEST_LOCPATH, 1);
        m_switched = std::setlocale(LC_ALL, kName) != nullptr &&
                     std::string(std::localeconv()->decimal_point) == ",";
    }
    ~DecimalCommaLocale() {
        std::setlocale(LC_ALL, m_previous.c_str());
        if (m_previousPath)
            setenv("LOCPATH", m_previousPath->c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool Switched() const { return m_switched; }
    // Why the switch failed, for the test's failure message.
    static std::string Failure() {
        return std::string("cannot switch to ") + kName + " from " + QUARVEL_TEST_LOCPATH +
               ": the build makes it there with localedef from the locales package";
    }

private:
    std::string m_previous = "C";
    std::optional<std::string> m_previousPath;
    bool m_switched = false;
};
