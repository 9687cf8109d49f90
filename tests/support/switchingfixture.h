#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include "base/appstate.h"
#include "base/settingsstore.h"
#include "diagram/grid.h"
#include "layoutfile/layoutdatabase.h"
#include "station/commandstationsession.h"
#include "station/portmapping.h"
#include "support/fakeclock.h"
#include "support/ptypair.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"
#include "support/tablerows.h"

namespace korvat::test {

// A small layout for the switching windows: eight elements on the diagram and in IN_OUT, and the
// command station on a pseudo-terminal behind port 1 (DCC on a plain serial line, no pause).
//
// Position k of element e is decoder 10e + k, output pair k, output "0" for odd k and "1" for
// even k, Märklin-Motorola output 10e + k: every row sends bytes of its own.
struct SwitchingLayout {
    struct Element {
        int number;  // e
        int cell;
        int tile;
        QString label;  // what the diagram shows; the name in IN_OUT is what precedes "; "
        int positions;
        bool switched = true;  // Ausgang of the first row not 0
    };

    // In IN_OUT order. The main signal Nr. 4 has no switched output on its first row.
    static QList<Element> elements() {
        return {
            {1, 203, 17, QStringLiteral("Weiche Nr. 1"), 2},
            {2, 305, 25, QStringLiteral("Hauptsignal Nr. 1"), 2},
            {8, 917, 29, QStringLiteral("Hauptsignal Nr. 4"), 2, false},
            {3, 407, 13, QStringLiteral("Einfache Kreuzungsweiche Nr. 2"), 3},
            {4, 509, 5, QStringLiteral("überwachtes Gleis Nr. 3; Güterzug 7"), 2},
            {5, 611, 45, QStringLiteral("Schaltelement Nr. 1"), 2},
            {6, 713, 9, QStringLiteral("Doppelte Kreuzungsweiche Nr. 3"), 4},
            {7, 815, 33, QStringLiteral("Rangiersignal Nr. 2"), 2},
        };
    }

    PtyPair pty;
    AppState state;
    FakeClock clock;
    ScriptedPrompts prompts;
    MemorySettingsStore store;
    CommandStationSession session{state, store, clock, prompts};
    QTemporaryDir dir;
    LayoutDatabase db;
    Grid grid;

    explicit SwitchingLayout(const QString& format = QStringLiteral("D")) {
        showLayout(state);
        useInterface(state, format, false, QStringLiteral("1"), QStringLiteral("0"));
        PortMapping(store).setValue(1, pty.path());
        db.create(dir.filePath(QStringLiteral("anlage.MDB")));
        QList<Row> rows;
        for (const Element& element : elements()) {
            grid.setTag(element.cell, element.tile);
            grid.setLabel(element.cell, element.label);
            grid.setPicture(element.cell, {element.tile, PictureKind::Base});
            const QString name = element.label.section(QStringLiteral("; "), 0, 0);
            for (int k = 1; k <= element.positions; ++k) {
                Row row = LayoutDatabase::newRow(tables::IN_OUT);
                row.set(u"xyFeld", k == 1 ? element.cell : 0);
                row.set(u"ElementNr", k == 1 ? name : QStringLiteral(" "));
                row.set(u"Stellung", QStringLiteral(" "));
                row.set(u"Ausgang", k == 1 && !element.switched ? 0 : 100 + element.number);
                row.set(u"DecoderNr", 10 * element.number + k);
                row.set(u"MM_Ausgang", 10 * element.number + k);
                row.set(u"DecoderAusgang", k);
                row.set(u"DecAusgStellung", k % 2 == 1 ? QStringLiteral("0") : QStringLiteral("1"));
                rows.append(row);
            }
        }
        db.append(rows);
    }

    // Changes one field of position k of element e in IN_OUT; false when the file refused it.
    bool setField(int e, int k, QStringView field, const QVariant& value) {
        QList<Row> rows = tableRows(db, tables::IN_OUT);
        int index = 0;
        for (const Element& element : elements()) {
            if (element.number == e) {
                Row row = rows.at(index + k - 1);
                row.set(field, value);
                return db.update(row);
            }
            index += element.positions;
        }
        return false;
    }

    // Unmaps port 1: opening it fails as with an interface that is not connected.
    void unplug() { PortMapping(store).setValue(1, QString()); }

    CellPicture picture(int cell) const { return grid.cell(cell).picture; }
};

}  // namespace korvat::test
