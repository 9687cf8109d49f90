#pragma once

// Small layout files for the exclusion, output-table and list tests: a fresh file made from the
// shipped template, with route and diagram rows written straight into it.

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include "base/appstate.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/templatebuilder.h"
#include "support/tablerows.h"

namespace korvat::test {

class LayoutFixture {
public:
    LayoutFixture() {
        m_path = m_dir.filePath(QStringLiteral("anlage.MDB"));
        RuntimeError error;
        if (!buildLayoutTemplate(m_path, &error))
            qFatal("template: %s", qPrintable(error.message()));
        if (!db.open(m_path))
            qFatal("open: %s", qPrintable(db.lastError().message()));
    }

    QString path() const { return m_path; }

    // A layout that counts as loaded: opened under its name with the diagram shown.
    void markLoaded(AppState& state) const {
        state.Anlagendatei = m_path;
        state.diagramVisible = true;
        state.setCaptionSuffix(QStringLiteral(" - ") + m_path);
    }

    // "Zugfahrstr 3: 101 102 103" writes one route: its first row names the start signal, its
    // last the end, the rows between carry the blank. A cell written "102/7" also gives the
    // route row tile 7 (otherwise plain track, tile 1).
    void addRoutes(const QStringList& routes) {
        QList<Row> rows;
        for (const QString& route : routes) {
            const QString kind = route.section(QLatin1Char(' '), 0, 0);
            const int number = route.section(QLatin1Char(' '), 1, 1).chopped(1).toInt();
            const QStringList cells =
                route.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (qsizetype i = 0; i < cells.size(); ++i) {
                Row row = LayoutDatabase::newRow(tables::Fahrstr);
                row.set(u"xyneu", cells[i].section(QLatin1Char('/'), 0, 0).toInt());
                const QString tile = cells[i].section(QLatin1Char('/'), 1, 1);
                row.set(u"Bilder", tile.isEmpty() ? 1 : tile.toInt());
                QString sigArt = QStringLiteral(" ");
                if (i == 0)
                    sigArt = QStringLiteral("AnfangsHauptsignal Nr. 1");
                else if (i == cells.size() - 1)
                    sigArt = QStringLiteral("EndHauptsignal Nr. 2");
                row.set(u"SigArt", sigArt);
                row.set(u"Weichen", QStringLiteral("000"));
                row.set(u"FahrstrNr", number);
                row.set(u"ZugFahrRaWeg", kind);
                rows << row;
            }
        }
        QVERIFY2(db.append(rows), qPrintable(db.lastError().message()));
    }

    // One `Gleisbild` row per cell: xyIndex, tile, kind (" " for none) and number within the kind.
    void addCell(int xyIndex, int tile, const QString& art = QStringLiteral(" "), int artNr = 0) {
        Row row = LayoutDatabase::newRow(tables::Gleisbild);
        row.set(u"xyIndex", xyIndex)
            .set(u"Bildnr", tile)
            .set(u"Art", art)
            .set(u"ArtNr", artNr)
            .set(u"SigBelegung", QStringLiteral(" "))
            .set(u"ZugBelegung", QStringLiteral(" "));
        QVERIFY2(db.append(row), qPrintable(db.lastError().message()));
    }

    // Makes the file refuse every row of `table` for which `condition` holds, the way a full
    // disk refuses a write halfway through.
    void refuseInserts(const QString& table, const QString& condition) {
        QSqlQuery query(db.connection());
        QVERIFY2(query.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON \"%1\" WHEN %2 "
                                           "BEGIN SELECT RAISE(ABORT, 'voll'); END")
                                .arg(table, condition)),
                 qPrintable(query.lastError().text()));
    }

    // The exclusion table as "from,to" texts, in table order.
    QStringList exclusionPairs() {
        QStringList pairs;
        for (const Row& row : tableRows(db, tables::Ausschlüsse))
            pairs << row.text(u"AusgangsFahrRa") + QLatin1Char(',') + row.text(u"ZielFahrRa");
        return pairs;
    }

private:
    // Declared first so that the file outlives the connection to it.
    QTemporaryDir m_dir;
    QString m_path;

public:
    LayoutDatabase db;
};

}  // namespace korvat::test
