/*
 * Sorts each command-line argument into a shell command, a file name or, for the print-to command,
 * the printer fields. ParseParam strips the leading dashes or a single slash and asks ParseSwitch
 * to match the rest case-insensitively. An argument not taken as a switch becomes the file name if
 * none is stored yet. Later arguments fill the printer, driver and port in turn, but only while
 * the command is FilePrintTo.
 */
#include "platform/CommandLineInfo.h"

#include <algorithm>
#include <cctype>

namespace {
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
} // namespace

bool CCommandLineInfo::ParseSwitch(const std::string& name) {
    const std::string lower = Lower(name);
    if (lower == "p")
        m_nShellCommand = FilePrint;
    else if (lower == "pt")
        m_nShellCommand = FilePrintTo;
    else if (lower == "dde")
        m_nShellCommand = FileDDE;
    else if (lower == "ddenoshow")
        m_nShellCommand = FileDDENoShow;
    else if (lower == "register" || lower == "regserver")
        m_nShellCommand = AppRegister;
    else if (lower == "unregister" || lower == "unregserver")
        m_nShellCommand = AppUnregister;
    else
        return false;
    return true;
}

void CCommandLineInfo::ParseParam(const std::string& argument) {
    if (argument.size() > 1 && argument[0] == '-') {
        // An argument made only of dashes, such as "--", finds no start and is dropped. A dash
        // switch that ParseSwitch does not know is dropped too and is never taken as a file name.
        const std::size_t start = argument.find_first_not_of('-');
        if (start != std::string::npos)
            ParseSwitch(argument.substr(start));
        return;
    }
    if (argument.size() > 1 && argument[0] == '/' && ParseSwitch(argument.substr(1)))
        return;
    if (m_strFileName.empty()) {
        m_strFileName = argument;
        // A file name turns the default FileNew into FileOpen but keeps a switch already seen, so
        // "/p doc" prints. A switch given after the name replaces the command.
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
        return;
    }
    if (m_nShellCommand == FilePrintTo) {
        std::string* fields[] = {&m_strPrinterName, &m_strDriverName, &m_strPortName};
        // Only three arguments after the file name are kept; any further ones are dropped.
        if (m_nPrintToArgs < 3)
            *fields[m_nPrintToArgs++] = argument;
    }
}
