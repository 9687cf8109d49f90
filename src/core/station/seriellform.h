#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "station/portmapping.h"

namespace korvat {

class AppState;
class LayoutDatabase;
class SettingsStore;
class UserPrompts;

// What the window "serielle Schnittstelle" shows and does: the command-station port, the rate,
// the digital format, the USB flag and the contact-module port of the open layout, plus where
// each port leads on this computer (per user, not in the layout).
class SeriellForm {
public:
    static inline const QString kGuardName = QStringLiteral("serielle Schnittstelle");
    static inline const QString kOkMessage = QStringLiteral(
        "Bitte beim Verändern der Digitalnorm auch die IN/Out Definition anpassen bzw. neu "
        "abspeichern!");
    static constexpr int kPorts = kLastPortNumber;  // "Com 1" to "Com 9"

    // The rates of the list `Rate`, index 0 to 4.
    static const QStringList& rates();
    // The line settings the window derives from a stored rate; it alone also knows "48000".
    static QString windowLineSettings(const QString& rate);
    // "Bitte erst eine Anlagendatei laden, dann '...' neu starten!"
    static QString guardMessage(const QString& name);

    SeriellForm(AppState& state, LayoutDatabase& db, UserPrompts& prompts, SettingsStore& store);

    // Reads row 1 of `seriell` into the interface fields and the controls. Without an open
    // layout (or without that row) it says so and returns false: there is nothing to show and
    // nowhere to store.
    bool load();

    // Control states.
    int com = 0;         // option com1..com9 selected, 0 = none
    int rateIndex = -1;  // entry of `Rate`, -1 = none
    bool Formatbox1 = false;
    bool Formatbox2 = false;
    bool Z21Box = false;          // "Z21 (LAN)": the layout's format "Z"
    bool FormatboxDccEx = false;  // "DCC-EX", format "X"
    bool USBBox = false;
    std::array<bool, kPorts> Auto{};  // Auto1..Auto9

    // User clicks, with the box's state after the click.
    void clickFormatbox1(bool checked);
    void clickFormatbox2(bool checked);
    // The Z21 excludes both DCC boxes; unchecking it falls back to the first of them.
    void clickZ21Box(bool checked);
    void clickFormatboxDccEx(bool checked);
    // Takes effect at once, also when the window is cancelled afterwards.
    void clickUSBBox(bool checked);
    void clickAuto(int number, bool checked);

    // The port whose box Auto is checked (at most one is), 0 for none.
    int checkedContactPort() const;
    // Where port n (1 to 9) leads: a device path, "host:port", "Simulator" or "" (unmapped).
    QString portTarget(int number) const;
    void setPortTarget(int number, const QString& target);

    // Takes the controls into the interface fields, rewrites row 1 of `seriell`, stores the
    // port targets and shows the reminder. False when the row could not be written (the
    // runtime error has been shown; the window stays open). A device of the command station or
    // the contact module that this user may not open is named first, with what to do about it.
    bool ok();

    // Whether this user lacks the permission to open a port target; tests put their own here,
    // since an administrator may open every device.
    using PermissionCheck = std::function<bool(const QString& target)>;
    void setPermissionCheck(PermissionCheck check) { m_lacksPermission = std::move(check); }

private:
    AppState& m_state;
    LayoutDatabase& m_db;
    UserPrompts& m_prompts;
    SettingsStore& m_store;
    std::array<QString, kPorts> m_targets;
    PermissionCheck m_lacksPermission;
};

}  // namespace korvat
