/*
 * Feeds each argument list to a fresh CCommandLineInfo one argument at a time. It checks the shell
 * command, file name and printer name that result.
 */
#include "platform/CommandLineInfo.h"

#include <gtest/gtest.h>
#include <vector>

TEST(CommandLine, FileNamesAndSwitches) {
    using Info = CCommandLineInfo;
    // An empty list gives FileNew, and only the first of two file names is kept. Switches are
    // accepted with "/", "-" or "--" and in any letter case. "/pt" takes the printer name that
    // follows the file. In the last case, "/pp" after "--" is taken as the file to open.
    const struct {
        std::vector<std::string> arguments;
        Info::ShellCommand command;
        const char* file;
        const char* printer;
    } cases[] = {
        {{}, Info::FileNew, "", ""},
        {{"/data/scan.qel"}, Info::FileOpen, "/data/scan.qel", ""},
        {{"scan.qel", "other.qel"}, Info::FileOpen, "scan.qel", ""},
        {{"/p", "/data/scan.qel"}, Info::FilePrint, "/data/scan.qel", ""},
        {{"/P", "s.qel"}, Info::FilePrint, "s.qel", ""},
        {{"/pt", "s.qel", "Office", "drv", "port"}, Info::FilePrintTo, "s.qel", "Office"},
        {{"/dde"}, Info::FileDDE, "", ""},
        {{"/ddenoshow"}, Info::FileDDENoShow, "", ""},
        {{"/Register"}, Info::AppRegister, "", ""},
        {{"--regserver"}, Info::AppRegister, "", ""},
        {{"-unregister"}, Info::AppUnregister, "", ""},
        {{"/unregserver"}, Info::AppUnregister, "", ""},
        {{"--", "-x", "/pp", "v.qel"}, Info::FileOpen, "/pp", ""},
    };
    for (const auto& c : cases) {
        Info info;
        for (const std::string& argument : c.arguments)
            info.ParseParam(argument);
        // The argument count is streamed so that a failing case can be told apart.
        EXPECT_EQ(info.m_nShellCommand, c.command) << c.arguments.size();
        EXPECT_EQ(info.m_strFileName, c.file);
        EXPECT_EQ(info.m_strPrinterName, c.printer);
    }
}
