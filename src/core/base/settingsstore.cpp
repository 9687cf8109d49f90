#include "base/settingsstore.h"

#include <QSettings>

namespace korvat {

namespace {
QString settingsKey(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}
}  // namespace

QVariant QtSettingsStore::value(const QString& section, const QString& key,
                                const QVariant& fallback) const {
    QSettings settings(QStringLiteral("Korvat4W"), QStringLiteral("Korvat4W"));
    return settings.value(settingsKey(section, key), fallback);
}

void QtSettingsStore::setValue(const QString& section, const QString& key, const QVariant& value) {
    QSettings settings(QStringLiteral("Korvat4W"), QStringLiteral("Korvat4W"));
    settings.setValue(settingsKey(section, key), value);
}

}  // namespace korvat
