#pragma once

#include <QString>

namespace korvat {

class AppState;
class LayoutDatabase;
class UserPrompts;
struct InterfaceSettings;

// What the window "Wartezeiten des Interface" shows and does: the pause before each frame.
class WartenForm {
public:
    static inline const QString kGuardName = QStringLiteral("Wartezeiten");

    WartenForm(AppState& state, LayoutDatabase& db, UserPrompts& prompts);

    // Only for a layout opened from a file (not a new one) with the diagram shown; otherwise
    // the user is told and the window closes again at once.
    bool load();

    QString Warte1;  // the text box

    // Keeps the pause within 0 to 1000 ms, takes it into Warte and rewrites row 1 of
    // `seriell`. False when the text is no number or the row could not be written (the
    // runtime error has been shown, Warte is unchanged, the window stays open).
    bool ok();

    // The text box after the limits: "0" below 0, "1000" above 999, else as typed (a decimal
    // comma as a point). Empty when the text is no number.
    static QString limited(const QString& text);

    // A pause read from a layout file is held to the window's range of 0 to 1000 ms, with one
    // message when it was outside: a file from elsewhere must not make every frame wait for
    // seconds without a word. True when the pause was changed.
    static bool limitLoaded(InterfaceSettings& settings, UserPrompts& prompts);
    static QString limitedMessage(const QString& stored, const QString& used);

private:
    AppState& m_state;
    LayoutDatabase& m_db;
    UserPrompts& m_prompts;
};

}  // namespace korvat
