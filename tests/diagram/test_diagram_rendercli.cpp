/*
 * Runs the render-diagram command of korvat4w-cli as a separate process on a layout file built by
 * LayoutFixture, then checks the PNG it writes or the exit status it returns. The fixture's rows
 * are written and its database closed before the path is handed to the process, and LAYOUT in an
 * argument row is swapped for that path. Usage and input errors are expected to end with status 2,
 * a failed image write with 1.
 */
#include <QImage>
#include <QProcess>
#include <QtTest>

#include "diagram/gridgeometry.h"
#include "diagram/tilepainter.h"
#include "layoutfixture.h"

using namespace korvat;

namespace {

// Returns the exit code, or -1 when the process does not finish within 120000 ms or does not exit
// normally, so neither a hang nor a crash can match an expected status.
int runCli(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(KORVAT_BIN_DIR "/korvat4w-cli"), args);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

}  // namespace

class TestDiagramRenderCli : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawsTheStoredDiagramWithItsOccupancy() {
        test::LayoutFixture f;
        QVERIFY(f.isReady());
        QVERIFY(f.addTile(303, 5));
        QVERIFY(f.addTile(304, 5, QStringLiteral("überwachtes Gleis"), 1,
                          QStringLiteral("Güterzug 7")));
        const QString layout = f.db.path();
        f.db.close();
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("bild.png"));

        // The third argument is the scale: 2 doubles the image size, so the probes below double
        // each cell coordinate.
        QCOMPARE(runCli({QStringLiteral("render-diagram"), layout, png, QStringLiteral("2")}), 0);
        QImage image(png);
        QCOMPARE(image.size(), gridPixelSize() * 2);
        const TileColours& colours = defaultTileColours();
        const auto at = [&](int cell, int dx) {
            const QRect r = cellRect(cell);
            // just off the centre line: the rim of an occupied track, not its light stripe
            return image.pixelColor(2 * (r.left() + dx), 2 * r.top() + 23);
        };
        // 303 has a row without a train, 304 carries "Güterzug 7" and 305 has no row at all,
        // giving the idle, occupied and background colours.
        QCOMPARE(at(303, 3), colours.idle);
        QCOMPARE(at(304, 3), colours.occupied);
        QCOMPARE(at(305, 3), colours.background);
    }

    void refusesBadInput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        // A missing image path, scale 0, a non-numeric scale and a missing layout file all give
        // status 2.
        QTest::newRow("no image") << QStringList{QStringLiteral("LAYOUT")} << 2;
        QTest::newRow("scale 0") << QStringList{QStringLiteral("LAYOUT"), QStringLiteral("x.png"),
                                                QStringLiteral("0")}
                                 << 2;
        QTest::newRow("scale text")
            << QStringList{QStringLiteral("LAYOUT"), QStringLiteral("x.png"), QStringLiteral("a")}
            << 2;
        QTest::newRow("missing layout")
            << QStringList{QStringLiteral("/nonexistent/a.MDB"), QStringLiteral("x.png")} << 2;
        // An image path that cannot be written gives status 1.
        QTest::newRow("unwritable image")
            << QStringList{QStringLiteral("LAYOUT"), QStringLiteral("/nonexistent/x.png")} << 1;
    }
    void refusesBadInput() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        test::LayoutFixture f;
        QVERIFY(f.isReady());
        const QString layout = f.db.path();
        f.db.close();
        // LAYOUT is swapped for the fixture's file in every argument; the missing-layout row keeps
        // its own path.
        args.replaceInStrings(QStringLiteral("LAYOUT"), layout);
        QCOMPARE(runCli(QStringList{QStringLiteral("render-diagram")} + args), status);
    }
};

QTEST_GUILESS_MAIN(TestDiagramRenderCli)
#include "test_diagram_rendercli.moc"
