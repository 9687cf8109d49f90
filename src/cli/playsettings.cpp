#include "playsettings.h"

#include <QSettings>

namespace korvat::cli {

void PinnedSettingsStore::pin(const QString& section, const QString& key, const QVariant& value) {
    m_pinned.setValue(section, key, value);
}

QVariant PinnedSettingsStore::value(const QString& section, const QString& key,
                                    const QVariant& fallback) const {
    if (m_pinned.contains(section, key))
        return m_pinned.value(section, key);
    return m_user.value(section, key, fallback);
}

void PinnedSettingsStore::setValue(const QString& section, const QString& key,
                                   const QVariant& value) {
    if (m_pinned.contains(section, key))
        m_pinned.setValue(section, key, value);
    else
        m_user.setValue(section, key, value);
}

void useSettingsFolder(const QString& folder) {
    // On Linux the native format is the INI file; both are set so that either finds the folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

}  // namespace korvat::cli
