#include <QtTest>

#include "diagram/tilecatalogue.h"
#include "diagram/tileways.h"

using namespace korvat;

namespace {

// The ways of a tile as sorted two-letter texts ("lr", "ou", "lo" ...), for comparing.
QString wayText(const Way& way) {
    QString text = QString(sideLetter(way.first)) + sideLetter(way.second);
    std::sort(text.begin(), text.end());
    return text;
}

}  // namespace

class TestDiagramTileWays : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void waysFromTheCode_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QStringList>("ways");
        QTest::newRow("curve 1") << 1 << QStringList{"lo"};
        QTest::newRow("straight 2") << 6 << QStringList{"ou"};
        QTest::newRow("bridge") << 7 << QStringList{"ou", "lr"};
        QTest::newRow("double crossing turnout 1") << 9 << QStringList{"ou", "lo", "ru", "lr"};
        QTest::newRow("double crossing turnout 2") << 10 << QStringList{"ou", "or", "lr", "lu"};
        QTest::newRow("turntable") << 12 << QStringList{};
        QTest::newRow("single crossing turnout 4") << 16 << QStringList{"ou", "lr", "lu"};
        QTest::newRow("turnout left 1") << 17 << QStringList{"lo", "lr"};
        QTest::newRow("main signal 1") << 25 << QStringList{"lo"};
        QTest::newRow("buffer stop 3") << 43 << QStringList{"ou"};
        QTest::newRow("platform") << 57 << QStringList{};
    }
    void waysFromTheCode() {
        QFETCH(int, tile);
        QFETCH(QStringList, ways);
        QStringList actual;
        for (const Way& way : waysOf(korvat::tile(tile))) actual << wayText(way);
        QCOMPARE(actual, ways);
    }

    void positions_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QStringList>("byPosition");  // the way of position 1, 2, 3, 4
        QTest::newRow("turnout left 1") << 17 << QStringList{"lr", "lo"};
        QTest::newRow("turnout right 1") << 21 << QStringList{"ou", "lu"};
        QTest::newRow("turnout right 3") << 23 << QStringList{"ou", "or"};
        QTest::newRow("single crossing turnout 1") << 13 << QStringList{"ou", "lr", "ru"};
        QTest::newRow("single crossing turnout 2") << 14 << QStringList{"ou", "lr", "lo"};
        QTest::newRow("double crossing turnout 1") << 9 << QStringList{"ou", "lr", "lo", "ru"};
        QTest::newRow("double crossing turnout 2") << 10 << QStringList{"ou", "lr", "or", "lu"};
        QTest::newRow("crossing") << 11 << QStringList{"ou", "lr"};
    }
    void positions() {
        QFETCH(int, tile);
        QFETCH(QStringList, byPosition);
        const TileShape shape = shapeOf(tile);
        const QList<Way> ways = waysOf(korvat::tile(tile));
        for (int position = 1; position <= 4; ++position) {
            QStringList lit;
            for (const Way& way : ways)
                if (wayHasPosition(shape, way, position))
                    lit << wayText(way);
            const QStringList expected = position <= byPosition.size()
                                             ? QStringList{byPosition[position - 1]}
                                             : QStringList{};
            QCOMPARE(lit, expected);
        }
    }

    void markedWays_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QChar>("mark");
        QTest::addColumn<QString>("fromTo");  // entry and exit letters in the direction of travel
        QTest::newRow("main signal 1 governs left to top") << 25 << QChar(u'f') << "lo";
        QTest::newRow("main signal 6 governs right to left") << 30 << QChar(u'f') << "rl";
        QTest::newRow("shunting signal 7 governs top to bottom") << 39 << QChar(u'f') << "ou";
        QTest::newRow("buffer stop 1 ends on the right") << 41 << QChar(u'e') << "lr";
        QTest::newRow("buffer stop 4 ends at the bottom") << 44 << QChar(u'e') << "ou";
        QTest::newRow("no mark on plain track") << 5 << QChar(u'f') << "";
    }
    void markedWays() {
        QFETCH(int, tile);
        QFETCH(QChar, mark);
        QFETCH(QString, fromTo);
        Way way;
        const bool found = markedWay(korvat::tile(tile), mark, &way);
        QCOMPARE(found, !fromTo.isEmpty());
        if (found)
            QCOMPARE(QString(sideLetter(way.first)) + sideLetter(way.second), fromTo);
    }

    void pathsJoinTheEdgeMiddles_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b)
                if (a != b)
                    QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(a).arg(b))) << a << b;
    }
    void pathsJoinTheEdgeMiddles() {
        QFETCH(int, from);
        QFETCH(int, to);
        const QRectF rect(10, 20, 25, 25);
        const Way way{static_cast<Edge>(from), static_cast<Edge>(to)};
        const QPainterPath path = wayPath(rect, way);
        const QPointF start = path.pointAtPercent(0), end = path.pointAtPercent(1);
        QVERIFY(QLineF(start, edgeMid(rect, way.first)).length() < 1e-6);
        QVERIFY(QLineF(end, edgeMid(rect, way.second)).length() < 1e-6);
        // A curve stays inside the tile: its middle is half a tile from the shared corner.
        QVERIFY(rect.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(path.pointAtPercent(0.5)));
    }
};

QTEST_GUILESS_MAIN(TestDiagramTileWays)
#include "test_diagram_tileways.moc"
