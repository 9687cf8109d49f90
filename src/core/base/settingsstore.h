#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace korvat {

// The per-user settings store: values by section and key. The program keeps only the main
// window's position here (section "Settings") and the port mapping (section "Ports").
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QVariant value(const QString& section, const QString& key,
                           const QVariant& fallback = {}) const = 0;
    virtual void setValue(const QString& section, const QString& key, const QVariant& value) = 0;
};

// QSettings under organisation and application "Korvat4W".
class QtSettingsStore final : public SettingsStore {
public:
    QVariant value(const QString& section, const QString& key,
                   const QVariant& fallback = {}) const override;
    void setValue(const QString& section, const QString& key, const QVariant& value) override;
};

// A throwaway store for tests and the command-line tool.
class MemorySettingsStore final : public SettingsStore {
public:
    QVariant value(const QString& section, const QString& key,
                   const QVariant& fallback = {}) const override {
        return m_values.value(section + QLatin1Char('/') + key, fallback);
    }
    void setValue(const QString& section, const QString& key, const QVariant& value) override {
        m_values.insert(section + QLatin1Char('/') + key, value);
    }
    bool contains(const QString& section, const QString& key) const {
        return m_values.contains(section + QLatin1Char('/') + key);
    }

private:
    QHash<QString, QVariant> m_values;
};

}  // namespace korvat
