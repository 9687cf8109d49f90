#pragma once

#include <QString>

#include "base/settingsstore.h"

namespace korvat::cli {

// The settings of a play run: the user's own, read and written as the program does, with some
// values pinned for this run only. `--device` pins the ports to one device, so that a run never
// changes where the user's ports lead.
class PinnedSettingsStore final : public SettingsStore {
public:
    explicit PinnedSettingsStore(SettingsStore& user) : m_user(user) {}

    // From now on the key reads as `value` in this run; the user's store keeps its own.
    void pin(const QString& section, const QString& key, const QVariant& value);

    QVariant value(const QString& section, const QString& key,
                   const QVariant& fallback = {}) const override;
    void setValue(const QString& section, const QString& key, const QVariant& value) override;

private:
    SettingsStore& m_user;
    MemorySettingsStore m_pinned;
};

// Makes the program's settings store read and write under `folder` instead of the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config), laid out alike:
// folder/Korvat4W/Korvat4W.conf. Call before the first settings are read.
void useSettingsFolder(const QString& folder);

}  // namespace korvat::cli
