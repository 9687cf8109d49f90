#pragma once

#include "base/form.h"

namespace korvat {

class AppState;
class CommandStationSession;
class LayoutDatabase;
class UserPrompts;

// The IN/OUT definition editor `inoutBearb`: the user picks an element on the diagram, decides
// whether it is switched, enters the address of each position (output number, or decoder number
// and decoder output), tests it on the layout and decides whether sidings are switched. Every
// confirmed entry is written to IN_OUT at once.
//
// Controls (object names): labels Überschrift, Überschrift2, Überschrift3, Testfeld (hidden),
// xyText (hidden), Decodtext1..3; buttons Einzelanaus, Testen, Einzelabstell, Reduzieren, ok,
// Ende, Abbruch; check boxes Dec1, Dec2; text boxes Decodnr, Decoderausg, Decoderstellg; options
// Stellung1..Stellung4.
class InoutBearbForm final : public Form {
public:
    static inline const QString kWindowName = QStringLiteral("inoutBearb");

    InoutBearbForm(AppState& state, LayoutDatabase& db, CommandStationSession& station,
                   UserPrompts& prompts, QObject* parent = nullptr);

    // The window opens: port preparation for "D", the sidings flag, the first prompt.
    void load();
    // A click on a diagram cell while the editor is on: the cell's label picks the element.
    void selectElement(const QString& label);

    // Set when some siding has switched outputs (the program-wide Gleisgewählt of this mode).
    bool sidingsSwitched() const { return m_sidingsSwitched; }

private:
    void pressed(const QString& name) override;

    AppState& m_state;
    LayoutDatabase& m_db;
    CommandStationSession& m_station;
    UserPrompts& m_prompts;
    bool m_sidingsSwitched = false;
};

}  // namespace korvat
