#include "platform/Profile.h"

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
    return value.isValid() ? value.toString().toLocal8Bit().toStdString() : fallback;
}

int Profile::GetInt(const std::string& section, const std::string& entry, int fallback) const {
    const QSettings settings(FilePath(), QSettings::IniFormat);
    bool ok = false;
    const int value = settings.value(Key(section, entry)).toInt(&ok);
    return ok ? value : fallback;
}

void Profile::WriteString(const std::string& section, const std::string& entry,
                          const std::string& value) const {
    QSettings settings(FilePath(), QSettings::IniFormat);
    settings.setValue(Key(section, entry), QString::fromLocal8Bit(value.c_str()));
}

void Profile::RemoveEntry(const std::string& section, const std::string& entry) const {
    QSettings settings(FilePath(), QSettings::IniFormat);
    settings.remove(Key(section, entry));
}

} // namespace platform
