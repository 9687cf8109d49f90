/*
 * Gives the version from KORVAT_VERSION, or "0.0.0" when the build defines none, and the about
 * text built around it.
 */
#include "app/programinfo.h"

#ifndef KORVAT_VERSION
#define KORVAT_VERSION "0.0.0"
#endif

namespace korvat {

QString programVersion() {
    return QStringLiteral(KORVAT_VERSION);
}

QString aboutText() {
    return QStringLiteral("KORVAT Version ") + programVersion() +
           QStringLiteral(" - Korvat4W für Linux, mit Qt gebaut vom Korvat4W-Team");
}

}  // namespace korvat
