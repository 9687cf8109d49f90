#include "app/listwindows.h"

#include "base/menuitems.h"
#include "base/userprompts.h"
#include "compiler/inoutlist.h"
#include "compiler/routelist.h"
#include "layoutfile/row.h"
#include "occupancy/occupancylists.h"
#include "trains/trainlists.h"

namespace korvat {

namespace {

const QString kHeading = QStringLiteral("Überschrift");

// Both occupancy lists share their heading and columns.
ListWindow occupancyList(const QString& item, const QString& windowName, const QString& caption,
                         const TwipRect& place,
                         bool (*lines)(LayoutDatabase&, QStringList*, RuntimeError*)) {
    return {item,
            windowName,
            caption,
            QStringLiteral("belegtes Gleis vom Gleisbild     Charakterisierung des Zuges "
                           "(Zugart, Lok, Wagen)"),
            QStringLiteral("GleisListe"),
            // Both lists name themselves so when they find no layout; the menu items name them
            // apart.
            QStringLiteral("Gleisbelegungsanzeige"),
            // A siding's second tab leaves an empty field: its train still stands under the
            // heading of the trains.
            {0, 1, 1},
            QStringLiteral("Überschrift2"),
            place,
            [lines](LayoutDatabase& db, UserPrompts&, QStringList* shown, RuntimeError* error) {
                return lines(db, shown, error);
            }};
}

QList<ListWindow> buildTable() {
    using namespace items;
    return {
        occupancyList(mnuViewGleisbelegung, QStringLiteral("GleisbelListe"),
                      QStringLiteral("Anzeige der Standardbelegung für Züge auf den belegten "
                                     "Gleise vom Gleisbild "),
                      placements::GleisbelListe,
                      [](LayoutDatabase& db, QStringList* lines, RuntimeError* error) {
                          return standardOccupancyLines(db, lines, error);
                      }),
        occupancyList(mnuViewaktGleisbelegung, QStringLiteral("aktGleisbelListe"),
                      QStringLiteral("Anzeige der Züge auf den belegten Gleise vom Gleisbild "),
                      placements::aktGleisbelListe,
                      [](LayoutDatabase& db, QStringList* lines, RuntimeError* error) {
                          return currentOccupancyLines(db, lines, error);
                      }),
        {mnuViewZugdefinition,
         QStringLiteral("Zugliste"),
         QStringLiteral("Anzeige der definierten Züge für Ihre Modelleisenbahn"),
         QStringLiteral("Zug-Nummer          Charakterisierung des Zuges (Zugart, Lok, Wagen)"),
         QStringLiteral("List1"),
         QStringLiteral("Zuglistenanzeige"),
         {},
         kHeading,
         placements::Zugliste,
         [](LayoutDatabase& db, UserPrompts&, QStringList* lines, RuntimeError* error) {
             QList<Row> rows;
             if (!readZugdef(db, &rows, error))
                 return false;
             *lines = trainListLines(rows);
             return true;
         }},
        {mnuViewLokdefinition,
         QStringLiteral("Lokliste"),
         QStringLiteral("Lokliste"),
         QStringLiteral("Lok-Nummer    Decodernr.   Fahrstufen                  Lokname"),
         QStringLiteral("Loks"),
         QStringLiteral("Loklistenanzeige"),
         {},
         kHeading,
         placements::Lokliste,
         [](LayoutDatabase& db, UserPrompts& prompts, QStringList* lines, RuntimeError* error) {
             QList<Row> rows;
             if (!readZugdef(db, &rows, error))
                 return false;
             // The window still opens, empty, after telling the user why.
             if (rows.isEmpty())
                 prompts.message(QStringLiteral("Sie haben noch keine Züge und Loks definiert!"));
             *lines = locoListLines(rows);
             return true;
         }},
        {mnuViewFahrstraßen,
         QStringLiteral("FahrstrListe"),
         QStringLiteral("Anzeige der Fahrstraßen und Rangierwege für Ihre Modellbahn"),
         QStringLiteral("Nummer   Art der Fahrstr       Index(x, y)   Name der Anfangs- und "
                        "Endpunkte"),
         QStringLiteral("Fahrstraßen"),
         QStringLiteral("Fahrstraßenanzeige"),
         {},
         kHeading,
         placements::FahrstrListe,
         [](LayoutDatabase& db, UserPrompts&, QStringList* lines, RuntimeError* error) {
             return routeListLines(db, lines, error);
         }},
        {mnuViewINOUTBelegung,
         QStringLiteral("IN_OUT_Liste"),
         QStringLiteral("Belegung der Ausgänge Ihrer Schnittstellenkarte zum Anschluß der "
                        "Weichen, Signale und Gleise"),
         QStringLiteral("Nummer  Decoder   Ausgang   DecoderAusgang   Stellung    Index(x, y) "
                        "  Bezeichnung des Elementes und zugehörige Schaltstellung"),
         QStringLiteral("Ausgang"),
         QStringLiteral("IN/OUT-Anzeige"),
         // Ausgang, DecoderNr, MM_Ausgang, (always empty), DecoderAusgang, DecAusgStellung,
         // xyFeld, ElementNr with Stellung; a further row's Stellung follows one tab later.
         {0, 1, 2, -1, 3, 4, 5, 6},
         kHeading,
         placements::IN_OUT_Liste,
         [](LayoutDatabase& db, UserPrompts&, QStringList* lines, RuntimeError* error) {
             return inOutListLines(db, lines, error);
         }},
    };
}

}  // namespace

const QList<ListWindow>& listWindows() {
    static const QList<ListWindow> table = buildTable();
    return table;
}

const ListWindow* listWindowOf(const QString& item) {
    for (const ListWindow& list : listWindows()) {
        if (list.item == item)
            return &list;
    }
    return nullptr;
}

}  // namespace korvat
