/*
 * Reads and writes the settings file through a fresh QSettings object on each call, in ini format,
 * at the path FilePath builds. Keys take the form "section/entry", which QSettings stores as an
 * entry inside an ini group. Nothing is cached, so each read goes back to the file.
 */
#include "platform/Profile.h"

#include "core/Utf8.h"

#include <QSettings>
#include <QStandardPaths>

namespace platform {
namespace {
QString Key(const std::string& section, const std::string& entry) {
    return QString::fromStdString(section) + '/' + QString::fromStdString(entry);
}
} // namespace

QString Profile::FilePath() const {
    // Looked up on every use, so that the folder follows the environment.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
           QString::fromStdString(m_organisation) + '/' + QString::fromStdString(m_application) +
           ".conf";
}

std::string Profile::GetString(const std::string& section, const std::string& entry,
                               const std::string& fallback) const {
    const QSettings settings(FilePath(), QSettings::IniFormat);
    const QVariant value = settings.value(Key(section, entry));
    if (!value.isValid())
        return fallback;
    // A value written as bytes comes back as a byte array and is returned raw; text comes back as
    // UTF-8.
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray().toStdString()
                                                   : value.toString().toStdString();
}

int Profile::GetInt(const std::string& section, const std::string& entry, int fallback) const {
    const QSettings settings(FilePath(), QSettings::IniFormat);
    bool ok = false;
    // A missing or non-numeric value leaves ok false, so the fallback is returned.
    const int value = settings.value(Key(section, entry)).toInt(&ok);
    return ok ? value : fallback;
}

void Profile::WriteString(const std::string& section, const std::string& entry,
                          const std::string& value) const {
    QSettings settings(FilePath(), QSettings::IniFormat);
    // Only valid UTF-8 is stored as text, because converting other bytes to text would replace
    // them and lose the original name.
    if (IsUtf8(value))
        settings.setValue(Key(section, entry), QString::fromStdString(value));
    else
        settings.setValue(Key(section, entry), QByteArray::fromStdString(value));
}

void Profile::RemoveEntry(const std::string& section, const std::string& entry) const {
    QSettings settings(FilePath(), QSettings::IniFormat);
    settings.remove(Key(section, entry));
}

} // namespace platform
