#include "compiler/fahrstrlistewindow.h"

#include "compiler/routelist.h"

namespace korvat {

FahrstrListeWindow::FahrstrListeWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                                       QWidget* parent)
    : TableListWindow(
          {QStringLiteral("FahrstrListe"),
           QStringLiteral("Anzeige der Fahrstraßen und Rangierwege für Ihre Modellbahn"),
           QStringLiteral("Nummer   Art der Fahrstr       Index(x, y)   Name der Anfangs- und "
                          "Endpunkte"),
           QStringLiteral("Fahrstraßen"), QStringLiteral("Fahrstraßenanzeige")},
          state, prompts,
          [&db](QStringList* lines, RuntimeError* error) {
              return routeListLines(db, lines, error);
          },
          parent) {}

}  // namespace korvat
