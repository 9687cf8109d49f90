#include "occupancy/standardgleisbelform.h"

#include "base/appstate.h"
#include "base/layoutguard.h"
#include "base/userprompts.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/schema.h"
#include "occupancy/occupancylines.h"
#include "occupancy/occupancyselection.h"
#include "occupancy/trackoccupancy.h"

namespace korvat {

namespace {

const QString kGuardName = QStringLiteral("Standardgleisbelegung");

bool isSiding(const QString& track) {
    return track.contains(QLatin1String("Abstell"));
}

}  // namespace

StandardgleisbelForm::StandardgleisbelForm(OccupancySelection& selection, AppState& state,
                                           LayoutDatabase& db, Grid& grid, UserPrompts& prompts,
                                           QObject* parent)
    : OccupancyEditorForm(
          kWindowName,
          QStringLiteral("Standardgleisbelegung, mit der Ihre Modellbahnsteuerung stets beginnen "
                         "soll"),
          QStringLiteral("Gleisbelegung speichern und beenden"), Cancel::Offered, selection, state,
          db, grid, prompts, parent) {}

bool StandardgleisbelForm::load() {
    clearForLoad();
    Q_EMIT changed();
    if (!m_state.layoutLoaded()) {
        m_prompts.message(layoutGuardMessage(kGuardName));
        return false;
    }
    QList<Row> trains;
    if (!loadTrains(trains))
        return false;
    if (trains.isEmpty()) {
        m_prompts.message(QStringLiteral(
            "Bitte erst Züge für Ihre Anlage definieren, dann 'Standardgleisbelegung' neu "
            "starten!"));
        keineZüge = true;
        return false;
    }
    QStringList& listed = lines();
    for (const Row& row : trains) {
        const QString track = row.text(u"GleisNr");
        if (isFreeOccupancy(track))
            continue;
        const QString train = row.text(u"ZugArt");
        showTrainOnTrack(m_grid, track, train);
        listed.append(occupancyLine(track, train));
    }
    Q_EMIT changed();
    return true;
}

void StandardgleisbelForm::pickTrack(const QString& label) {
    if (!startPick(label))
        return;
    // A label that carries a train is the track and its train already; listing it as a track
    // would put the train into the track column.
    if (!refuseListedTrack(label) && !namesTrain(label))
        lines().append(lineForPickedTrack(label, isSiding(label)));
    finishPick();
}

void StandardgleisbelForm::pressed(const QString& name) {
    if (name == QLatin1String("Auswahl"))
        assignTrain();
    else if (name == u"Löschen")
        deleteLine();
    else if (name == QLatin1String("neuesGleis"))
        pickNewTrack();
    else if (name == QLatin1String("Ende"))
        saveAndEnd();
    else if (name == QLatin1String("Abbruch"))
        cancel();
}

// A locomotive may stand in two trains of the standard occupancy: only the train is checked.
void StandardgleisbelForm::assignTrain() {
    const QString train = chosenTrain();
    if (train.isEmpty() || lines().isEmpty())
        return;
    for (const QString& line : lines()) {
        if (refuseTrainOnLine(line, train))
            return;
    }
    QString& last = lines().last();
    if (!trainOfLine(last).isEmpty()) {
        m_prompts.message(kTrainAlreadyChosen);
        return;
    }
    last += train;
    showTrainOnTrack(m_grid, trackOfLine(last), train);
    Q_EMIT changed();
}

void StandardgleisbelForm::deleteLine() {
    const int index = selectedLine();
    if (index < 0)
        return;
    const QString line = lines().takeAt(index);
    selectLines({});
    if (const QString train = trainOfLine(line); !train.isEmpty())
        clearTrainFromTrack(m_grid, trackOfLine(line), train);
    Q_EMIT changed();
}

void StandardgleisbelForm::saveAndEnd() {
    if (!m_state.layoutLoaded()) {
        m_prompts.message(layoutGuardMessage(kGuardName));
        Q_EMIT closeRequested();
        return;
    }
    if (lastTrackWaitsForTrain() || !writeStandardTracks())
        return;
    stripTrainsFromLabels(m_grid);
    Q_EMIT closeRequested();
}

bool StandardgleisbelForm::writeStandardTracks() {
    QList<Row> rows;
    if (!m_db.rows(tables::Zugdef, &rows)) {
        reportFileError();
        return false;
    }
    QStringList tracks(rows.size(), QStringLiteral(" "));
    for (const QString& line : lines()) {
        const QString train = trainOfLine(line);
        for (int i = 0; i < rows.size(); ++i) {
            if (!train.isEmpty() && rows.at(i).text(u"ZugArt") == train) {
                tracks[i] = trackOfLine(line);
                break;
            }
        }
    }
    // All or nothing: a refused row leaves the standard occupancy as it was.
    LayoutTransaction transaction(m_db);
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).text(u"GleisNr") == tracks.at(i))
            continue;
        rows[i].set(u"GleisNr", tracks.at(i));
        if (!m_db.update(rows.at(i))) {
            reportFileError();
            return false;
        }
    }
    if (!transaction.commit()) {
        reportFileError();
        return false;
    }
    return true;
}

// Nothing is written; the diagram shows the tracks without the trains of the editor again.
void StandardgleisbelForm::cancel() {
    stripTrainsFromLabels(m_grid);
    Q_EMIT closeRequested();
}

}  // namespace korvat
