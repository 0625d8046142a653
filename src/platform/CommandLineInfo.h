// The command line: a file to open and the framework's switches. A switch is an argument
// that starts with '-', or one of the switch names after '/' (so that an absolute path is a
// file name). Switch names are matched without regard to case.
#pragma once

#include <string>
#include <vector>

class CCommandLineInfo {
public:
    enum ShellCommand {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        FileDDENoShow,
        AppRegister,
        AppUnregister,
        FileNothing,
    };

    // Takes the arguments after the program's name, in order.
    void ParseParam(const std::string& argument);

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
    // For /pt: the printer, its driver and its port, as given after the file name.
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;

private:
    bool ParseSwitch(const std::string& name);
    int m_nPrintToArgs = 0;
};
