#include "routes/routesetting.h"

#include <QHash>
#include <QSet>

#include "base/appstate.h"
#include "base/clock.h"
#include "base/layoutguard.h"
#include "base/menuitems.h"
#include "base/userprompts.h"
#include "diagram/diagramlists.h"
#include "diagram/grid.h"
#include "diagram/routeelement.h"
#include "driving/throttlestate.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/schema.h"
#include "routes/routequeries.h"
#include "routes/routerows.h"
#include "routes/routescene.h"
#include "routes/routeswitching.h"
#include "routes/strbildenform.h"
#include "routes/zugauswahlform.h"
#include "trains/trainkeypanel.h"

namespace korvat {

namespace {

const QString kNoLayout = layoutGuardMessage(QStringLiteral("Fahrstraßenbildung"));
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

QVariantList cellValues(const QStringList& cells) {
    QVariantList values;
    for (const QString& cell : cells) values << cellOf(cell);
    return values;
}

// The route of kind `kind` from cell `start` to cell `target`: the first one in table order. Its
// cells go to `cells`, its rows to `route`; 0 when there is none. Only the rows of the routes
// that start at `start` can take part, so only they are read.
int findRoute(RouteScene& scene, const QString& kind, int start, int target, QStringList* cells,
              QList<Row>* route, bool* readFailed) {
    cells->clear();
    QList<Row> rows;
    if (!selectRows(scene, tables::Fahrstr,
                    QStringLiteral("ZugFahrRaWeg = ? AND FahrstrNr IN (SELECT FahrstrNr FROM "
                                   "Fahrstr WHERE ZugFahrRaWeg = ? AND xyneu = ? AND "
                                   "instr(SigArt, 'Anfangs') > 0)"),
                    {kind, kind, start}, &rows)) {
        *readFailed = true;
        return 0;
    }
    int candidate = 0;
    for (const Row& row : rows) {
        const int cell = row.integer(u"xyneu");
        if (candidate != 0 && row.integer(u"FahrstrNr") == candidate &&
            row.text(u"ZugFahrRaWeg") == kind) {
            cells->append(QString::number(cell));
            if (isRouteLastRow(row)) {
                if (cell == target) {
                    *route = routeRows(rows, kind, candidate);
                    return candidate;
                }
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
bool isChained(RouteScene& scene, const QSet<QString>& setKeys, int startCell, bool* readFailed) {
    QList<Row> ends;
    if (!selectRows(scene, tables::Fahrstr,
                    QStringLiteral("xyneu = ? AND instr(SigArt, 'End') > 0"), {startCell}, &ends)) {
        *readFailed = true;
        return false;
    }
    for (const Row& row : ends) {
        if (setKeys.contains(routeKey(row.text(u"ZugFahrRaWeg"), row.integer(u"FahrstrNr"))))
            return true;
    }
    return false;
}

// Table method: the exclusions computed when the layout was saved. Empty when the route may be
// set, else the message that refuses it.
QString excludedByTable(RouteScene& scene, const QString& key, bool* readFailed) {
    if (scene.lists.eingFahrstrListe.contains(key))
        return kAlreadySet;
    int exclusions = 0;
    if (!scene.db.rowCount(tables::Ausschlüsse, &exclusions)) {
        showRuntimeError(scene.prompts, scene.db.lastError());
        *readFailed = true;
        return {};
    }
    if (exclusions == 0)
        return kNoExclusions;
    QList<Row> rows;
    if (!selectRows(scene, tables::Ausschlüsse, QStringLiteral("AusgangsFahrRa = ?"), {key},
                    &rows)) {
        *readFailed = true;
        return {};
    }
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
QString excludedByCells(RouteScene& scene, const QSet<QString>& setKeys, const QStringList& cells,
                        bool* readFailed) {
    const Grid& grid = scene.grid;
    QList<Row> fahrstr;
    if (!selectRows(scene, tables::Fahrstr,
                    QStringLiteral("xyneu IN (%1)").arg(placeholders(cells.size())),
                    cellValues(cells), &fahrstr)) {
        *readFailed = true;
        return {};
    }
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

// The trains of the layout that stand on no track, in the order they were defined. False when
// the trains could not be read (the user has been told).
bool trainsOffTheLayout(RouteScene& scene, const QList<Row>& gleisbild, QStringList* offLayout) {
    QList<Row> zugdef;
    if (!scene.db.rows(tables::Zugdef, &zugdef)) {
        showRuntimeError(scene.prompts, scene.db.lastError());
        return false;
    }
    QStringList& trains = *offLayout;
    for (const Row& row : std::as_const(zugdef)) trains << row.text(u"ZugArt");
    for (const Row& row : gleisbild) {
        const QString occupancy = row.text(u"ZugBelegung");
        if (occupancy != kBlank)
            trains.removeOne(occupancy);
    }
    return true;
}

// Writes the occupancy the later release reads: a free track as a single blank, and the turntable
// track with the marker saying whether the route leaves it (98) or runs onto it (99).
bool prepareOccupancy(RouteScene& scene, QList<Row>& gleisbild, StrBildenForm& form,
                      const QString& turntableCell) {
    if (gleisbild.isEmpty())
        return true;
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
bool collectOutputs(RouteScene& scene, const QStringList& cells, const QStringList& positions,
                    QStringList* outputs) {
    QHash<int, int> positionAt;
    for (const QString& entry : positions) {
        const int cell = entry.section(QLatin1Char(' '), 0, 0).toInt();
        if (!positionAt.contains(cell))
            positionAt.insert(cell, entry.section(QLatin1Char(' '), -1).toInt());
    }
    // What each cell stands for: a track by its name, anything else by its cell.
    QStringList names;
    for (qsizetype k = 1; k < cells.size(); ++k) {
        const int cell = cellOf(cells.at(k));
        const QString label = isCellIndex(cell) ? scene.grid.cell(cell).label : QString();
        if (label.contains(QStringLiteral("leis")))
            names << trackNameOfLabel(label);
    }
    QVariantList values = cellValues(cells);
    QString where = QStringLiteral("xyFeld IN (%1)").arg(placeholders(cells.size()));
    if (!names.isEmpty()) {
        where += QStringLiteral(" OR ElementNr IN (%1)").arg(placeholders(names.size()));
        values += QVariantList(names.cbegin(), names.cend());
    }
    QList<Row> inOut;
    if (!selectRows(scene, tables::IN_OUT, where, values, &inOut))
        return false;
    QHash<int, QList<qsizetype>> rowsAtCell;
    QHash<QString, QList<qsizetype>> rowsOfElement;
    for (qsizetype i = 0; i < inOut.size(); ++i) {
        rowsAtCell[inOut.at(i).integer(u"xyFeld")].append(i);
        rowsOfElement[inOut.at(i).text(u"ElementNr")].append(i);
    }
    const auto output = [](const Row& row) { return QString::number(row.integer(u"Ausgang")); };

    outputs->clear();
    for (qsizetype k = 0; k < cells.size(); ++k) {
        const int cell = cellOf(cells.at(k));
        const QString label = isCellIndex(cell) ? scene.grid.cell(cell).label : QString();
        if (k > 0 && label.contains(QStringLiteral("leis"))) {
            const QString name = trackNameOfLabel(label);
            if (name != kBlank) {
                for (qsizetype i : rowsOfElement.value(name)) *outputs << output(inOut.at(i));
            }
            continue;
        }
        for (qsizetype i : rowsAtCell.value(cell)) {
            const Row& row = inOut.at(i);
            if (k == 0) {
                *outputs << output(row);
                continue;
            }
            const QString element = row.text(u"ElementNr");
            if (element.contains(QStringLiteral("Weiche")) ||
                element.contains(QStringLiteral("Einfache")) ||
                element.contains(QStringLiteral("Doppelte")) ||
                element.contains(QStringLiteral("elem"))) {
                // The position's row lies that many rows further on in the element's block.
                const int further = qMax(positionAt.value(cell, 1), 1) - 1;
                if (further == 0) {
                    *outputs << output(row);
                    continue;
                }
                QList<Row> block;
                if (!selectRows(scene, tables::IN_OUT, QStringLiteral("rowid >= ?"), {row.rowid()},
                                &block, further + 1))
                    return false;
                if (block.size() == further + 1)
                    *outputs << output(block.constLast());
            } else if (element.contains(QStringLiteral("leis"))) {
                *outputs << output(row);
            }
        }
    }
    return true;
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

    QStringList& cells = form.bildenListe();
    QList<Row> route;
    bool readFailed = false;
    const int number = findRoute(scene, kind, startCell, targetCell, &cells, &route, &readFailed);
    if (readFailed)
        return result;
    if (number == 0) {
        scene.prompts.message(shunting ? kNoShuntingRoute : kNoTrainRoute);
        return result;
    }
    const QString key = routeKey(kind, number);
    result.routeKey = key;

    const QSet<QString> setKeys = setRouteKeys(scene.lists);
    const QString refusal = scene.state.marks.isChecked(items::mnuExtrasOtionenAusschlüsse)
                                ? excludedByTable(scene, key, &readFailed)
                                : excludedByCells(scene, setKeys, cells, &readFailed);
    if (readFailed)
        return result;
    if (!refusal.isEmpty()) {
        scene.prompts.message(refusal);
        return result;
    }
    const bool chained = isChained(scene, setKeys, startCell, &readFailed);
    if (readFailed)
        return result;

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

    const Control& chosenTrack = form.control(QStringLiteral("Dreheing"));
    const QString turntableCell = shunting && chosenTrack.text != StrBildenForm::kNoTurntableTrack
                                      ? form.control(QStringLiteral("Drehxy")).text
                                      : QString();
    const QString startText = form.control(QStringLiteral("Startbox")).text;
    const bool fromEntry = startText.contains(QStringLiteral("Start"));
    QString departing;
    if (!chained && !fromEntry) {
        // Only rows that name signals can hold the start track.
        QList<Row> sections;
        if (!selectRows(scene, tables::Gleisbild, QStringLiteral("length(SigBelegung) > 1"), {},
                        &sections))
            return result;
        if (checkStartTrack(scene, sections, form, shunting, turntableCell, &departing) ==
            StartTrack::Refused)
            return result;
    }
    // The turntable track is part of the way even when the start track came first in the table.
    if (!turntableCell.isEmpty() && !cells.contains(turntableCell))
        cells << turntableCell;
    result.departingTrain = departing;

    if (!chained && fromEntry) {
        QList<Row> occupied;
        if (!selectRows(scene, tables::Gleisbild, QStringLiteral("ZugBelegung <> ' '"), {},
                        &occupied))
            return result;
        QStringList offLayout;
        if (!trainsOffTheLayout(scene, occupied, &offLayout))
            return result;
        trainChoice.offer(offLayout, cellOf(cells.first()));
        result.trainChoice = true;
    }

    QList<Row> toNormalise;
    if (!selectRows(scene, tables::Gleisbild,
                    QStringLiteral("ZugBelegung IS NULL OR (length(ZugBelegung) <= 1 AND "
                                   "ZugBelegung <> ' ') OR xyIndex = ?"),
                    {cellOf(turntableCell)}, &toNormalise))
        return result;
    if (!prepareOccupancy(scene, toNormalise, form, turntableCell)) {
        showRuntimeError(scene.prompts, scene.db.lastError());
        return result;
    }

    scene.lists.Zwischenliste.clear();
    for (qsizetype i = 0; i < route.size(); ++i) {
        const RouteElementMark mark =
            drawRouteElement(scene.grid, route.at(i), kind, i == 0, i == route.size() - 1);
        if (mark.position > 0)
            scene.lists.Zwischenliste
                << QStringLiteral("%1  %2").arg(route.at(i).integer(u"xyneu")).arg(mark.position);
    }

    QStringList outputs;
    const bool collected = collectOutputs(scene, cells, scene.lists.Zwischenliste, &outputs);
    scene.lists.Zwischenliste.clear();
    if (!collected)
        return result;
    form.ausgangsListe() = outputs;

    scene.lists.appendSetRoute(key, scene.clock.monotonicMs() / 1000, startCell);
    result.outcome = RouteSettingOutcome::Set;

    // Only the rows of the collected outputs can go out.
    QList<Row> switched;
    QVariantList numbers;
    for (const QString& entry : outputs) numbers << entry.toInt();
    const bool read =
        outputs.isEmpty() ||
        selectRows(scene, tables::IN_OUT,
                   QStringLiteral("Ausgang IN (%1)").arg(placeholders(numbers.size())), numbers,
                   &switched);
    // Offline the route stays marked and registered: the diagram can still be worked.
    if (read)
        switchRouteOutputs(
            scene.station, switched, outputs,
            shunting ? RouteSwitching::SetShuntingRoute : RouteSwitching::SetTrainRoute);

    if (loadDepartingTrain(scene.trainKeys, scene.throttle, departing, KeyColour::Highlight, true) >
        0)
        scene.trainKeys.announceChange();
    return result;
}

}  // namespace korvat
