#include "station/interfacesettings.h"

#include "layoutfile/layoutdatabase.h"

namespace korvat {

QString lineSettingsForRate(const QString& rate) {
    static const char* const rates[] = {"9600", "19200", "38400", "57600", "115200"};
    for (const char* known : rates) {
        if (rate == QLatin1String(known))
            return rate + QStringLiteral(", N, 8, 1");
    }
    return {};
}

void InterfaceSettings::deriveRatenfeld() {
    const QString derived = lineSettingsForRate(Ratenfeld2);
    if (!derived.isEmpty())
        Ratenfeld = derived;
}

bool InterfaceSettings::load(LayoutDatabase& db, RuntimeError* error) {
    const QList<Row> rows = db.rows(tables::seriell);
    if (rows.isEmpty()) {
        if (error)
            *error = db.lastError().isSet()
                         ? db.lastError()
                         : RuntimeError{errors::kNoCurrentRecord,
                                        QStringLiteral("Kein aktueller Datensatz.")};
        return false;
    }
    const Row& row = rows.front();
    comfeld = row.text(u"com");
    comfeld2 = row.text(u"com2");
    Ratenfeld2 = row.text(u"Rate");
    Formatfeld = row.text(u"Format");
    Warte = row.text(u"Warten");
    USBfeld = row.text(u"USB");
    deriveRatenfeld();
    return true;
}

bool InterfaceSettings::store(LayoutDatabase& db, RuntimeError* error) const {
    QList<Row> rows = db.rows(tables::seriell);
    Row row = rows.isEmpty() ? LayoutDatabase::newRow(tables::seriell) : rows.front();
    // Empty texts become Null for numbers and " " for texts, as everywhere in the file.
    auto number = [](const QString& text) {
        return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
    };
    auto textOrBlank = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral(" ") : text;
    };
    row.set(u"com", number(comfeld)).set(u"com2", number(comfeld2));
    row.set(u"Format", textOrBlank(Formatfeld)).set(u"Rate", number(Ratenfeld2));
    row.set(u"Warten", number(Warte)).set(u"USB", textOrBlank(USBfeld));
    const bool ok = rows.isEmpty() ? db.append(row) : db.update(row);
    if (!ok && error)
        *error = db.lastError();
    return ok;
}

}  // namespace korvat
