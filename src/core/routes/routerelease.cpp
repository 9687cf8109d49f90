#include "routes/routerelease.h"

#include <QSet>

#include "base/appstate.h"
#include "base/layoutguard.h"
#include "base/menuitems.h"
#include "base/userprompts.h"
#include "diagram/diagramlists.h"
#include "diagram/grid.h"
#include "diagram/routeelement.h"
#include "diagram/tilecatalogue.h"
#include "driving/throttlestate.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/schema.h"
#include "occupancy/trackoccupancy.h"
#include "routes/routequeries.h"
#include "routes/routerows.h"
#include "routes/routescene.h"
#include "routes/routeswitching.h"
#include "routes/straufloesenform.h"

namespace korvat {

namespace {

const QString kTurntableTrack = QStringLiteral("Drehscheibengleis");
// A turntable track's ArtNr while a set shunting route leaves it or runs onto it.
constexpr int kLeavingTurntable = 98;
constexpr int kArrivingOnTurntable = 99;
// What a shunting route from an empty siding moves.
const QString kNoTrain = QStringLiteral("kein Zug");

int routeNumberOfKey(const QString& key) {
    return key.section(QLatin1Char(' '), 1, 1).toInt();
}

// The rows of table Gleisbild this release looks at, as it changes them; the changed rows are
// written together. Rows are read when a step needs them: a row read before keeps its changes,
// so every step sees what the steps before it did, as with the whole table in hand.
class GleisbildRows {
public:
    explicit GleisbildRows(RouteScene& scene) : m_scene(scene) {}

    // Adds the rows `where` selects to those held, in table order. False when the file could
    // not be read (the user has been told).
    bool read(const QString& where, const QVariantList& values) {
        QList<Row> found;
        if (!selectRows(m_scene, tables::Gleisbild, where, values, &found)) {
            m_readFailed = true;
            return false;
        }
        QList<Row> merged;
        merged.reserve(m_rows.size() + found.size());
        QSet<qsizetype> changed;
        qsizetype held = 0;
        const auto keep = [&](qsizetype i) {
            if (m_changed.contains(i))
                changed.insert(merged.size());
            merged.append(m_rows.at(i));
        };
        for (Row& row : found) {
            while (held < m_rows.size() && m_rows.at(held).rowid() < row.rowid()) keep(held++);
            if (held < m_rows.size() && m_rows.at(held).rowid() == row.rowid())
                continue;
            merged.append(std::move(row));
        }
        while (held < m_rows.size()) keep(held++);
        m_rows = std::move(merged);
        m_changed = std::move(changed);
        return true;
    }

    const QList<Row>& rows() const { return m_rows; }
    const Row* atCell(int cell) const {
        for (const Row& row : m_rows) {
            if (row.integer(u"xyIndex") == cell)
                return &row;
        }
        return nullptr;
    }
    qsizetype indexOf(qint64 rowid) const {
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            if (m_rows.at(i).rowid() == rowid)
                return i;
        }
        return -1;
    }
    void set(qsizetype i, QStringView field, const QVariant& value) {
        m_rows[i].set(field, value);
        m_changed.insert(i);
    }
    bool isTurntableTrack(qsizetype i, int marker) const {
        const Row& row = m_rows.at(i);
        return row.text(u"Art") == kTurntableTrack && row.integer(u"ArtNr") == marker;
    }
    // A release that could not read a row it needed writes none: the table keeps the occupancy
    // it had rather than half of the new one.
    bool readFailed() const { return m_readFailed; }
    bool write() {
        if (m_changed.isEmpty() || m_readFailed)
            return true;
        LayoutTransaction transaction(m_scene.db);
        for (const qsizetype i : std::as_const(m_changed)) {
            if (!m_scene.db.update(m_rows.at(i)))
                return false;
        }
        return transaction.commit();
    }

private:
    RouteScene& m_scene;
    QList<Row> m_rows;
    QSet<qsizetype> m_changed;
    bool m_readFailed = false;
};

void showPicture(Grid& grid, int cell, int tile, PictureKind kind) {
    if (isCellIndex(cell) && isTileNumber(tile))
        grid.setPicture(cell, {tile, kind});
}

void showLabel(Grid& grid, int cell, const QString& label, PictureKind kind) {
    if (!isCellIndex(cell))
        return;
    Cell shown = grid.cell(cell);
    shown.label = label;
    if (isTileNumber(shown.tag))
        shown.picture = {shown.tag, kind};
    grid.setCell(cell, shown);
}

// The train of the route from `sigArt`'s start element, found on the track in front of it as
// route setting found it; the track's cell joins `bildenListe`. Empty when no track matches.
QString trainOnStartTrack(const GleisbildRows& gleisbild, const QString& routeKind,
                          const QString& sigArt, QStringList& bildenListe) {
    const QString startKind = sigArt.mid(7, 5);
    const int startSignal = sigArt.right(2).trimmed().toInt();
    const bool trainRoute = routeKind == kTrainRoute;
    for (const Row& row : gleisbild.rows()) {
        const bool siding = isSidingRow(row);
        const bool empty = isEmptyTrackRow(row);
        const QString train = row.text(u"ZugBelegung");
        for (const int number : signalNumbersOf(row.text(u"SigBelegung"))) {
            if (number != startSignal)
                continue;
            QString found;
            if (trainRoute && !siding && !empty)
                found = train;
            else if (!trainRoute && startKind == u"Rangi" && siding)
                found = empty ? kNoTrain : train;
            else if (!trainRoute && startKind == u"Haupt" && !siding)
                found = empty ? kNoTrain : train;
            else
                continue;
            bildenListe << row.text(u"xyIndex");
            return found;
        }
    }
    return {};
}

// The train on the turntable track a shunting route leaves, which departs instead of the one on
// the track in front of the start signal. Empty when the route leaves no occupied turntable track.
QString trainLeavingTurntable(const GleisbildRows& gleisbild) {
    QString train;
    for (qsizetype i = 0; i < gleisbild.rows().size(); ++i) {
        const QString held = gleisbild.rows().at(i).text(u"ZugBelegung");
        // An empty turntable track has no train to hand over.
        if (gleisbild.isTurntableTrack(i, kLeavingTurntable) && !isFreeOccupancy(held))
            train = held;
    }
    return train;
}

// The cell where the departing train stands before it leaves: the turntable track it leaves,
// the track in front of the start signal, or the entry element. 0 when none is known.
int departureCell(const GleisbildRows& gleisbild, const QString& departing,
                  const QStringList& bildenListe, int routeLength, int firstCell) {
    for (qsizetype i = 0; i < gleisbild.rows().size(); ++i) {
        const Row& row = gleisbild.rows().at(i);
        if (gleisbild.isTurntableTrack(i, kLeavingTurntable) &&
            row.text(u"ZugBelegung") == departing)
            return row.integer(u"xyIndex");
    }
    // The start track's cell follows the route's cells in the list.
    if (bildenListe.size() > routeLength)
        return bildenListe.last().toInt();
    return firstCell;
}

// The train leaves the start track: its rows are emptied and its cells show the track alone.
void leaveStartTrack(GleisbildRows& gleisbild, Grid& grid, const QString& departing) {
    for (qsizetype i = 0; i < gleisbild.rows().size(); ++i) {
        if (!gleisbild.isTurntableTrack(i, kLeavingTurntable))
            continue;
        gleisbild.set(i, u"ArtNr", 0);
        gleisbild.set(i, u"ZugBelegung", QStringLiteral(" "));
    }
    if (departing.isEmpty())
        return;
    gleisbild.read(QStringLiteral("ZugBelegung = ?"), {departing});
    for (qsizetype i = 0; i < gleisbild.rows().size(); ++i) {
        if (gleisbild.rows().at(i).text(u"ZugBelegung") == departing)
            gleisbild.set(i, u"ZugBelegung", QStringLiteral(" "));
    }
    // Only the train part of a label goes: a train whose text is part of another train's text,
    // or of a track name, leaves them as they are.
    const QString suffix = QStringLiteral("; ") + departing;
    grid.forEachRowMajor([&](int cell, const Cell& shown) {
        if (shown.label.endsWith(suffix))
            showLabel(grid, cell, shown.label.chopped(suffix.size()), PictureKind::Base);
    });
}

// The tracks that receive the departing train, worked out before it leaves its start track.
struct Arrival {
    QList<qint64> rows;             // Gleisbild rows that get the train
    QList<qint64> turntableTracks;  // turntable tracks the route ran onto (marker 99)
    QStringList destinations;       // the tracks' names, as their cells are labelled

    bool reached() const { return !rows.isEmpty() || !turntableTracks.isEmpty(); }
};

// Whether a row will be free once the departing train has left: a row it occupies itself is.
bool freeAfterDeparture(const GleisbildRows& gleisbild, qsizetype i, const QString& departing) {
    const Row& row = gleisbild.rows().at(i);
    return isEmptyTrackRow(row) || row.text(u"ZugBelegung") == departing ||
           gleisbild.isTurntableTrack(i, kLeavingTurntable);
}

// Where the train of a route ending at `endCell` arrives; `trackCell` is the track before a
// buffer stop or a shunting signal (0 for none). Only a free monitored track receives it: a
// buffer stop behind plain track names none, and a train standing on the track before the
// buffer stop must not be written over.
Arrival arrivalOf(GleisbildRows& gleisbild, const QString& routeKind, int endCell, int trackCell,
                  const QString& departing) {
    Arrival arrival;
    const Row* end = gleisbild.atCell(endCell);
    const int endNumber = end ? end->integer(u"ArtNr") : 0;
    const QString endKind = end ? end->text(u"Art").left(6) : QString();
    const bool trainRoute = routeKind == kTrainRoute;
    if (!endKind.contains(u"Drehsc") && !endKind.contains(u"Prell")) {
        for (qsizetype i = 0; i < gleisbild.rows().size(); ++i) {
            const Row& row = gleisbild.rows().at(i);
            if (!signalNumbersOf(row.text(u"SigBelegung")).contains(endNumber) ||
                !freeAfterDeparture(gleisbild, i, departing))
                continue;
            const bool siding = isSidingRow(row);
            const bool reaches = (trainRoute && !siding) ||
                                 (!trainRoute && endKind == u"Rangie" && siding) ||
                                 (!trainRoute && endKind == u"Haupts" && !siding);
            if (!reaches)
                continue;
            arrival.destinations << trackOfRow(row);
            arrival.rows << row.rowid();
        }
        return arrival;
    }
    const Row* track = trackCell ? gleisbild.atCell(trackCell) : nullptr;
    if (track && track->text(u"Art").contains(u"leis")) {
        const QString art = track->text(u"Art");
        const int artNr = track->integer(u"ArtNr");
        const QString name = trackOfRow(*track);
        gleisbild.read(QStringLiteral("Art = ?"), {art});
        QList<qint64> rows;
        bool occupied = false;
        for (qsizetype i = 0; i < gleisbild.rows().size(); ++i) {
            const Row& row = gleisbild.rows().at(i);
            if (row.text(u"Art") != art || row.integer(u"ArtNr") != artNr)
                continue;
            rows << row.rowid();
            occupied = occupied || (!isFreeOccupancy(row.text(u"ZugBelegung")) &&
                                    !freeAfterDeparture(gleisbild, i, departing));
        }
        if (!occupied) {
            arrival.rows = rows;
            arrival.destinations << name;
        }
    }
    // A route ending at the turntable has no track before its end: the turntable track below
    // receives the train.
    for (qsizetype i = 0; i < gleisbild.rows().size(); ++i) {
        if (gleisbild.isTurntableTrack(i, kArrivingOnTurntable))
            arrival.turntableTracks << gleisbild.rows().at(i).rowid();
    }
    return arrival;
}

// The train reaches the tracks `arrival` names, in the table and on the diagram.
void reachDestination(GleisbildRows& gleisbild, Grid& grid, const Arrival& arrival,
                      const QString& departing) {
    for (const qint64 rowid : arrival.rows) {
        const qsizetype i = gleisbild.indexOf(rowid);
        if (i >= 0)
            gleisbild.set(i, u"ZugBelegung", departing);
    }
    for (const qint64 rowid : arrival.turntableTracks) {
        const qsizetype i = gleisbild.indexOf(rowid);
        if (i < 0)
            continue;
        const Row& row = gleisbild.rows().at(i);
        const int cell = row.integer(u"xyIndex");
        const int tile = row.integer(u"Bildnr");
        gleisbild.set(i, u"ZugBelegung", departing);
        gleisbild.set(i, u"ArtNr", 0);
        showLabel(grid, cell, kTurntableTrack + QStringLiteral(" Nr. 0; ") + departing,
                  PictureKind::BilderDown);
        showPicture(grid, cell, tile, PictureKind::BilderDown);
    }
    // Every track the train reaches shows it, as the table holds it there.
    if (arrival.destinations.isEmpty())
        return;
    grid.forEachRowMajor([&](int cell, const Cell& shown) {
        if (!shown.label.isEmpty() && arrival.destinations.contains(trackNameOfLabel(shown.label)))
            showLabel(grid, cell, shown.label + QStringLiteral("; ") + departing,
                      PictureKind::BilderDown);
    });
}

// The cells of a route in the list of cells switched back: a switchable element counts twice.
int routeCellCount(const QList<Row>& route) {
    int count = 0;
    for (const Row& row : route) {
        const int picture = row.integer(u"Bilder");
        count += picture >= 45 && picture <= 52 ? 2 : 1;
    }
    return count;
}

// No free monitored track receives the train: losing it from the occupancy would leave the
// program without a word of where it is, so it stays where the program last knew it. The
// route is released all the same.
void stayOnStartTrack(RouteScene& scene, GleisbildRows& gleisbild, const QString& departing,
                      int cell) {
    for (qsizetype i = 0; i < gleisbild.rows().size(); ++i) {
        if (gleisbild.isTurntableTrack(i, kLeavingTurntable))
            gleisbild.set(i, u"ArtNr", 0);
    }
    // A shunting route from an empty siding moves no train at all.
    if (departing == kNoTrain)
        return;
    const QString track =
        isCellIndex(cell) ? trackNameOfLabel(scene.grid.cell(cell).label) : QString();
    scene.prompts.message(QStringLiteral("Zug %1 steht auf keinem freien überwachten Zielgleis und "
                                         "bleibt in der Gleisbelegung auf %2.")
                              .arg(departing, track),
                          QString(), MessageIcon::Warning);
}

// A cancelled route onto the turntable gives its turntable track back unmarked.
void freeArrivalTrack(GleisbildRows& gleisbild, Grid& grid) {
    for (qsizetype i = 0; i < gleisbild.rows().size(); ++i) {
        if (!gleisbild.isTurntableTrack(i, kArrivingOnTurntable))
            continue;
        gleisbild.set(i, u"ArtNr", 0);
        const int cell = gleisbild.rows().at(i).integer(u"xyIndex");
        if (isCellIndex(cell)) {
            const Cell& shown = grid.cell(cell);
            showPicture(grid, cell, shown.tag,
                        shown.label.contains(u';') ? PictureKind::BilderDown : PictureKind::Base);
        }
    }
}

// The outputs that switch the route's cells back: the start signal to stop, the tracks without
// power and the switchable elements off. Turnouts keep their position.
QStringList outputsBack(const QStringList& bildenListe, const Grid& grid, const QList<Row>& inOut) {
    QStringList outputs;
    const auto addNext = [&](qsizetype i) {
        if (i + 1 < inOut.size())
            outputs << inOut.at(i + 1).text(u"Ausgang");
    };
    for (qsizetype k = 0; k < bildenListe.size(); ++k) {
        const int cell = bildenListe.at(k).toInt();
        const QString label = isCellIndex(cell) ? grid.cell(cell).label : QString();
        if (k > 0 && label.contains(u"leis")) {
            const QString name = trackNameOfLabel(label);
            for (qsizetype i = 0; i < inOut.size(); ++i) {
                const QString element = inOut.at(i).text(u"ElementNr");
                if (element == name && element != u" ")
                    addNext(i);
            }
            continue;
        }
        for (qsizetype i = 0; i < inOut.size(); ++i) {
            const Row& row = inOut.at(i);
            if (row.integer(u"xyFeld") != cell)
                continue;
            const QString element = row.text(u"ElementNr");
            if (k == 0 || element.contains(u"leis") || element.contains(u"Schaltelement"))
                addNext(i);
        }
    }
    return outputs;
}

// The IN_OUT rows outputsBack() looks at, in table order: those of the route's cells and of the
// tracks they show, each followed by the row after it in the table, which holds its output.
bool outputRowsOf(RouteScene& scene, const QStringList& bildenListe, QList<Row>* rows) {
    QVariantList values;
    QStringList names;
    for (qsizetype k = 0; k < bildenListe.size(); ++k) {
        const int cell = bildenListe.at(k).toInt();
        values << cell;
        const QString label = isCellIndex(cell) ? scene.grid.cell(cell).label : QString();
        if (k > 0 && label.contains(u"leis"))
            names << trackNameOfLabel(label);
    }
    if (values.isEmpty())
        return true;
    QString where = QStringLiteral("m.xyFeld IN (%1)").arg(placeholders(values.size()));
    if (!names.isEmpty()) {
        where += QStringLiteral(" OR m.ElementNr IN (%1)").arg(placeholders(names.size()));
        values += QVariantList(names.cbegin(), names.cend());
    }
    return selectRows(
        scene, tables::IN_OUT,
        QStringLiteral("rowid IN (SELECT m.rowid FROM IN_OUT m WHERE %1) OR rowid IN "
                       "(SELECT (SELECT min(n.rowid) FROM IN_OUT n WHERE n.rowid > m.rowid) "
                       "FROM IN_OUT m WHERE %1)")
            .arg(where),
        values + values, rows);
}

}  // namespace

void leaveReleaseModes(AppState& state) {
    for (const QString& item :
         {items::mnuSteuernFahrstraßerücknehmen, items::mnuSteuernFahrstraßeauflösen,
          items::mnuSteuernRangierwegauflösen, items::mnuSteuernRangierwegrücknehmen})
        state.marks.setChecked(item, false);
}

RouteReleaseOutcome Gesamtauflösung(RouteScene& scene, StrAuflösenForm& form) {
    const int clicked = form.startCell();
    const QString kind = form.routeKind();
    const bool cancel = scene.state.marks.isChecked(items::mnuSteuernFahrstraßerücknehmen) ||
                        scene.state.marks.isChecked(items::mnuSteuernRangierwegrücknehmen);
    if (!scene.state.layoutLoaded()) {
        scene.prompts.message(layoutGuardMessage(QStringLiteral("Fahrstraßenauflösung")));
        leaveReleaseModes(scene.state);
        return RouteReleaseOutcome::NoLayout;
    }

    QStringList& registry = scene.lists.eingFahrstrListe;
    // Only the routes over the clicked cell and the set routes of this kind take part.
    QVariantList values{kind, kind, clicked};
    for (const QString& key : std::as_const(registry)) {
        if (routeKindOfKey(key) == kind)
            values << routeNumberOfKey(key);
    }
    QList<Row> fahrstr;
    if (!selectRows(scene, tables::Fahrstr,
                    QStringLiteral("ZugFahrRaWeg = ? AND (FahrstrNr IN (SELECT FahrstrNr FROM "
                                   "Fahrstr WHERE ZugFahrRaWeg = ? AND xyneu = ?) OR FahrstrNr "
                                   "IN (%1))")
                        .arg(placeholders(values.size() - 3)),
                    values, &fahrstr)) {
        form.close();
        leaveReleaseModes(scene.state);
        return RouteReleaseOutcome::ReadFailed;
    }
    // Any element of the route but its last names it: the last one may start the next route.
    int number = 0;
    for (const Row& row : fahrstr) {
        if (row.text(u"ZugFahrRaWeg") != kind || row.integer(u"xyneu") != clicked ||
            isRouteLastRow(row))
            continue;
        const QString key = routeKey(kind, row.integer(u"FahrstrNr"));
        form.setStartboxText(key);
        if (registry.contains(key)) {
            number = row.integer(u"FahrstrNr");
            break;
        }
    }
    const QList<Row> route = number ? routeRows(fahrstr, kind, number) : QList<Row>();

    RouteReleaseOutcome outcome = RouteReleaseOutcome::NothingFound;
    QStringList bildenListe;
    QString departing;
    GleisbildRows gleisbild(scene);
    if (!route.isEmpty()) {
        // The set routes of this kind, by number, with their rows.
        QList<QList<Row>> otherRoutes;
        for (const QString& key : std::as_const(registry)) {
            const int other = routeNumberOfKey(key);
            if (routeKindOfKey(key) == kind && other != number)
                otherRoutes << routeRows(fahrstr, kind, other);
        }
        const int firstCell = route.first().integer(u"xyneu");
        for (const QList<Row>& other : std::as_const(otherRoutes)) {
            if (!other.isEmpty() && other.last().integer(u"xyneu") == firstCell) {
                scene.prompts.message(
                    QStringLiteral("Bitte erst davorliegende Fahrstraßen/Rangierwege auflösen!"));
                form.close();
                leaveReleaseModes(scene.state);
                return RouteReleaseOutcome::OrderRefused;
            }
        }

        const Row& last = route.last();
        const int endCell = last.integer(u"xyneu");
        const QString endSigArt = last.text(u"SigArt");
        const bool beforeEnd = endSigArt.contains(u"Rangier") || endSigArt.contains(u"Prell");
        const int trackCell =
            beforeEnd && route.size() > 1 ? route.at(route.size() - 2).integer(u"xyneu") : 0;
        // The start and destination tracks name signals; the turntable's tracks and the end of
        // the route are looked at by cell.
        gleisbild.read(QStringLiteral("length(SigBelegung) > 1 OR Art = ? OR xyIndex IN (?, ?)"),
                       {kTurntableTrack, endCell, trackCell});
        // Nothing has changed yet: a route whose rows cannot be read stays set as it is.
        if (gleisbild.readFailed()) {
            form.close();
            leaveReleaseModes(scene.state);
            return RouteReleaseOutcome::ReadFailed;
        }

        // A turnout keeps showing the position the route left it in.
        for (const Row& row : route) {
            const int cell = row.integer(u"xyneu");
            const int tile = isCellIndex(cell) ? scene.grid.cell(cell).tag : 0;
            const bool turnout = tile >= 17 && tile <= 24;
            const bool straight = passesStraight(row.text(u"Weichen").left(2));
            showPicture(scene.grid, cell, tile,
                        !turnout   ? PictureKind::Base
                        : straight ? PictureKind::Bilder2Picture
                                   : PictureKind::Bilder2Down);
            bildenListe << QString::number(cell);
            const int picture = row.integer(u"Bilder");
            if (picture >= 45 && picture <= 52)
                bildenListe << QString::number(cell);
        }

        // A route that goes on from here keeps its start shown.
        for (const QList<Row>& other : std::as_const(otherRoutes)) {
            if (other.isEmpty() || other.first().integer(u"xyneu") != endCell)
                continue;
            const bool mainSignalOfShunting =
                kind == kShuntingRoute && scene.grid.cell(endCell).label.contains(u"Hauptsignal");
            showPicture(
                scene.grid, endCell, other.first().integer(u"Bilder"),
                mainSignalOfShunting ? PictureKind::BilderDisabled : PictureKind::BilderPicture);
            break;
        }

        const QString startSigArt = route.first().text(u"SigArt");
        if (startSigArt.mid(7, 5).contains(u"Start")) {
            // A train entering the layout is known only by the label of its entry element.
            const QString label = scene.grid.cell(firstCell).label;
            const qsizetype separator = label.indexOf(QStringLiteral("; "));
            if (separator >= 0)
                departing = label.mid(separator + 2);
        } else {
            departing = trainOnStartTrack(gleisbild, kind, startSigArt, bildenListe);
        }
        if (isFreeOccupancy(departing))
            departing.clear();

        if (cancel) {
            freeArrivalTrack(gleisbild, scene.grid);
            outcome = RouteReleaseOutcome::Cancelled;
        } else {
            const QString fromTurntable = trainLeavingTurntable(gleisbild);
            if (!fromTurntable.isEmpty())
                departing = fromTurntable;
            const Arrival arrival = departing.isEmpty()
                                        ? Arrival{}
                                        : arrivalOf(gleisbild, kind, endCell, trackCell, departing);
            if (departing.isEmpty() || arrival.reached()) {
                leaveStartTrack(gleisbild, scene.grid, departing);
                // Without a train nothing arrives: the destination is not shown occupied.
                if (departing.isEmpty())
                    freeArrivalTrack(gleisbild, scene.grid);
                else
                    reachDestination(gleisbild, scene.grid, arrival, departing);
            } else {
                stayOnStartTrack(scene, gleisbild, departing,
                                 departureCell(gleisbild, departing, bildenListe,
                                               routeCellCount(route), firstCell));
            }
            outcome = RouteReleaseOutcome::Released;
        }
        scene.lists.removeSetRoute(int(registry.indexOf(routeKey(kind, number))));
    }

    gleisbild.read(QStringLiteral("ZugBelegung IS NULL OR (length(ZugBelegung) <= 1 AND "
                                  "ZugBelegung <> ' ')"),
                   {});
    for (qsizetype i = 0; i < gleisbild.rows().size(); ++i) {
        if (gleisbild.rows().at(i).text(u"ZugBelegung").size() <= 1 &&
            gleisbild.rows().at(i).text(u"ZugBelegung") != u" ")
            gleisbild.set(i, u"ZugBelegung", QStringLiteral(" "));
    }
    if (!gleisbild.write())
        showRuntimeError(scene.prompts, scene.db.lastError());

    QList<Row> outputRows;
    const bool outputsRead =
        !gleisbild.readFailed() && outputRowsOf(scene, bildenListe, &outputRows);
    const QStringList ausgangsListe = outputsBack(bildenListe, scene.grid, outputRows);
    form.setLists(bildenListe, ausgangsListe);
    // Nothing to switch back: the port is left alone, so an element off any route stays silent.
    if (outputsRead && !ausgangsListe.isEmpty()) {
        // Only the rows of the collected outputs can go out.
        QVariantList numbers;
        for (const QString& entry : ausgangsListe) numbers << entry.toInt();
        QList<Row> switched;
        if (selectRows(scene, tables::IN_OUT,
                       QStringLiteral("Ausgang IN (%1)").arg(placeholders(numbers.size())), numbers,
                       &switched))
            switchRouteOutputs(scene.station, switched, ausgangsListe, RouteSwitching::Release);
    }

    form.close();
    loadDepartingTrain(scene.trainKeys, scene.throttle, departing, KeyColour::Normal, false);
    leaveReleaseModes(scene.state);
    return outcome;
}

}  // namespace korvat
