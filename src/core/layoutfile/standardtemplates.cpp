#include "layoutfile/standardtemplates.h"

namespace korvat {

const QStringList& standardTrainTypes() {
    static const QStringList list = {
        QStringLiteral("Intercity-Expreß (ICE)"),
        QStringLiteral("Intercity (IC)"),
        QStringLiteral("Interregio (IR)"),
        QStringLiteral("Expreßzug (Ex)"),
        QStringLiteral("Schnellzug (D-Zug)"),
        QStringLiteral("Eilzug (E)"),
        QStringLiteral("Regionalexpreß (RE)"),
        QStringLiteral("Personenzug (P)"),
        QStringLiteral("Regionalbahn (RB)"),
        QStringLiteral("P-Zug mit Güterbeförd. (PmG)"),
        QStringLiteral("Internationaler Güterzug"),
        QStringLiteral("Schnellgüterzug"),
        QStringLiteral("Ganzzug"),
        QStringLiteral("Durchgangsgüterzug (Dg)"),
        QStringLiteral("Güterzug "),  // the trailing blank is part of the name
        QStringLiteral("Nahgüterzug"),
        QStringLiteral("Übergabezug"),
        QStringLiteral("G-Zug mit Personenbeförd. (GmP)"),
        QStringLiteral("Lokzug"),
        QStringLiteral("einzelnfahrende Lok"),
        QStringLiteral("Wagenzug"),
        QStringLiteral("Wagengruppe"),
    };
    return list;
}

const QStringList& standardWagonKinds() {
    static const QStringList list = {
        QStringLiteral("ICE1-Triebzug"),
        QStringLiteral("ICE2-Triebzug"),
        QStringLiteral("ICE3-Triebzug"),
        QStringLiteral("ICE Talgo-Triebzug"),
        QStringLiteral("Intercity-Wagen"),
        QStringLiteral("Schnellzugwagen"),
        QStringLiteral("Schnellzugwagen mit Speisewagen"),
        QStringLiteral("Schnellzugwagen mit Schlafwagen"),
        QStringLiteral("Schnellzugwagen mit Packwagen"),
        QStringLiteral("Schlafwagenzug"),
        QStringLiteral("Interregio-Wagen"),
        QStringLiteral("Eilzugwagen"),
        QStringLiteral("Eilzuggwagen mit Speisewagen"),
        QStringLiteral("Doppelstockwagen"),
        QStringLiteral("Personenwagen 2-achsig"),
        QStringLiteral("Personenwagen 3-achsig"),
        QStringLiteral("Personenwagen 4-achsig"),
        QStringLiteral("Einheitspersonenwagen"),
        QStringLiteral("Länderbahn-Personenwagen"),
        QStringLiteral("Reko-Personenwagen"),
        QStringLiteral("Silberlinge"),
        QStringLiteral("Personenwagen mit Packwagen"),
        QStringLiteral("Beiwagen zum Triebwagen"),
        QStringLiteral("Kesselwagen"),
        QStringLiteral("Containerwagen"),
        QStringLiteral("Autotransportwagen"),
        QStringLiteral("Kohlewagen"),
        QStringLiteral("offene Wagen"),
        QStringLiteral("geschlossene Wagen"),
        QStringLiteral("gemischte Güterwagen"),
        QStringLiteral("Spezialgüterwagen"),
        QStringLiteral("Güterwagen"),
        QStringLiteral("ohne Wagen"),
        QStringLiteral("Güterwagen gemischt"),
        QStringLiteral("Reisezugwagen"),
        QStringLiteral("Personenwagen"),
    };
    return list;
}

}  // namespace korvat
