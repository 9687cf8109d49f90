#include "occupancy/standardgleisbelform.h"

#include "occupancy/occupancylines.h"

namespace korvat {

StandardgleisbelForm::StandardgleisbelForm(OccupancySelection& selection, UserPrompts& prompts,
                                           QObject* parent)
    : OccupancyEditorForm(
          kWindowName,
          QStringLiteral("Standardgleisbelegung, mit der Ihre Modellbahnsteuerung stets beginnen "
                         "soll"),
          selection, prompts, parent) {}

void StandardgleisbelForm::pickTrack(const QString& label) {
    if (!startPick(label))
        return;
    // A label that carries a train is the track and its train already; listing it as a track
    // would put the train into the track column.
    if (!refuseListedTrack(label) && !namesTrain(label)) {
        const bool siding = label.contains(QLatin1String("Abstell"));
        edit(QStringLiteral("GleisListe")).items.append(lineForPickedTrack(label, siding));
    }
    finishPick();
}

}  // namespace korvat
