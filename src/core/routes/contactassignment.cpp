#include "routes/contactassignment.h"

#include "layoutfile/layoutdatabase.h"

namespace korvat::contactassignment {

namespace {

RuntimeError noSettingsRow() {
    return {errors::kNoCurrentRecord, QStringLiteral("Kein aktueller Datensatz.")};
}

// The rows of `seriell`; false when it cannot be read or lacks the settings row, which the
// contact rows must never take the place of.
bool settingsAndContacts(LayoutDatabase& db, QList<Row>* rows, RuntimeError* error) {
    if (!db.rows(tables::seriell, rows)) {
        *error = db.lastError();
        return false;
    }
    if (rows->isEmpty()) {
        *error = noSettingsRow();
        return false;
    }
    return true;
}

bool appendContacts(LayoutDatabase& db, const QStringList& cells) {
    QList<Row> added;
    for (int contact = 1; contact <= kContacts; ++contact) {
        const QString cell = cells.value(contact - 1).trimmed();
        Row row = LayoutDatabase::newRow(tables::seriell);
        row.set(u"com", contact).set(u"Format", cell.isEmpty() ? kNone : cell);
        added << row;
    }
    return db.append(added);
}

}  // namespace

bool load(LayoutDatabase& db, QStringList* numbers, QStringList* cells, RuntimeError* error) {
    RuntimeError failure;
    QList<Row> rows;
    bool ok = settingsAndContacts(db, &rows, &failure);
    numbers->clear();
    cells->clear();
    if (ok && rows.size() == 1) {
        LayoutTransaction transaction(db);
        ok = transaction.isActive() && appendContacts(db, {}) && transaction.commit();
        if (!ok)
            failure = db.lastError();
        for (int contact = 1; ok && contact <= kContacts; ++contact) {
            *numbers << QString::number(contact);
            *cells << kNone;
        }
    } else if (ok) {
        for (qsizetype k = 1; k < rows.size(); ++k) {
            *numbers << QString::number(rows[k].integer(u"com"));
            *cells << rows[k].text(u"Format");
        }
    }
    if (!ok && error)
        *error = failure;
    return ok;
}

bool store(LayoutDatabase& db, const QStringList& cells, RuntimeError* error) {
    RuntimeError failure;
    QList<Row> rows;
    bool ok = settingsAndContacts(db, &rows, &failure);
    if (ok) {
        LayoutTransaction transaction(db);
        ok = transaction.isActive();
        for (qsizetype k = 1; ok && k < rows.size(); ++k) ok = db.remove(rows[k]);
        ok = ok && appendContacts(db, cells) && transaction.commit();
        if (!ok)
            failure = db.lastError();
    }
    if (!ok && error)
        *error = failure;
    return ok;
}

}  // namespace korvat::contactassignment
