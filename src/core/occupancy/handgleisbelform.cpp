#include "occupancy/handgleisbelform.h"

#include "base/appstate.h"
#include "base/layoutguard.h"
#include "base/userprompts.h"
#include "diagram/grid.h"
#include "diagram/tileloading.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/schema.h"
#include "occupancy/loktastenfeld.h"
#include "occupancy/occupancylines.h"
#include "occupancy/occupancyselection.h"
#include "occupancy/trackoccupancy.h"

namespace korvat {

namespace {

const QString kTurntableTrack = QStringLiteral("Drehscheibengleis");

bool isTurntableTrack(const QString& track) {
    return track.contains(kTurntableTrack);
}

// The locomotive of a train text "<kind>, <loco>, <wagons>".
QString locoOf(const QString& train) {
    return train.section(QStringLiteral(", "), 1, 1);
}

}  // namespace

HandGleisbelForm::HandGleisbelForm(OccupancySelection& selection, AppState& state,
                                   LayoutDatabase& db, Grid& grid, UserPrompts& prompts,
                                   TrainKeyPanel& trainKeys, QObject* parent)
    : OccupancyEditorForm(
          kWindowName, QStringLiteral("Auswahl von Zugen aus der Zugliste für die Gleisbelegung"),
          QStringLiteral("Gleisbelegung beenden"), Cancel::None, selection, state, db, grid,
          prompts, parent),
      m_trainKeys(trainKeys) {
    declare(QStringLiteral("xyFeld"), Control::TextBox);
    declare(QStringLiteral("xyText"), Control::TextBox);
    setVisible({QStringLiteral("xyFeld"), QStringLiteral("xyText")}, false);
}

bool HandGleisbelForm::load() {
    clearForLoad();
    edit(QStringLiteral("xyFeld")).text.clear();
    edit(QStringLiteral("xyText")).text.clear();
    Q_EMIT changed();
    if (!m_state.layoutLoaded()) {
        m_prompts.message(layoutGuardMessage(QStringLiteral("Gleisbelegung")));
        return false;
    }
    QList<Row> trains;
    if (!loadTrains(trains))
        return false;
    if (trains.isEmpty()) {
        m_prompts.message(QStringLiteral(
            "Bitte erst Züge für Ihre Anlage definieren, dann 'Gleisbelegung' neu starten!"));
        keineZüge = true;
        return false;
    }

    QList<Row> rows;
    if (!m_db.rows(tables::Gleisbild, &rows)) {
        reportFileError();
        return false;
    }
    // The labels start from the tables again, so that only the stored occupancy shows.
    loadTiles(m_grid, rows);
    QStringList& listed = lines();
    for (const Row& row : rows) {
        const QString train = row.text(u"ZugBelegung");
        if (isFreeOccupancy(train))
            continue;
        const int cell = row.integer(u"xyIndex");
        if (isCellIndex(cell))
            showTrainInCell(m_grid, cell, m_grid.cell(cell).label, train);
        const bool known =
            std::any_of(listed.cbegin(), listed.cend(),
                        [&train](const QString& line) { return line.contains(train); });
        if (known)
            continue;
        listed.append(occupancyLine(trackOfRow(row), train));
    }
    Q_EMIT changed();
    return true;
}

void HandGleisbelForm::pickTrack(int cell, const QString& label) {
    if (!startPick(label))
        return;
    m_selection.gewähltesGleis = label;
    edit(QStringLiteral("xyFeld")).text = QString::number(cell);
    edit(QStringLiteral("xyText")).text = label;
    const bool listed = refuseListedTrack(label);
    selectLines({});
    if (!listed && !namesTrain(label)) {
        Control& list = edit(QStringLiteral("GleisListe"));
        list.items.append(lineForPickedTrack(
            label, label.contains(QLatin1String("Abstell")) || isTurntableTrack(label)));
        selectLines({int(list.items.size()) - 1});
    } else if (!listed) {
        selectLines(linesOfTrainLabel(label));
    }
    finishPick();
}

void HandGleisbelForm::pressed(const QString& name) {
    if (name == QLatin1String("Auswahl"))
        assignTrain();
    else if (name == u"Löschen")
        deleteLine();
    else if (name == QLatin1String("neuesGleis"))
        pickNewTrack();
    else if (name == QLatin1String("Ende"))
        end();
}

bool HandGleisbelForm::refuseListedTrainOrLoco(const QString& train) {
    const QString loco = locoOf(train);
    for (const QString& line : lines()) {
        if (refuseTrainOnLine(line, train))
            return true;
        // A text without a locomotive part would find every line with a comma.
        if (!loco.trimmed().isEmpty() && line.contains(loco + QLatin1Char(','))) {
            m_prompts.message(QStringLiteral("Lok ") + loco +
                              QStringLiteral(" existiert bereits, bitte erst löschen!"));
            return true;
        }
    }
    return false;
}

void HandGleisbelForm::assignTrain() {
    const QString train = chosenTrain();
    if (train.isEmpty() || lines().isEmpty())
        return;
    if (refuseListedTrainOrLoco(train))
        return;
    const QString last = lines().last();
    if (!trainOfLine(last).isEmpty()) {
        m_prompts.message(kTrainAlreadyChosen);
        return;
    }
    const QString track = trackOfLine(last);
    // All turntable tracks share one label: only the picked cell takes the train.
    const bool turntable = isTurntableTrack(track);
    const int cell = control(QStringLiteral("xyFeld")).text.toInt();
    bool tooLong = false;
    const bool written = writeZugBelegung(
        m_db,
        [&](const Row& row) {
            return turntable ? row.integer(u"xyIndex") == cell : trackOfRow(row) == track;
        },
        train, &tooLong);
    if (!written) {
        if (tooLong)
            m_prompts.message(occupancyTooLongMessage(track), {}, MessageIcon::Warning);
        else
            reportFileError();
        return;
    }
    lines().last() = last + train;
    selectLines({int(lines().size()) - 1});
    if (turntable)
        showTrainInCell(m_grid, cell, track, train);
    else
        showTrainOnTrack(m_grid, track, train);
    Q_EMIT changed();
}

void HandGleisbelForm::deleteLine() {
    const int index = selectedLine();
    if (index < 0)
        return;
    const QString line = lines().at(index);
    const QString track = trackOfLine(line);
    const QString train = trainOfLine(line);
    const bool turntable = isTurntableTrack(track);
    // The turntable tracks cannot be told apart by their label; the train tells which of them
    // loses it, whichever turntable track was picked last.
    const bool written = writeZugBelegung(
        m_db,
        [&](const Row& row) {
            if (!turntable)
                return trackOfRow(row) == track;
            return !train.isEmpty() && row.text(u"Art").contains(kTurntableTrack) &&
                   row.text(u"ZugBelegung") == train;
        },
        QStringLiteral(" "));
    if (!written) {
        reportFileError();
        return;
    }
    lines().removeAt(index);
    selectLines({});
    if (!train.isEmpty()) {
        if (turntable) {
            m_grid.forEachRowMajor([&](int at, const Cell& cell) {
                if (cell.label.contains(kTurntableTrack) && trainOfLabel(cell.label) == train) {
                    Cell free = cell;
                    free.label = cell.label.section(QLatin1Char(';'), 0, 0);
                    free.picture = {cell.tag, PictureKind::Base};
                    m_grid.setCell(at, free);
                }
            });
        } else {
            clearTrainFromTrack(m_grid, track, train);
        }
    }
    Q_EMIT changed();
}

void HandGleisbelForm::end() {
    if (lastTrackWaitsForTrain())
        return;
    Q_EMIT closeRequested();
    // The editor opens only while trains are defined, so the panel need not say that none is.
    if (LoktastenfeldFüllen(m_db, m_trainKeys, m_prompts, EmptyZugdefCheck::Skip))
        m_prompts.message(kPlaceTrains, {}, MessageIcon::Warning);
}

QList<int> HandGleisbelForm::linesOfTrainLabel(const QString& label) const {
    const QStringList& lines = control(QStringLiteral("GleisListe")).items;
    QList<int> found;
    // All turntable tracks share one name, so the name alone would also select the lines of
    // the trains on the other turntable tracks, and deleting the selected line could then take
    // another train off the list. The train tells this track's line.
    const bool turntable = isTurntableTrack(label);
    const QString track = label.section(QLatin1Char(';'), 0, 0);
    const QString train = trainOfLabel(label);
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const bool match =
            turntable ? isTurntableTrack(line) && !train.isEmpty() && trainOfLine(line) == train
                      : trackOfLine(line) == track;
        if (match)
            found.append(i);
    }
    return found;
}

}  // namespace korvat
