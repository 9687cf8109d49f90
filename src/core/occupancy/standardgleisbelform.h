#pragma once

#include "occupancy/occupancyeditorform.h"

namespace korvat {

// The standard-occupancy editor `Standardgleisbel`: the occupancy the layout starts with. The
// user picks a track on the diagram and chooses its train; the lines are kept in `GleisListe`
// until "Gleisbelegung speichern und beenden" writes them to `GleisNr` of `Zugdef`.
//
// Controls (object names): those of every occupancy editor, with the button Abbruch.
class StandardgleisbelForm final : public OccupancyEditorForm {
public:
    static inline const QString kWindowName = QStringLiteral("Standardgleisbel");
    static inline const QString kPrompt = QStringLiteral(
        "Wenn Sie ein Gleis belegen wollen, dann drücken Sie die 'neues Gleis auswählen' Taste!");

    StandardgleisbelForm(OccupancySelection& selection, AppState& state, LayoutDatabase& db,
                         Grid& grid, UserPrompts& prompts, QObject* parent = nullptr);

    bool load() override;

    // A click on a diagram cell labelled `label` while the editor is on.
    void pickTrack(const QString& label);

private:
    void pressed(const QString& name) override;

    void assignTrain();
    void deleteLine();
    void saveAndEnd();
    void cancel();
    // The standard tracks are written; false when the file refused them (the user was told).
    bool writeStandardTracks();
};

}  // namespace korvat
