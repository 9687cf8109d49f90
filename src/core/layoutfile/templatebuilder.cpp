#include "layoutfile/templatebuilder.h"

#include "layoutfile/layoutdatabase.h"
#include "layoutfile/standardtemplates.h"

namespace korvat {

bool buildLayoutTemplate(const QString& path, RuntimeError* error) {
    LayoutDatabase db;
    auto failed = [&] {
        if (error)
            *error = db.lastError();
        return false;
    };
    if (!db.create(path))
        return failed();
    LayoutTransaction transaction(db);

    Row settings = LayoutDatabase::newRow(tables::seriell);
    settings.set(u"com", 1).set(u"Format", QStringLiteral("D")).set(u"Rate", 19200);
    settings.set(u"Warten", 105).set(u"USB", QStringLiteral("0")).set(u"com2", 5);
    if (!db.append(settings))
        return failed();

    const QStringList& trains = standardTrainTypes();
    const QStringList& wagons = standardWagonKinds();
    const QString empty = QStringLiteral("leer");
    QList<Row> templates;
    for (int i = 0; i < std::max(trains.size(), wagons.size()); ++i) {
        Row row = LayoutDatabase::newRow(tables::ZügeLoksWagen);
        row.set(u"Züge", i < trains.size() ? trains[i] : empty);
        row.set(u"Loks", empty).set(u"Geschw", 0);
        row.set(u"Wagen", i < wagons.size() ? wagons[i] : empty);
        templates << row;
    }
    if (!db.append(templates) || !transaction.commit())
        return failed();
    return true;
}

}  // namespace korvat
