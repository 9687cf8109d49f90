#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>

namespace korvat {

// A value of the per-user settings store: its section, its key and what it reads as when
// nothing is stored. The names are what users' stores already hold; they never change.
template <typename T>
struct SettingsKey {
    const char* section;
    const char* name;
    T fallback;

    QString sectionName() const { return QString::fromLatin1(section); }
    QString keyName() const { return QString::fromLatin1(name); }
};

// Every value the program keeps in the settings store, with its default.
namespace settingskeys {

// The main window's position and size in twips, stored as decimal text.
inline const SettingsKey<double> MainLeft{"Settings", "MainLeft", 1000};
inline const SettingsKey<double> MainTop{"Settings", "MainTop", 1000};
inline const SettingsKey<double> MainWidth{"Settings", "MainWidth", 6500};
inline const SettingsKey<double> MainHeight{"Settings", "MainHeight", 6500};

// Where the program's ports "Com 1" to "Com 9" lead on this computer: a device, a LAN address
// or "Simulator"; empty when unmapped.
inline const std::array<SettingsKey<QString>, 9> Ports{{
    {"Ports", "Com1", {}},
    {"Ports", "Com2", {}},
    {"Ports", "Com3", {}},
    {"Ports", "Com4", {}},
    {"Ports", "Com5", {}},
    {"Ports", "Com6", {}},
    {"Ports", "Com7", {}},
    {"Ports", "Com8", {}},
    {"Ports", "Com9", {}},
}};

// The WiThrottle server for phone throttles: off until the user switches it on, and its port.
inline const SettingsKey<bool> WiThrottleOn{"WiThrottle", "Enabled", false};
inline const SettingsKey<int> WiThrottlePort{"WiThrottle", "Port", 12090};

}  // namespace settingskeys

// The per-user settings store: values by section and key. The program keeps the main window's
// position here (section "Settings"), the port mapping (section "Ports") and the phone
// throttle server (section "WiThrottle"), and reaches them through the keys above.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QVariant value(const QString& section, const QString& key,
                           const QVariant& fallback = {}) const = 0;
    virtual void setValue(const QString& section, const QString& key, const QVariant& value) = 0;

    // What is stored under the key, invalid when nothing is: the caller decides what an
    // unreadable value falls back to.
    template <typename T>
    QVariant stored(const SettingsKey<T>& key) const {
        return value(key.sectionName(), key.keyName());
    }
    template <typename T>
    void store(const SettingsKey<T>& key, const QVariant& content) {
        setValue(key.sectionName(), key.keyName(), content);
    }
    // A text value, or the key's default when nothing is stored.
    QString text(const SettingsKey<QString>& key) const {
        return value(key.sectionName(), key.keyName(), key.fallback).toString();
    }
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
