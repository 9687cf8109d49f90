#include "trains/trainlistwindows.h"

#include "base/userprompts.h"
#include "layoutfile/row.h"
#include "trains/trainlists.h"

namespace korvat {

ZuglisteWindow::ZuglisteWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                               QWidget* parent)
    : TableListWindow(
          {QStringLiteral("Zugliste"),
           QStringLiteral("Anzeige der definierten Züge für Ihre Modelleisenbahn"),
           QStringLiteral("Zug-Nummer          Charakterisierung des Zuges (Zugart, Lok, Wagen)"),
           QStringLiteral("List1"),
           QStringLiteral("Zuglistenanzeige"),
           {}},
          state, prompts,
          [&db](QStringList* lines, RuntimeError* error) {
              QList<Row> rows;
              if (!readZugdef(db, &rows, error))
                  return false;
              *lines = trainListLines(rows);
              return true;
          },
          parent) {}

LoklisteWindow::LoklisteWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                               QWidget* parent)
    : TableListWindow(
          {QStringLiteral("Lokliste"),
           QStringLiteral("Lokliste"),
           QStringLiteral("Lok-Nummer    Decodernr.   Fahrstufen                  Lokname"),
           QStringLiteral("Loks"),
           QStringLiteral("Loklistenanzeige"),
           {}},
          state, prompts,
          [&db, &prompts](QStringList* lines, RuntimeError* error) {
              QList<Row> rows;
              if (!readZugdef(db, &rows, error))
                  return false;
              // The window still opens, empty, after telling the user why.
              if (rows.isEmpty())
                  prompts.message(QStringLiteral("Sie haben noch keine Züge und Loks definiert!"));
              *lines = locoListLines(rows);
              return true;
          },
          parent) {}

}  // namespace korvat
