#pragma once

#include "occupancy/occupancyeditorform.h"

namespace korvat {

// The current-occupancy editor `HandGleisbel`: which train stands on which track now. The user
// picks a track on the diagram; a track without a train gets a new line, a track with a train
// shows its line selected.
//
// Controls (object names): label Aufford; list GleisListe (several lines may be selected);
// hidden text boxes xyFeld (cell index) and xyText (label) of the last picked cell.
class HandGleisbelForm final : public OccupancyEditorForm {
public:
    static inline const QString kWindowName = QStringLiteral("HandGleisbel");

    HandGleisbelForm(OccupancySelection& selection, UserPrompts& prompts,
                     QObject* parent = nullptr);

    // A click on diagram cell `cell` labelled `label` while the editor is on.
    void pickTrack(int cell, const QString& label);

private:
    void selectLines(const QList<int>& lines);
    QList<int> linesOfTrainLabel(const QString& label) const;
};

}  // namespace korvat
