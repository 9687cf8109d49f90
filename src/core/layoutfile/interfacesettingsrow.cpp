#include "layoutfile/interfacesettingsrow.h"

#include "layoutfile/layoutdatabase.h"

namespace korvat {

bool loadInterfaceSettings(LayoutDatabase& db, InterfaceSettings* settings, RuntimeError* error) {
    QList<Row> rows;
    const bool read = db.rows(tables::seriell, &rows);
    if (rows.isEmpty()) {
        if (error)
            *error = !read ? db.lastError()
                           : RuntimeError{errors::kNoCurrentRecord,
                                          QStringLiteral("Kein aktueller Datensatz.")};
        return false;
    }
    const Row& row = rows.front();
    settings->comfeld = row.text(u"com");
    settings->comfeld2 = row.text(u"com2");
    settings->Ratenfeld2 = row.text(u"Rate");
    settings->Formatfeld = row.text(u"Format");
    settings->Warte = row.text(u"Warten");
    settings->USBfeld = row.text(u"USB");
    settings->deriveRatenfeld();
    return true;
}

bool storeInterfaceSettings(LayoutDatabase& db, const InterfaceSettings& settings,
                            RuntimeError* error) {
    QList<Row> rows;
    if (!db.rows(tables::seriell, &rows)) {
        if (error)
            *error = db.lastError();
        return false;
    }
    Row row = rows.isEmpty() ? LayoutDatabase::newRow(tables::seriell) : rows.front();
    // Empty texts become Null for numbers and " " for texts, as everywhere in the file.
    auto number = [](const QString& text) {
        return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
    };
    auto textOrBlank = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral(" ") : text;
    };
    row.set(u"com", number(settings.comfeld)).set(u"com2", number(settings.comfeld2));
    row.set(u"Format", textOrBlank(settings.Formatfeld)).set(u"Rate", number(settings.Ratenfeld2));
    row.set(u"Warten", number(settings.Warte)).set(u"USB", textOrBlank(settings.USBfeld));
    const bool ok = rows.isEmpty() ? db.append(row) : db.update(row);
    if (!ok && error)
        *error = db.lastError();
    return ok;
}

}  // namespace korvat
