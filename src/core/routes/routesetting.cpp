#include "routes/routesetting.h"

#include <QHash>
#include <QSet>

#include "base/appstate.h"
#include "base/clock.h"
#include "base/menuitems.h"
#include "base/userprompts.h"
#include "diagram/diagramlists.h"
#include "diagram/grid.h"
#include "diagram/routeelement.h"
#include "driving/throttlestate.h"
#include "layoutfile/layoutdatabase.h"
#include "routes/routerows.h"
#include "routes/routescene.h"
#include "routes/routeswitching.h"
#include "routes/strbildenform.h"
#include "routes/zugauswahlform.h"
#include "trains/trainkeypanel.h"

namespace korvat {

namespace {

const QString kNoLayout =
    QStringLiteral("Bitte erst eine Anlagendatei laden, dann 'Fahrstraßenbildung' neu starten!");
const QString kNoTrainRoute =
    QStringLiteral("Eine solche Zugfahrstraße existiert nicht, bitte neu eingeben!");
const QString kNoShuntingRoute =
    QStringLiteral("Eine solcher Rangierweg existiert nicht, bitte neu eingeben!");
const QString kAlreadySet =
    QStringLiteral("Diese Fahrstraße/Rangierweg wurde bereits eingestellt, bitte neu eingeben!");
const QString kNoExclusions = QStringLiteral(
    "Es wurden noch keine Fahrstraßenausschlüsse berechnet, bitte erst 'Datei "
    "speichern' aufrufen!");
const QString kExcluded =
    QStringLiteral("Es besteht ein Fahrstraßenausschluß, bitte später neu eingeben!");
const QString kTrackOccupied =
    QStringLiteral("Ein Gleis im Fahrweg ist bereits belegt, bitte neu eingeben!");
const QString kTrackOccupiedWarning =
    QStringLiteral("Achtung, ein Gleis im Fahrweg ist bereits belegt!");
const QString kStartTrackEmpty = QStringLiteral(
    "Das Startgleis ist nicht belegt, bitte zuerst die Gleisbelegung für das "
    "Startgleis eingeben!");
const QString kStartTrackWithoutLoco = QStringLiteral(
    "Das Startgleis ist nicht mit einer Lok belegt, bitte zuerst die "
    "Gleisbelegung für das Startgleis ändern!");
const QString kShuntingStartMaybeEmpty =
    QStringLiteral("Das Startgleis für die Rangierfahrt ist möglicherweise nicht belegt!");

const QString kBlank = QStringLiteral(" ");

int cellOf(const QString& text) {
    bool isNumber = false;
    const int cell = text.trimmed().toInt(&isNumber);
    return isNumber ? cell : 0;
}

// Everything one setting reads from the layout file, read once.
struct Tables {
    QList<Row> fahrstr;
    QList<Row> gleisbild;
    QList<Row> inOut;
};

bool readTable(RouteScene& scene, const QString& table, QList<Row>* rows) {
    *rows = scene.db.rows(table);
    if (!scene.db.lastError().isSet())
        return true;
    showRuntimeError(scene.prompts, scene.db.lastError());
    return false;
}

// The route of kind `kind` from cell `start` to cell `target`: the first one in table order. Its
// cells go to `cells`; 0 when there is none.
int findRoute(const QList<Row>& fahrstr, const QString& kind, int start, int target,
              QStringList* cells) {
    cells->clear();
    int candidate = 0;
    for (const Row& row : fahrstr) {
        const int cell = row.integer(u"xyneu");
        if (candidate != 0 && row.integer(u"FahrstrNr") == candidate &&
            row.text(u"ZugFahrRaWeg") == kind) {
            cells->append(QString::number(cell));
            if (isRouteLastRow(row)) {
                if (cell == target)
                    return candidate;
                cells->clear();
                candidate = 0;
            }
            continue;
        }
        if (isRouteFirstRow(row) && row.text(u"ZugFahrRaWeg") == kind && cell == start) {
            cells->clear();
            cells->append(QString::number(cell));
            candidate = row.integer(u"FahrstrNr");
        }
    }
    cells->clear();
    return 0;
}

// The routes set now, by key.
QSet<QString> setRouteKeys(const DiagramLists& lists) {
    return QSet<QString>(lists.eingFahrstrListe.cbegin(), lists.eingFahrstrListe.cend());
}

// A route that starts where a set route ends continues that route's run: its train is the one
// that arrives there, so neither the start track nor an entering train is asked for.
bool isChained(const QList<Row>& fahrstr, const QSet<QString>& setKeys, int startCell) {
    for (const Row& row : fahrstr) {
        if (isRouteLastRow(row) && row.integer(u"xyneu") == startCell &&
            setKeys.contains(routeKey(row.text(u"ZugFahrRaWeg"), row.integer(u"FahrstrNr"))))
            return true;
    }
    return false;
}

// Table method: the exclusions computed when the layout was saved. Empty when the route may be
// set, else the message that refuses it.
QString excludedByTable(RouteScene& scene, const QString& key, bool* readFailed) {
    if (scene.lists.eingFahrstrListe.contains(key))
        return kAlreadySet;
    QList<Row> rows;
    if (!readTable(scene, tables::Ausschlüsse, &rows)) {
        *readFailed = true;
        return {};
    }
    if (rows.isEmpty())
        return kNoExclusions;
    const QSet<QString> setKeys = setRouteKeys(scene.lists);
    bool inBlock = false;
    for (const Row& row : rows) {
        if (row.text(u"AusgangsFahrRa") != key) {
            // The rows of one route form one block: once it is past, nothing more can follow.
            if (inBlock)
                break;
            continue;
        }
        inBlock = true;
        if (setKeys.contains(row.text(u"ZielFahrRa")))
            return kExcluded;
    }
    return {};
}

// Cell method: no cell of the route may belong to a set route, except where routes cross on
// two levels (bridge and tunnel) and where the new route starts at the end of a set one.
QString excludedByCells(const QList<Row>& fahrstr, const Grid& grid, const QSet<QString>& setKeys,
                        const QStringList& cells) {
    QHash<int, QList<qsizetype>> setRowsAt;
    for (qsizetype i = 0; i < fahrstr.size(); ++i) {
        const Row& row = fahrstr.at(i);
        if (setKeys.contains(routeKey(row.text(u"ZugFahrRaWeg"), row.integer(u"FahrstrNr"))))
            setRowsAt[row.integer(u"xyneu")].append(i);
    }
    for (qsizetype k = 0; k < cells.size(); ++k) {
        const int cell = cellOf(cells.at(k));
        const auto found = setRowsAt.constFind(cell);
        if (found == setRowsAt.constEnd())
            continue;
        const int tile = isCellIndex(cell) ? grid.cell(cell).tag : 0;
        if (tile == 7 || tile == 8)
            continue;
        for (qsizetype i : *found) {
            if (k == 0 && isRouteLastRow(fahrstr.at(i)))
                continue;
            return kExcluded;
        }
    }
    return {};
}

enum class StartTrack { Accepted, Refused };

// The track the route leaves from: it must hold a locomotive for a train route; its cell joins
// the route so that it gets power, and its train becomes the departing train.
StartTrack checkStartTrack(RouteScene& scene, const QList<Row>& gleisbild, StrBildenForm& form,
                           bool shunting, const QString& turntableCell, QString* departing) {
    const QString startText = form.control(QStringLiteral("Startbox")).text;
    const int number = startText.right(2).trimmed().toInt();
    const QString head = startText.left(5);
    QStringList& cells = form.bildenListe();
    bool turntableAdded = false;
    for (const Row& row : gleisbild) {
        const QList<int> numbers = signalNumbersOf(row.text(u"SigBelegung"));
        if (numbers.isEmpty())
            continue;
        const bool siding = isSidingRow(row);
        const bool empty = isEmptyTrackRow(row);
        const QString occupancy = row.text(u"ZugBelegung");
        const QString cell = QString::number(row.integer(u"xyIndex"));
        for (int signal : numbers) {
            if (signal == number) {
                if (!shunting && !siding && empty) {
                    scene.prompts.message(kStartTrackEmpty);
                    return StartTrack::Refused;
                }
                if (!siding && occupancy.contains(QStringLiteral("ohne Lok"))) {
                    scene.prompts.message(kStartTrackWithoutLoco);
                    return StartTrack::Refused;
                }
                if (!siding && occupancy.contains(QStringLiteral("ok")))
                    *departing = occupancy;
                if (shunting && head == QLatin1String("Rangi") && siding && empty) {
                    scene.prompts.message(kShuntingStartMaybeEmpty);
                    cells << cell;
                    return StartTrack::Accepted;
                }
                const bool takesTrain =
                    !empty && ((!shunting && !siding) ||
                               (shunting && head == QLatin1String("Haupt") && !siding) ||
                               (shunting && head == QLatin1String("Rangi") && siding));
                if (takesTrain) {
                    cells << cell;
                    *departing = occupancy;
                    return StartTrack::Accepted;
                }
                if (shunting && !siding && empty) {
                    cells << cell;
                    return StartTrack::Accepted;
                }
            }
            if (shunting && !turntableCell.isEmpty() && !turntableAdded) {
                cells << turntableCell;
                turntableAdded = true;
            }
        }
    }
    return StartTrack::Accepted;
}

// The trains of the layout that stand on no track, in the order they were defined.
QStringList trainsOffTheLayout(RouteScene& scene, const QList<Row>& gleisbild) {
    QStringList trains;
    for (const Row& row : scene.db.rows(tables::Zugdef)) trains << row.text(u"ZugArt");
    for (const Row& row : gleisbild) {
        const QString occupancy = row.text(u"ZugBelegung");
        if (occupancy != kBlank)
            trains.removeOne(occupancy);
    }
    return trains;
}

// Writes the occupancy the later release reads: a free track as a single blank, and the turntable
// track with the marker saying whether the route leaves it (98) or runs onto it (99).
bool prepareOccupancy(RouteScene& scene, QList<Row>& gleisbild, StrBildenForm& form,
                      const QString& turntableCell) {
    LayoutTransaction transaction(scene.db);
    if (!transaction.isActive())
        return false;
    const int turntable = cellOf(turntableCell);
    const bool leaving = form.control(QStringLiteral("Startbox"))
                             .text.contains(QStringLiteral("Rangiersignal Drehscheibe"));
    for (Row& row : gleisbild) {
        bool changed = false;
        if (row.text(u"ZugBelegung").size() <= 1 && row.text(u"ZugBelegung") != kBlank) {
            row.set(u"ZugBelegung", kBlank);
            changed = true;
        }
        const int cell = row.integer(u"xyIndex");
        if (!turntableCell.isEmpty() && cell == turntable) {
            const int tile = row.integer(u"Bildnr");
            form.setDrehbild(QString::number(tile));
            if (!leaving)
                scene.grid.setPicture(cell, {tile, PictureKind::BilderPicture});
            row.set(u"ArtNr", leaving ? 98 : 99);
            changed = true;
        }
        if (changed && !scene.db.update(row))
            return false;
    }
    return transaction.commit();
}

// The outputs that set the route, in the order of its cells: the start element's first position,
// the positions the route uses of its turnouts and switchable elements, and power for its tracks.
QStringList collectOutputs(const Grid& grid, const QList<Row>& inOut, const QStringList& cells,
                           const QStringList& positions) {
    QHash<int, int> positionAt;
    for (const QString& entry : positions) {
        const int cell = entry.section(QLatin1Char(' '), 0, 0).toInt();
        if (!positionAt.contains(cell))
            positionAt.insert(cell, entry.section(QLatin1Char(' '), -1).toInt());
    }
    QHash<int, QList<qsizetype>> rowsAtCell;
    QHash<QString, QList<qsizetype>> rowsOfElement;
    for (qsizetype i = 0; i < inOut.size(); ++i) {
        rowsAtCell[inOut.at(i).integer(u"xyFeld")].append(i);
        rowsOfElement[inOut.at(i).text(u"ElementNr")].append(i);
    }
    const auto output = [&inOut](qsizetype i) {
        return QString::number(inOut.at(i).integer(u"Ausgang"));
    };

    QStringList outputs;
    for (qsizetype k = 0; k < cells.size(); ++k) {
        const int cell = cellOf(cells.at(k));
        const QString label = isCellIndex(cell) ? grid.cell(cell).label : QString();
        if (k > 0 && label.contains(QStringLiteral("leis"))) {
            const QString name = trackNameOfLabel(label);
            if (name != kBlank) {
                for (qsizetype i : rowsOfElement.value(name)) outputs << output(i);
            }
            continue;
        }
        for (qsizetype i : rowsAtCell.value(cell)) {
            if (k == 0) {
                outputs << output(i);
                continue;
            }
            const QString element = inOut.at(i).text(u"ElementNr");
            if (element.contains(QStringLiteral("Weiche")) ||
                element.contains(QStringLiteral("Einfache")) ||
                element.contains(QStringLiteral("Doppelte")) ||
                element.contains(QStringLiteral("elem"))) {
                const qsizetype row = i + qMax(positionAt.value(cell, 1), 1) - 1;
                if (row < inOut.size())
                    outputs << output(row);
            } else if (element.contains(QStringLiteral("leis"))) {
                outputs << output(i);
            }
        }
    }
    return outputs;
}

}  // namespace

RouteSettingResult Fahrstraßenbildung(RouteScene& scene, StrBildenForm& form,
                                      ZugauswahlForm& trainChoice) {
    RouteSettingResult result;
    form.bildenListe().clear();
    form.ausgangsListe().clear();
    if (!scene.state.layoutLoaded()) {
        scene.prompts.message(kNoLayout);
        return result;
    }

    const Control& start = form.control(QStringLiteral("Start"));
    const QString kind = start.tag.isEmpty() ? form.openedKind() : start.tag;
    const bool shunting = kind == kShuntingRoute;
    const int startCell = cellOf(form.control(QStringLiteral("Startbox")).tag);
    const int targetCell = cellOf(form.control(QStringLiteral("Zielbox")).tag);

    Tables tables;
    if (!readTable(scene, tables::Fahrstr, &tables.fahrstr))
        return result;
    QStringList& cells = form.bildenListe();
    const int number = findRoute(tables.fahrstr, kind, startCell, targetCell, &cells);
    if (number == 0) {
        scene.prompts.message(shunting ? kNoShuntingRoute : kNoTrainRoute);
        return result;
    }
    const QString key = routeKey(kind, number);
    result.routeKey = key;

    const QSet<QString> setKeys = setRouteKeys(scene.lists);
    QString refusal;
    if (scene.state.marks.isChecked(items::mnuExtrasOtionenAusschlüsse)) {
        bool readFailed = false;
        refusal = excludedByTable(scene, key, &readFailed);
        if (readFailed)
            return result;
    } else {
        refusal = excludedByCells(tables.fahrstr, scene.grid, setKeys, cells);
    }
    if (!refusal.isEmpty()) {
        scene.prompts.message(refusal);
        return result;
    }
    const bool chained = isChained(tables.fahrstr, setKeys, startCell);

    for (const QString& entry : cells) {
        const int cell = cellOf(entry);
        if (!isCellIndex(cell) || !isOccupiedLabel(scene.grid.cell(cell).label))
            continue;
        if (!shunting) {
            scene.prompts.message(kTrackOccupied);
            return result;
        }
        scene.prompts.message(kTrackOccupiedWarning);
        break;
    }

    if (!readTable(scene, tables::Gleisbild, &tables.gleisbild))
        return result;
    const Control& chosenTrack = form.control(QStringLiteral("Dreheing"));
    const QString turntableCell = shunting && chosenTrack.text != StrBildenForm::kNoTurntableTrack
                                      ? form.control(QStringLiteral("Drehxy")).text
                                      : QString();
    const QString startText = form.control(QStringLiteral("Startbox")).text;
    QString departing;
    if (!chained && !startText.contains(QStringLiteral("Start"))) {
        if (checkStartTrack(scene, tables.gleisbild, form, shunting, turntableCell, &departing) ==
            StartTrack::Refused)
            return result;
    }
    // The turntable track is part of the way even when the start track came first in the table.
    if (!turntableCell.isEmpty() && !cells.contains(turntableCell))
        cells << turntableCell;
    result.departingTrain = departing;

    if (!chained && startText.contains(QStringLiteral("Start"))) {
        trainChoice.offer(trainsOffTheLayout(scene, tables.gleisbild), cellOf(cells.first()));
        result.trainChoice = true;
    }

    if (!prepareOccupancy(scene, tables.gleisbild, form, turntableCell)) {
        showRuntimeError(scene.prompts, scene.db.lastError());
        return result;
    }

    const QList<Row> route = routeRows(tables.fahrstr, kind, number);
    scene.lists.Zwischenliste.clear();
    for (qsizetype i = 0; i < route.size(); ++i) {
        const RouteElementMark mark =
            drawRouteElement(scene.grid, route.at(i), kind, i == 0, i == route.size() - 1);
        if (mark.position > 0)
            scene.lists.Zwischenliste
                << QStringLiteral("%1  %2").arg(route.at(i).integer(u"xyneu")).arg(mark.position);
    }

    if (!readTable(scene, tables::IN_OUT, &tables.inOut))
        return result;
    form.ausgangsListe() =
        collectOutputs(scene.grid, tables.inOut, cells, scene.lists.Zwischenliste);

    scene.lists.Zwischenliste.clear();
    scene.lists.appendSetRoute(key, scene.clock.monotonicMs() / 1000, startCell);
    result.outcome = RouteSettingOutcome::Set;

    // Offline the route stays marked and registered: the diagram can still be worked.
    switchRouteOutputs(scene.link, tables.inOut, form.ausgangsListe(),
                       shunting ? RouteSwitching::SetShuntingRoute : RouteSwitching::SetTrainRoute);

    if (loadDepartingTrain(scene.trainKeys, scene.throttle, departing, KeyColour::Highlight, true) >
        0)
        scene.trainKeys.announceChange();
    return result;
}

}  // namespace korvat
