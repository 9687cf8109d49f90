#pragma once

#include "occupancy/occupancyeditorform.h"

namespace korvat {

class TrainKeyPanel;

// The current-occupancy editor `HandGleisbel`: which train stands on which track now. The user
// picks a track on the diagram; a track without a train gets a new line, a track with a train
// shows its line selected. Every choice and deletion is written to `ZugBelegung` at once.
//
// Controls (object names): those of every occupancy editor, GleisListe allowing several
// selected lines, and the hidden text boxes xyFeld (cell index) and xyText (label) of the last
// picked cell.
class HandGleisbelForm final : public OccupancyEditorForm {
public:
    static inline const QString kWindowName = QStringLiteral("HandGleisbel");
    static inline const QString kPlaceTrains = QStringLiteral(
        "Bitte stellen Sie die Züge und Loks auf die Anlage und beachten Sie die Fahrtrichtung "
        "der Lok!");

    HandGleisbelForm(OccupancySelection& selection, AppState& state, LayoutDatabase& db, Grid& grid,
                     UserPrompts& prompts, TrainKeyPanel& trainKeys, QObject* parent = nullptr);

    bool load() override;

    // A click on diagram cell `cell` labelled `label` while the editor is on.
    void pickTrack(int cell, const QString& label);

private:
    void pressed(const QString& name) override;

    void assignTrain();
    void deleteLine();
    void end();

    // Whether a train text or its locomotive stands on a listed track already; the user is told.
    bool refuseListedTrainOrLoco(const QString& train);
    QList<int> linesOfTrainLabel(const QString& label) const;

    TrainKeyPanel& m_trainKeys;
};

}  // namespace korvat
