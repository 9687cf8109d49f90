#include "compiler/inoutlistewindow.h"

#include "compiler/inoutlist.h"

namespace korvat {

InOutListeWindow::InOutListeWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                                   QWidget* parent)
    : TableListWindow(
          {QStringLiteral("IN_OUT_Liste"),
           QStringLiteral("Belegung der Ausgänge Ihrer Schnittstellenkarte zum Anschluß der "
                          "Weichen, Signale und Gleise"),
           QStringLiteral("Nummer  Decoder   Ausgang   DecoderAusgang   Stellung    Index(x, y) "
                          "  Bezeichnung des Elementes und zugehörige Schaltstellung"),
           QStringLiteral("Ausgang"),
           QStringLiteral("IN/OUT-Anzeige"),
           // Ausgang, DecoderNr, MM_Ausgang, (always empty), DecoderAusgang, DecAusgStellung,
           // xyFeld, ElementNr with Stellung; a further row's Stellung follows one tab later.
           {0, 1, 2, -1, 3, 4, 5, 6}},
          state, prompts,
          [&db](QStringList* lines, RuntimeError* error) {
              return inOutListLines(db, lines, error);
          },
          parent) {}

}  // namespace korvat
