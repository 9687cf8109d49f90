// korvat4w-cli play on a DCC-EX layout: a route set and released, a train driven, all stopped;
// every command line the station receives is on stdout in order. A layout of a format no
// protocol speaks sends nothing at all.
#include <QtTest>

#include "cli/clirun.h"
#include "layoutfile/layoutdatabase.h"
#include "support/ptypair.h"
#include "support/savedstation.h"
#include "support/tablerows.h"

using namespace korvat;
using namespace korvat::test;

namespace {

const QString kEilzug = QStringLiteral("Eilzug (E), BR 24, Eilzugwagen");

QStringList lines(const QStringList& commands) {
    QStringList result;
    for (const QString& command : commands)
        result << QStringLiteral(">> ") +
                      QString::fromLatin1(command.toLatin1().toHex(' ').toUpper());
    return result;
}

}  // namespace

class TestCliPlayDccEx : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString scriptFile(const QString& text) {
        const QString path = m_dir.filePath(QStringLiteral("skript.txt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        file.write(text.toUtf8());
        return path;
    }

    // The turntable station with the express train (decoder 24, 28 steps) on the approach
    // section of main signal 2, in format `format`.
    QString station(const QString& fileName, const QString& format) {
        const QString layout = savedStation(m_dir.filePath(fileName), stationGridText());
        LayoutDatabase db;
        if (!db.open(layout))
            qFatal("cannot open %s", qPrintable(layout));
        Row train = LayoutDatabase::newRow(tables::Zugdef);
        train.set(u"ZugNr", QStringLiteral("Zug 1")).set(u"ZugArt", kEilzug);
        train.set(u"GleisNr", QStringLiteral(" ")).set(u"LokNr", QStringLiteral("Lok 1"));
        train.set(u"Decod", 24).set(u"Bild", QStringLiteral(" "));
        train.set(u"km_h", 120).set(u"Fahrstufe", 28);
        if (!db.append(train))
            qFatal("train not stored");
        for (Row row : tableRows(db, tables::Gleisbild)) {
            if (row.integer(u"xyIndex") == 206 && !db.update(row.set(u"ZugBelegung", kEilzug)))
                qFatal("train not placed");
        }
        Row settings = tableRows(db, tables::seriell).value(0);
        if (!db.update(settings.set(u"Format", format)))
            qFatal("format not stored");
        return layout;
    }

private Q_SLOTS:
    void session() {
        const QString layout = station(QStringLiteral("dccex.MDB"), QStringLiteral("X"));
        const QString script = QStringLiteral(
            "answer Ja\n"
            "menu mnuSteuernFahrstraßebilden\n"
            "click 207\n"
            "click 213\n"
            "press StrBilden OK\n"
            "wait 88\n"
            "tick 2\n"
            "press Züge Zugicon(1)\n"
            "set Fahrregler Regler 32\n"
            "press Fahrregler Fahrrichtung2\n"
            "menu mnuSteuernHaltallerZüge\n");
        const CliRun run = runCli(
            {"play", "--device", "sim", "--frames", "--fake-clock", layout, scriptFile(script)});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QStringList sent = run.outLines().filter(QStringLiteral(">> "));
        // Turnout 2 straight, signal 2 clear, power for tracks 3, 4 and 2 (the XpressNet outputs
        // 52 01 8A, 52 01 8E, 52 03 8C/8E/8A); switched back by the release; locomotive 24 at
        // slider 32 of 28 steps (step 7), then forward; the panel's train stands, then every
        // locomotive is stopped.
        const QStringList expected =
            lines({"<s>", "<1>", "<a 2 1 0>", "<a 2 3 0>", "<a 4 2 0>", "<a 4 3 0>", "<a 4 1 0>",
                   "<a 2 3 1>", "<a 4 2 1>", "<a 4 3 1>", "<a 4 1 1>", "<t 24 28 0>", "<t 24 28 1>",
                   "<t 24 0 1>", "<!>"});
        QCOMPARE(sent, expected);
    }

    // Opening a layout of a format no protocol speaks writes nothing to the port.
    void unknownFormatSendsNothing() {
        PtyPair pty;
        QVERIFY(pty.isValid());
        const QString layout = station(QStringLiteral("unbekannt.MDB"), QStringLiteral("Q"));
        const CliRun run = runCli({"play", "--device", pty.path(), "--frames", "--fake-clock",
                                   layout, scriptFile(QStringLiteral("answer Ja\n"))});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.outLines().filter(QStringLiteral(">> ")), QStringList());
        QCOMPARE(pty.read(1, 50), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestCliPlayDccEx)
#include "test_cli_play_dccex.moc"
