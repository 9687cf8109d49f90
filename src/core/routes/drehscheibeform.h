#pragma once

#include "routes/cellfilingform.h"

namespace korvat {

class LayoutDatabase;
class UserPrompts;

// `Drehscheibe`: the cells of the tracks around the turntable, numbered 1 to 9. A click on the
// diagram puts a cell into xyEing, "weiter" files it under the number chosen in NrEing, and
// "speichern" makes exactly the filed cells the layout's turntable tracks.
//
// ListeNr and ListexyKoord always hold nine entries while the window works: entry k belongs to
// track k + 1 and is a single blank while that track has no cell. The tracks the layout already has
// are filed when the window opens, so that saving keeps them unless the user files another cell.
class DrehscheibeForm final : public CellFilingForm {
public:
    static inline const QString kWindowName = QStringLiteral("Drehscheibe");
    static inline const QString kCaption = QStringLiteral("Gleise zur Drehscheibe definieren");
    static inline const QString kTrackKind = QStringLiteral("Drehscheibengleis");
    static inline const QString kNoTurntable = QStringLiteral(
        "Bisher wurde keine Drehscheibe für Ihre Anlage ausgewählt, bitte zuerst Drehscheibe im "
        "Editor auf die Anlage definieren!");
    static constexpr int kTracks = 9;

    DrehscheibeForm(LayoutDatabase& db, UserPrompts& prompts, QObject* parent = nullptr);

    // The window opens. False when it cannot work (the layout has no turntable, or its table
    // could not be read): the user has been told, and the window is to close again.
    bool load();

private:
    void file(int number, const QString& cell) override;
    void save() override;

    LayoutDatabase& m_db;
    UserPrompts& m_prompts;
};

}  // namespace korvat
