#include <QRandomGenerator>
#include <QtTest>

#include "compiler/routefinder.h"
#include "support/compilerfixture.h"
#include "support/tablerows.h"

using namespace korvat;
using korvat::test::CompilerFixture;

namespace {

// A block of double crossing turnouts that a train crosses up or right in every cell: the
// number of paths through it grows like a binomial coefficient. The start signal sits left of
// the bottom row; the cells above and right of the block hold signals or stay blank.
QString lattice(int rows, int columns, bool signalOutlets) {
    QStringList lines;
    QStringList top{QStringLiteral("59")};
    for (int c = 0; c < columns; ++c) top << (signalOutlets ? "32" : "59");
    lines << top.join(QLatin1Char(' '));
    for (int r = 0; r < rows; ++r) {
        QStringList line{r == rows - 1 ? QStringLiteral("29") : QStringLiteral("59")};
        for (int c = 0; c < columns; ++c) line << QStringLiteral("9");
        line << (signalOutlets ? "29" : "59");
        lines << line.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

QString randomGrid(quint32 seed) {
    QRandomGenerator random(seed);
    QStringList lines;
    for (int r = 0; r < kGridRows; ++r) {
        QStringList line;
        for (int c = 0; c < kGridColumns; ++c) {
            const int draw = random.bounded(100);
            int tile;
            if (draw < 40)
                tile = 1 + random.bounded(6);  // plain track
            else if (draw < 55)
                tile = 59;
            else if (draw < 67)
                tile = 13 + random.bounded(12);  // turnouts and single crossing turnouts
            else if (draw < 70)
                tile = 9 + random.bounded(2);
            else if (draw < 84)
                tile = 25 + random.bounded(16);  // signals
            else
                tile = 1 + random.bounded(58);
            line << QString::number(tile);
        }
        lines << line.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

// Long tracks on every other row with signals, turnouts and buffer stops along them, then a
// share of the cells replaced at random: long routes, rings and odd joints.
QString mutatedStation(quint32 seed) {
    QRandomGenerator random(seed);
    static const int kAlong[] = {5, 5, 5, 5, 29, 30, 37, 38, 17, 18, 19, 20, 11, 45, 9, 13};
    QStringList lines;
    for (int r = 1; r <= kGridRows; ++r) {
        QStringList line;
        for (int c = 1; c <= kGridColumns; ++c) {
            int tile = 59;
            if (r % 2 == 1)
                tile = c == 1 ? 42 : c == kGridColumns ? 41 : kAlong[random.bounded(16)];
            else if (random.bounded(100) < 15)
                tile = random.bounded(2) ? 6 : 1 + random.bounded(4);
            if (random.bounded(100) < 8)
                tile = 1 + random.bounded(58);
            line << QString::number(tile);
        }
        lines << line.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

bool isSideStep(int from, int to, QChar side) {
    switch (side.unicode()) {
        case 'o':
            return to == from - 100;
        case 'u':
            return to == from + 100;
        case 'l':
            return to == from - 1;
        case 'r':
            return to == from + 1;
        default:
            return false;
    }
}

// What every route table must satisfy, whatever the diagram.
QString checkRoutes(CompilerFixture& f) {
    const QList<Row> rows = tableRows(f.db, tables::Fahrstr);
    QString kind = QStringLiteral("Zugfahrstr");
    int number = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const QString where = QStringLiteral("row %1: ").arg(i);
        const bool first = i == 0 ||
                           rows[i - 1].integer(u"FahrstrNr") != row.integer(u"FahrstrNr") ||
                           rows[i - 1].text(u"ZugFahrRaWeg") != row.text(u"ZugFahrRaWeg");
        const bool last = i + 1 == rows.size() ||
                          rows[i + 1].integer(u"FahrstrNr") != row.integer(u"FahrstrNr") ||
                          rows[i + 1].text(u"ZugFahrRaWeg") != row.text(u"ZugFahrRaWeg");
        if (row.text(u"ZugFahrRaWeg") != kind) {
            if (kind != u"Zugfahrstr" || row.text(u"ZugFahrRaWeg") != u"Rangierweg")
                return where + QStringLiteral("kinds out of order");
            kind = QStringLiteral("Rangierweg");
            number = 0;
        }
        if (first && row.integer(u"FahrstrNr") != ++number)
            return where + QStringLiteral("route numbers not consecutive");
        const int index = row.integer(u"xyneu");
        if (f.grid.cell(index).tag != row.integer(u"Bilder"))
            return where + QStringLiteral("tile differs from the diagram");
        const QString sigArt = row.text(u"SigArt");
        if (first != sigArt.startsWith(u"Anfangs") || last != sigArt.startsWith(u"End") ||
            (!first && !last && sigArt != u" "))
            return where + QStringLiteral("SigArt ") + sigArt;
        if (!first) {
            const int previous = rows[i - 1].integer(u"xyneu");
            if (qAbs(previous - index) != 1 && qAbs(previous - index) != 100)
                return where + QStringLiteral("cells not neighbours");
        }
        const QString weichen = row.text(u"Weichen");
        if (weichen != u"000") {
            if (first || last || weichen.size() != 3 || weichen[2] != u'0' ||
                !isSideStep(index, rows[i - 1].integer(u"xyneu"), weichen[0]) ||
                !isSideStep(index, rows[i + 1].integer(u"xyneu"), weichen[1]))
                return where + QStringLiteral("Weichen ") + weichen;
        }
    }
    return {};
}

QStringList tableText(LayoutDatabase& db, const QString& table) {
    QStringList result;
    for (const Row& row : tableRows(db, table)) {
        QStringList values;
        for (const QVariant& value : row.values())
            values << (value.isNull() ? QStringLiteral("<null>") : value.toString());
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

// Saves the compiled diagram once more and compiles it again: the tables must come out the same,
// except the texts of routes that start or end at the turntable's shunting signal, whose label
// only reads "Rangiersignal Drehscheibe" since the first save.
QString saveAgainAndCompare(CompilerFixture& f, int* changedRows) {
    int turntableCell = 0;
    f.grid.forEachRowMajor([&](int index, const Cell& cell) {
        if (cell.label.startsWith(u"Rangiersignal Drehscheibe"))
            turntableCell = index;
    });
    const QStringList gleisbild = tableText(f.db, tables::Gleisbild);
    const QList<Row> routes = tableRows(f.db, tables::Fahrstr);
    if (!f.saveDiagram() || !f.compile())
        return QStringLiteral("second save failed: ") + f.lastError.message();
    if (tableText(f.db, tables::Gleisbild) != gleisbild)
        return QStringLiteral("Gleisbild differs");
    const QList<Row> again = tableRows(f.db, tables::Fahrstr);
    if (again.size() != routes.size())
        return QStringLiteral("Fahrstr has %1 rows, before %2")
            .arg(again.size())
            .arg(routes.size());
    *changedRows = 0;
    for (int i = 0; i < routes.size(); ++i) {
        if (again[i].values() == routes[i].values())
            continue;
        Row expected = routes[i];
        expected.set(u"SigArt", again[i].text(u"SigArt"));
        if (again[i].values() != expected.values() || again[i].integer(u"xyneu") != turntableCell ||
            !again[i].text(u"SigArt").contains(u"Rangiersignal Drehscheibe"))
            return QStringLiteral("Fahrstr row %1 differs").arg(i);
        ++*changedRows;
    }
    return {};
}

}  // namespace

class TestCompilerProperties : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusesDiagramsBeyondTheLimits_data() {
        QTest::addColumn<QString>("grid");
        QTest::newRow("more train routes than a route number holds") << lattice(9, 9, true);
        QTest::newRow("astronomically many paths into dead ends") << lattice(22, 32, false);
    }

    void refusesDiagramsBeyondTheLimits() {
        QFETCH(QString, grid);
        CompilerFixture f;
        QVERIFY(f.isReady());
        QVERIFY(f.draw("29 5 41"));
        QVERIFY(f.findRoutes());
        const QStringList before = tableText(f.db, tables::Fahrstr);
        QVERIFY(f.draw(grid));

        LayoutTransaction transaction(f.db);
        RuntimeError error;
        QVERIFY(!Zugfahrstraßen(f.grid, f.db, f.lists, f.prompts, &error));
        QCOMPARE(error.number, errors::kCompilerLimit);
        QVERIFY(error.description.contains(QStringLiteral("zu viele Fahrstraßen")));
        QCOMPARE(tableText(f.db, tables::Fahrstr), before);
        QVERIFY(f.db.inTransaction());  // the caller's transaction is left to the caller
        f.grid.forEachRowMajor([](int, const Cell& cell) {
            if (cell.tag != 59)
                QCOMPARE(cell.picture.kind, PictureKind::Base);
        });
    }

    // Just inside the limits a lattice is searched completely.
    void searchesALatticeCompletely() {
        CompilerFixture f;
        QVERIFY(f.isReady());
        QVERIFY(f.draw(lattice(4, 5, true)));
        QVERIFY2(f.findRoutes(), qPrintable(f.lastError.message()));
        // Upwards out of column j: C(3 + j, j) paths, 70 in all; rightwards out of row i
        // (counted from the bottom): C(i + 4, 4) paths, 56 in all.
        QCOMPARE(f.routes(QStringLiteral("Zugfahrstr")).size(), 126);
        QCOMPARE(checkRoutes(f), QString());
    }

    void randomDiagramsKeepTheirShape_data() {
        QTest::addColumn<QString>("grid");
        for (quint32 seed = 1; seed <= 30; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("random tiles %1").arg(seed)))
                << randomGrid(seed);
        for (quint32 seed = 1; seed <= 30; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("mutated station %1").arg(seed)))
                << mutatedStation(seed);
    }

    void randomDiagramsKeepTheirShape() {
        QFETCH(QString, grid);
        CompilerFixture f;
        QVERIFY(f.isReady());
        QVERIFY(f.draw(grid));
        if (!f.compile()) {
            QCOMPARE(f.lastError.number, errors::kCompilerLimit);
            return;
        }
        QCOMPARE(checkRoutes(f), QString());
        QCOMPARE(f.prompts.messages().size(), 4);
        int changed = 0;
        QCOMPARE(saveAgainAndCompare(f, &changed), QString());
        QVERIFY(f.lists.SeqListe.isEmpty());
        for (const Row& row : tableRows(f.db, tables::Gleisbild)) {
            const int tileNumber = row.integer(u"Bildnr");
            if (tileNumber <= 6 && row.integer(u"ArtNr") != 0) {
                static const QStringList kinds{"überwachtes Gleis", "Abstellgleis",
                                               "Abstellgleis Drehscheibe"};
                QVERIFY2(kinds.contains(row.text(u"Art")), qPrintable(row.text(u"Art")));
                QVERIFY(row.text(u"SigBelegung").size() >= 3);
            }
        }
    }

    // A second save of the same diagram writes the same tables; only routes from or to the
    // turntable's shunting signal change their texts once, as its label has changed.
    void savingTwiceGivesTheSameTables_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("turntableSignal");
        QFile station(QStringLiteral(KORVAT_TEST_FIXTURES "/grids/station.grid"));
        QVERIFY(station.open(QIODevice::ReadOnly));
        QTest::newRow("station") << QString::fromUtf8(station.readAll())
                                 << QStringLiteral("Rangiersignal Drehscheibe Nr. 2");
        QString sidings;
        for (int i = 0; i < 9; ++i) sidings += QStringLiteral("42 5 37\n");
        sidings += QStringLiteral("12 5 37 5 41");
        QTest::newRow("turntable siding numbered 10")
            << sidings << QStringLiteral("Rangiersignal Drehscheibe Nr. 10");
    }

    void savingTwiceGivesTheSameTables() {
        QFETCH(QString, grid);
        QFETCH(QString, turntableSignal);
        CompilerFixture f;
        QVERIFY(f.isReady());
        QVERIFY(f.draw(grid));
        QVERIFY2(f.compile(), qPrintable(f.lastError.message()));
        int turntableCell = 0;
        f.grid.forEachRowMajor([&](int index, const Cell& cell) {
            if (cell.label == turntableSignal)
                turntableCell = index;
        });
        QVERIFY(turntableCell != 0);
        int changed = 0;
        QCOMPARE(saveAgainAndCompare(f, &changed), QString());
        QVERIFY(changed > 0);
    }
};

QTEST_GUILESS_MAIN(TestCompilerProperties)
#include "test_compilerproperties.moc"
