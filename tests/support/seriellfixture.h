#pragma once

#include <QTemporaryDir>
#include <QVariantList>

#include "base/appstate.h"
#include "base/settingsstore.h"
#include "layoutfile/layoutdatabase.h"
#include "support/scriptedprompts.h"
#include "support/tablerows.h"

namespace korvat::test {

// An open layout whose row 1 of `seriell` holds the given values (com, Format, Rate, Warten,
// USB, com2), followed by two contact rows, with a scripted user and an in-memory settings store.
struct SeriellLayout {
    QTemporaryDir dir;
    LayoutDatabase db;
    AppState state;
    ScriptedPrompts prompts;
    MemorySettingsStore store;

    explicit SeriellLayout(const QVariantList& first = {3, "D", 19200, 105, "0", 5}) {
        const QString path = dir.filePath(QStringLiteral("anlage.MDB"));
        if (!db.create(path))
            qFatal("layout file: %s", qPrintable(db.lastError().message()));
        Row row = LayoutDatabase::newRow(tables::seriell);
        for (int i = 0; i < first.size(); ++i) row.set(fields()[i], first.value(i));
        QList<Row> rows{row};
        for (int contact = 1; contact <= 2; ++contact) {
            Row c = LayoutDatabase::newRow(tables::seriell);
            c.set(u"com", contact).set(u"Format", contact == 1 ? "1009" : "0");
            rows << c;
        }
        if (!db.append(rows))
            qFatal("rows: %s", qPrintable(db.lastError().message()));
        state.Anlagendatei = path;
        state.setCaptionSuffix(QStringLiteral(" - ") + path);
        state.diagramVisible = true;
    }

    static QStringList fields() { return {"com", "Format", "Rate", "Warten", "USB", "com2"}; }

    Row storedRow() { return tableRows(db, tables::seriell).value(0); }
    QVariantList stored() {
        const Row row = storedRow();
        QVariantList values;
        for (const QString& field : fields()) values << row.value(field);
        return values;
    }
};

}  // namespace korvat::test
