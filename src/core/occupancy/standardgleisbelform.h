#pragma once

#include "occupancy/occupancyeditorform.h"

namespace korvat {

// The standard-occupancy editor `Standardgleisbel`: the occupancy the layout starts with. The
// user picks a track on the diagram and chooses its train; the lines are kept in `GleisListe`
// until the editor is ended.
//
// Controls (object names): label Aufford; list GleisListe.
class StandardgleisbelForm final : public OccupancyEditorForm {
public:
    static inline const QString kWindowName = QStringLiteral("Standardgleisbel");

    StandardgleisbelForm(OccupancySelection& selection, UserPrompts& prompts,
                         QObject* parent = nullptr);

    // A click on a diagram cell labelled `label` while the editor is on.
    void pickTrack(const QString& label);
};

}  // namespace korvat
