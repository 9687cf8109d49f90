#pragma once

#include "base/form.h"

namespace korvat {

class AppState;
class CommandStationSession;
class Grid;
class LayoutDatabase;
class UserPrompts;

// Single switching `Einzelschaltung`: the user clicks an element on the diagram, picks one of
// its positions and presses "OK"; the position's IN_OUT row goes to the layout and the tile
// shows the new position.
//
// Controls (object names): label Überschrift; hidden labels Testfeld, xyText (tag: the cell
// index, tool tip: the tile number); options Stellung1..Stellung4; buttons ok, Ende.
class EinzelschaltungForm final : public Form {
public:
    static inline const QString kWindowName = QStringLiteral("Einzelschaltung");
    static inline const QString kPrompt =
        QStringLiteral("Bitte ein Element auf dem Gleisbild anklicken!");
    static inline const QStringList kPositions = {
        QStringLiteral("Stellung1"), QStringLiteral("Stellung2"), QStringLiteral("Stellung3"),
        QStringLiteral("Stellung4")};

    EinzelschaltungForm(AppState& state, LayoutDatabase& db, Grid& grid,
                        CommandStationSession& station, UserPrompts& prompts,
                        QObject* parent = nullptr);

    // The window opens: no element chosen, and the command-station port is prepared for the
    // layout's format.
    void load();
    // A click on diagram cell `cell` while single switching is on. An occupied track's label
    // carries "; " and the train after the name; the name is what comes before.
    void selectElement(int cell);

private:
    void pressed(const QString& name) override;
    void switchSelected();
    // 1 to 4; 0 when no shown option is selected.
    int selectedPosition() const;

    AppState& m_state;
    LayoutDatabase& m_db;
    Grid& m_grid;
    CommandStationSession& m_station;
    UserPrompts& m_prompts;
};

}  // namespace korvat
