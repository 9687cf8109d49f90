#include "occupancy/occupancylistwindows.h"

#include "occupancy/occupancylists.h"

namespace korvat {

namespace {

TableListWindow::Texts occupancyListTexts(const QString& windowName, const QString& caption) {
    return {windowName,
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
            QStringLiteral("Überschrift2")};
}

}  // namespace

GleisbelListeWindow::GleisbelListeWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                                         QWidget* parent)
    : TableListWindow(
          occupancyListTexts(QStringLiteral("GleisbelListe"),
                             QStringLiteral("Anzeige der Standardbelegung für Züge "
                                            "auf den belegten Gleise vom Gleisbild ")),
          state, prompts,
          [&db](QStringList* lines, RuntimeError* error) {
              return standardOccupancyLines(db, lines, error);
          },
          parent) {}

AktGleisbelListeWindow::AktGleisbelListeWindow(AppState& state, LayoutDatabase& db,
                                               UserPrompts& prompts, QWidget* parent)
    : TableListWindow(
          occupancyListTexts(QStringLiteral("aktGleisbelListe"),
                             QStringLiteral("Anzeige der Züge auf den belegten Gleise vom "
                                            "Gleisbild ")),
          state, prompts,
          [&db](QStringList* lines, RuntimeError* error) {
              return currentOccupancyLines(db, lines, error);
          },
          parent) {}

}  // namespace korvat
