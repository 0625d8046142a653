// Where the program's narrow (Windows-1252) text meets the desktop.
#pragma once

#include <QString>
#include <string>

QString ToQt(const std::string& narrow);
std::string FromQt(const QString& text);
