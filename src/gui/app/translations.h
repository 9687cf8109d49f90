#pragma once

class QCoreApplication;

namespace korvat {

// Makes Qt's own dialogs and buttons ("Ja", "Nein", "Abbrechen", "Öffnen" ...) speak German,
// as every text of the program does. False when Qt's German translations are not installed;
// the dialogs then stay English.
bool installGermanTranslations(QCoreApplication& app);

}  // namespace korvat
