// korvat4w-cli play: a layout opened for operation, then a script of user actions; what the
// program shows and every frame it sends come out on stdout in order.
#include <QProcess>
#include <QSysInfo>
#include <QTcpServer>
#include <QThread>
#include <QtTest>
#include <functional>

#include "cli/clirun.h"
#include "routes/drehscheibeform.h"
#include "sim/udpendpoint.h"
#include "station/sim/simulator.h"
#include "station/z21/z21messages.h"
#include "support/ptypair.h"
#include "support/savedstation.h"
#include "support/tablerows.h"
#include "trains/lokdatenform.h"
#include "trains/templatelists.h"
#include "trains/zugdefinitionform.h"

using namespace korvat;
using namespace korvat::test;

namespace {

const QString kQuestion = QStringLiteral(
    "Frage: Wollen Sie jetzt den Ausgangszustand (Rückstellung) für Weichen, Signale, Gleise ... "
    "herstellen? -> ");
const QString kWait = QStringLiteral(
    "Meldung: nach dem >ok< drücken bitte warten, das Ende der Rückstellung wird angezeigt");
const QString kDone = QStringLiteral("Meldung: Der Ausgangszustand wurden erstellt");
const QString kModuleQuestion = QStringLiteral(
    "Frage: Haben Sie eine Rückmeldung mit dem ABACOM-USB-µPIO Baustein installier und "
    "eingeschaltet -> ");

QByteArray frames(const QStringList& hexFrames) {
    QByteArray bytes;
    for (const QString& frame : hexFrames) bytes += QByteArray::fromHex(frame.toLatin1());
    return bytes;
}

QStringList frameLines(const QStringList& hexFrames) {
    QStringList lines;
    for (const QString& frame : hexFrames) lines << QStringLiteral(">> ") + frame;
    return lines;
}

// Each frame of a DCC transmission goes out twice.
QStringList twice(const QStringList& hexFrames) {
    QStringList doubled;
    for (const QString& frame : hexFrames) doubled << frame << frame;
    return doubled;
}

const QStringList kPowerOn = twice({"21 81 A0"});

// Opening for operation asks which occupancy to load; the station has no trains yet.
const QStringList kOpening = {
    QStringLiteral("Frage: Drücken Sie 'Ja' wenn sie mit Ihrer letzten Gleisbelegung "
                   "weitermachen wollen;  Drücken Sie 'Nein' wenn Sie die Standardgleisbelegung "
                   "laden wollen;  Drücken Sie 'Abbrechen' wenn Sie keine Gleisbelegung laden "
                   "wollen -> Ja"),
    QStringLiteral("Meldung: Sie haben noch keine Gleisbelegung definiert!"),
    QStringLiteral("Meldung: Bitte stellen Sie die Züge und Loks auf die Anlage und beachten Sie "
                   "die Fahrtrichtung der Lok!")};

const QString kEilzug = QStringLiteral("Eilzug (E), BR 24, Eilzugwagen");
// The line the emergencies that close the train key panel add to their message, on one line.
const QString kPanelLine = QStringLiteral(
    "Loktastenfeld und Fahrregler sind geschlossen; Ansicht > Loktastenfeld holt sie zurück.");
// What play shows when the command station did not confirm a stop or power command.
QString unconfirmed(const QString& what) {
    return QStringLiteral("Meldung: Die Zentrale hat %1 nicht innerhalb von 500 ms bestätigt!")
        .arg(what);
}

const QString kPowerOffShown =
    QStringLiteral("Meldung: Die Not - Aus Funktion ist aktiv! ") + kPanelLine;

}  // namespace

class TestCliPlay : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_station;
    int m_files = 0;

    QString scriptFile(const QString& text) {
        const QString path = m_dir.filePath(QStringLiteral("skript%1.txt").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write(text.toUtf8());
        return path;
    }
    QString stationCopy() {
        const QString path = m_dir.filePath(QStringLiteral("anlage%1.MDB").arg(++m_files));
        QFile::copy(m_station, path);
        return path;
    }
    // On the simulator with the fake clock: what a script does, without the frames.
    CliRun play(const QString& script, const QString& layout = {}) {
        return runCli({"play", "--device", "sim", "--fake-clock",
                       layout.isEmpty() ? m_station : layout, scriptFile(script)});
    }

    // The station of the turntable fixture, saved, with the express train standing on the
    // approach section of main signal 2 (cell 206) and defined with locomotive 1.
    QString stationWithTrain(const QString& fileName) {
        const QString layout = savedStation(m_dir.filePath(fileName), stationGridText());
        LayoutDatabase db;
        if (!db.open(layout))
            qFatal("cannot open %s", qPrintable(layout));
        Row train = LayoutDatabase::newRow(tables::Zugdef);
        train.set(u"ZugNr", QStringLiteral("Zug 1")).set(u"ZugArt", kEilzug);
        train.set(u"GleisNr", QStringLiteral(" ")).set(u"LokNr", QStringLiteral("Lok 1"));
        train.set(u"Decod", 24).set(u"Bild", QStringLiteral(" "));
        if (!db.append(train))
            qFatal("train not stored");
        for (Row row : tableRows(db, tables::Gleisbild)) {
            if (row.integer(u"xyIndex") == 206 && !db.update(row.set(u"ZugBelegung", kEilzug)))
                qFatal("train not placed");
        }
        return layout;
    }

    // The station with its express train made drivable: a top speed and 28 speed steps.
    QString stationWithDrivableTrain(const QString& fileName) {
        const QString layout = stationWithTrain(fileName);
        LayoutDatabase db;
        if (!db.open(layout))
            qFatal("station not opened");
        for (Row row : tableRows(db, tables::Zugdef)) {
            if (!db.update(row.set(u"km_h", 120).set(u"Fahrstufe", 28)))
                qFatal("train not made drivable");
        }
        return layout;
    }

private Q_SLOTS:
    void initTestCase() { m_station = savedStation(m_dir.filePath(QStringLiteral("bahnhof.MDB"))); }

    void lineKinds_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("out");

        QTest::newRow("labels, comments and empty lines")
            << "# Bahnhof\n\n   \nprint label 103\n  # eingerückt\nprint label 101\r\n"
            << QStringList{"Weiche Nr. 1", "Hauptsignal Nr. 1"};
        QTest::newRow("an empty cell has no label") << "print label 2535" << QStringList{""};
        QTest::newRow("answer before the first action")
            << "answer Nein\nmenu mnuExtrasAusgangszutand" << QStringList{kQuestion + "Nein"};
        QTest::newRow("answer between actions")
            << "print label 103\nanswer Nein\nmenu mnuExtrasAusgangszutand"
            << QStringList{"Weiche Nr. 1", kQuestion + "Nein"};
        QTest::newRow("an answer waits for its question")
            << "answer Nein\nprint label 107\nmenu mnuExtrasAusgangszutand"
            << QStringList{"Weiche Nr. 2", kQuestion + "Nein"};
        QTest::newRow("an answer that is no button of the question takes the default")
            << "answer Vielleicht\nanswer Nein\nmenu mnuExtrasAusgangszutand\n"
               "menu mnuExtrasAusgangszutand"
            << QStringList{kQuestion + "Ja", kWait, kDone, kQuestion + "Nein"};
        QTest::newRow("a question without an answer takes its default button")
            << "menu mnuExtrasAusgangszutand" << QStringList{kQuestion + "Ja", kWait, kDone};
        QTest::newRow("OK is spent on a message")
            << "answer Ja\nanswer OK\nanswer Nein\nmenu mnuExtrasAusgangszutand\n"
               "menu mnuExtrasAusgangszutand"
            << QStringList{kQuestion + "Ja", kWait, kDone, kQuestion + "Nein"};
        QTest::newRow("a mode command's guard passes on the opened layout")
            << "menu mnuExtrasEinzelstellung\nmenu mnuExtrasEinzelstellung\nprint label 103"
            << QStringList{"Weiche Nr. 1"};
        QTest::newRow("wait moves the clock, the script goes on")
            << "wait 2.5\nwait 0\nprint label 103" << QStringList{"Weiche Nr. 1"};
        QTest::newRow("all signals to stop confirms")
            << "menu mnuSteuernNothaltallerSignale"
            << QStringList{"Meldung: Alle Signale wurden auf >Halt< gestellt!"};
        QTest::newRow("no set route in the registry")
            << "print registry\nprint label 103" << QStringList{"Weiche Nr. 1"};
        QTest::newRow("ticks and contacts say nothing while no train route is set")
            << "answer Ja\nmenu mnuExtrasAutoAufl\ncontact 3\ntick\ntick 4\nwait 3.9\n"
               "print registry"
            << QStringList{kModuleQuestion + "Ja"};
        QTest::newRow("release time chosen")
            << "menu mnuExtrasOptionenZeit\npress Auflösezeit Option1(0)\npress Auflösezeit OK\n"
               "print label 103"
            << QStringList{"Weiche Nr. 1"};
        QTest::newRow("the help pages open as a window, one at a time")
            << "menu mnuHelpErsteSchritte\nprint Hilfe Titel\nmenu mnuHelpContents\n"
               "print Hilfe Titel\npress Hilfe Schließen\nmenu mnuHelpErsteSchritte\n"
               "print Hilfe Titel"
            << QStringList{"Erste Schritte", "Anleitung", "Erste Schritte"};
        QTest::newRow("the exclusions ask first")
            << "answer Nein\nmenu mnuExtrasAusschlüsse"
            << QStringList{"Frage: Wollen Sie die Ausschlüsse jetzt berechnen? -> Nein",
                           "Meldung: Fahrstraßenausschlüsse wurden nicht erstellt"};
    }
    void lineKinds() {
        QFETCH(QString, script);
        QFETCH(QStringList, out);
        // The first answer goes to the opening's question; the script's own answers wait.
        const CliRun run = play(QStringLiteral("answer Ja\n") + script);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out.split(QLatin1Char('\n')), kOpening + out << QString());
        QCOMPARE(run.status, 0);
    }

    void scriptFromStandardInput() {
        QProcess cli;
        cli.start(QStringLiteral(KORVAT_BIN_DIR "/korvat4w-cli"),
                  {"play", "--device", "sim", "--fake-clock", m_station});
        cli.write("print label 103\nanswer Nein\nmenu mnuExtrasAusgangszutand\n");
        cli.closeWriteChannel();
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()),
                 kOpening.join(QLatin1Char('\n')) + "\nWeiche Nr. 1\n" + kQuestion + "Nein\n");
        QCOMPARE(cli.exitCode(), 0);
    }

    // A line the runner does not take ends the run with status 2, naming the line. Lines it
    // cannot read at all are found before anything runs: the layout is not even opened.
    void refusedLines_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("out");

        const QString prelude = QStringLiteral("# Kommentar\n\nprint label 103\n");
        const QStringList none;
        QTest::newRow("unknown action") << prelude + "fahre los"
                                        << "Zeile 4 nicht verstanden" << none;
        QTest::newRow("click without a cell") << prelude + "click"
                                              << "Zeile 4 nicht verstanden" << none;
        QTest::newRow("click outside the grid") << prelude + "click 2536"
                                                << "Zeile 4 nicht verstanden" << none;
        QTest::newRow("click on no number") << "click Weiche"
                                            << "Zeile 1 nicht verstanden" << none;
        QTest::newRow("negative wait") << "wait -1"
                                       << "Zeile 1 nicht verstanden" << none;
        QTest::newRow("print of nothing known") << "print weichen"
                                                << "Zeile 1 nicht verstanden" << none;
        QTest::newRow("print registry of a cell") << "print registry 103"
                                                  << "Zeile 1 nicht verstanden" << none;
        QTest::newRow("no tick at all") << "tick 0"
                                        << "Zeile 1 nicht verstanden" << none;
        QTest::newRow("ticks in words") << "tick zwei"
                                        << "Zeile 1 nicht verstanden" << none;
        QTest::newRow("contact beyond the module") << "contact 18"
                                                   << "Zeile 1 nicht verstanden" << none;
        QTest::newRow("contact without number") << "contact"
                                                << "Zeile 1 nicht verstanden" << none;
        QTest::newRow("press without control") << "press Einzelschaltung"
                                               << "Zeile 1 nicht verstanden" << none;
        QTest::newRow("set without control") << "set inoutBearb"
                                             << "Zeile 1 nicht verstanden" << none;
        QTest::newRow("key the throttle has not") << "key Fahrregler Enter"
                                                  << "Zeile 1 nicht verstanden" << none;
        QTest::newRow("key without a key") << "key Fahrregler"
                                           << "Zeile 1 nicht verstanden" << none;
        QTest::newRow("an error after good lines still stops before the first")
            << "answer Nein\nmenu mnuExtrasAusgangszutand\ntick drei"
            << "Zeile 3 nicht verstanden" << none;

        const QStringList label{"Weiche Nr. 1"};
        QTest::newRow("unknown menu item") << prelude + "menu mnuNirgends"
                                           << "Zeile 4: Menüpunkt mnuNirgends" << label;
        QTest::newRow("window not open") << prelude + "press Einzelschaltung ok"
                                         << "Zeile 4: Fenster Einzelschaltung" << label;
        QTest::newRow("window closed again")
            << prelude +
                   "menu mnuExtrasEinzelstellung\nmenu mnuExtrasEinzelstellung\n"
                   "press Einzelschaltung ok"
            << "Zeile 6: Fenster Einzelschaltung" << label;
        QTest::newRow("help page closed by its button")
            << prelude + "menu mnuHelpContents\npress Hilfe Schließen\nprint Hilfe Titel"
            << "Zeile 6: Fenster Hilfe" << label;
        QTest::newRow("unknown control")
            << prelude + "menu mnuEditINOUTDefinition\npress inoutBearb Nichts"
            << "Zeile 5: inoutBearb hat kein Element Nichts" << label;
        QTest::newRow("option a turnout does not have")
            << prelude + "menu mnuExtrasEinzelstellung\nclick 103\npress Einzelschaltung Stellung3"
            << "Zeile 6: Stellung3 in Einzelschaltung" << label;
        QTest::newRow("key to a window without keys")
            << prelude + "menu mnuExtrasEinzelstellung\nkey Einzelschaltung Up"
            << "Zeile 5: Einzelschaltung nimmt die Taste Up nicht an" << label;
        QTest::newRow("print of an unknown control")
            << prelude + "menu mnuEditINOUTDefinition\nprint inoutBearb Nichts"
            << "Zeile 5: inoutBearb hat kein Element Nichts" << label;
        QTest::newRow("text typed onto a button")
            << prelude + "menu mnuEditINOUTDefinition\nset inoutBearb Ende 3"
            << "Zeile 5: Ende in inoutBearb" << label;
    }
    void refusedLines() {
        QFETCH(QString, script);
        QFETCH(QString, message);
        QFETCH(QStringList, out);
        PtyPair pty;
        QVERIFY(pty.isValid());
        const QString layout = stationCopy();
        const QByteArray before = fileHash(layout);
        const CliRun run = runCli({"play", "--device", pty.path(), "--frames", "--fake-clock",
                                   layout, scriptFile(script)});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
        if (out.isEmpty()) {
            QCOMPARE(run.out, QString());
            QCOMPARE(pty.read(1, 50), QByteArray());
        } else {
            QCOMPARE(run.outLines(), kOpening + frameLines(kPowerOn) + out);
        }
        QCOMPARE(fileHash(layout), before);
    }

    void unopenableLayout_data() {
        QTest::addColumn<QString>("content");  // empty: no file at all
        QTest::newRow("missing") << QString();
        QTest::newRow("not a layout") << "Gleisplan\n";
    }
    void unopenableLayout() {
        QFETCH(QString, content);
        const QString path = m_dir.filePath(QStringLiteral("kaputt%1.MDB").arg(++m_files));
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content.toUtf8());
        }
        const CliRun run = runCli({"play", "--device", "sim", "--frames", path,
                                   scriptFile("answer Ja\nmenu mnuExtrasAusgangszutand\n")});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.outLines().size(), 1);
        QVERIFY2(run.out.startsWith(QStringLiteral("Meldung: ")), qPrintable(run.out));
        QVERIFY(run.err.contains(path));
    }

    void usage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no layout") << QStringList{"play"};
        QTest::newRow("too many arguments") << QStringList{"play", "a.MDB", "b.txt", "c"};
        QTest::newRow("unknown option") << QStringList{"play", "--schnell", "a.MDB"};
        QTest::newRow("device without value") << QStringList{"play", "a.MDB", "--device"};
        QTest::newRow("unreadable script")
            << QStringList{"play", "a.MDB", "/nonexistent/korvat/skript.txt"};
    }
    void usage() {
        QFETCH(QStringList, args);
        const CliRun run = runCli(args);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QVERIFY(!run.err.isEmpty());
    }

    // The frames of the opening and of a power command, on stdout and on the device alike, in
    // order with what the command shows.
    void framesOnTheDevice() {
        PtyPair pty;
        QVERIFY(pty.isValid());
        const CliRun run = runCli({"play", "--device", pty.path(), "--frames", "--fake-clock",
                                   m_station, scriptFile("menu mnuSteuernAllesaus\n")});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QStringList sent = kPowerOn + twice({"21 80 A1"});
        // The pseudo-terminal does not answer: the user is warned before the usual message.
        QCOMPARE(run.outLines(),
                 kOpening + frameLines(sent)
                     << unconfirmed(QStringLiteral("das Ausschalten der Gleisspannung (Notaus)"))
                     << kPowerOffShown);
        const QByteArray wire = frames(sent);
        QCOMPARE(pty.read(wire.size()).toHex(' '), wire.toHex(' '));
        QCOMPARE(pty.read(1, 50), QByteArray());
    }

    // A whole session: the turnout on cell 103 gets output 14 (decoder 3, pair 2) and is tested,
    // switched by hand into its branch, and the layout is put into its initial state. Every
    // frame reaches the device as stdout lists it, and the new address is in the file.
    void wholeSession() {
        PtyPair pty;
        QVERIFY(pty.isValid());
        const QString layout = stationCopy();
        const QString script = QStringLiteral(
            "menu mnuEditINOUTDefinition\n"
            "click 103\n"
            "set inoutBearb Decodnr 14\n"
            "set inoutBearb Decoderstellg 0\n"
            "press inoutBearb ok\n"
            "press inoutBearb Testen\n"
            "press inoutBearb Ende\n"
            "menu mnuExtrasEinzelstellung\n"
            "click 103\n"
            "press Einzelschaltung Stellung2\n"
            "press Einzelschaltung ok\n"
            "answer Ja\n"
            "menu mnuExtrasAusgangszutand\n");
        const CliRun run = runCli({"play", "--device", pty.path(), "--frames", "--fake-clock",
                                   layout, scriptFile(script)});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);

        const QStringList test = twice({"52 03 8A DB"});    // output 14, position bit 0
        const QStringList branch = twice({"52 01 89 DA"});  // Weiche Nr. 1 position 2, as stored
        // Turnouts straight, signals at stop, tracks without power, in IN_OUT order.
        const QStringList rest = twice({"52 03 8A DB", "52 01 8A D9", "52 01 8D DE", "52 01 8F DC",
                                        "52 02 89 D9", "52 02 8B DB", "52 02 8D DD"});
        QStringList expected = kOpening + frameLines(kPowerOn + test + branch);
        expected << kQuestion + "Ja" << kWait;
        expected += frameLines(rest);
        expected << kDone;
        QCOMPARE(run.outLines(), expected);

        const QByteArray wire = frames(kPowerOn + test + branch + rest);
        QCOMPARE(pty.read(wire.size()).toHex(' '), wire.toHex(' '));
        QCOMPARE(pty.read(1, 50), QByteArray());
        QCOMPARE(tableText(layout, tables::IN_OUT).value(0),
                 QStringLiteral("103|Weiche Nr. 1|gerader Strang|19|14|3|2|0"));
    }

    // Trains from a script: two locomotives and two trains defined, one train placed on an
    // approach section and one on a turntable siding in the standard occupancy, which is then
    // loaded. The labels show the trains only after the load; the file holds both occupancies.
    void trainsPlacedAndLoaded() {
        const QString layout =
            savedStation(m_dir.filePath(QStringLiteral("zuege.MDB")), stationGridText());
        const QString eilzug = QStringLiteral("Eilzug (E), BR 24, Eilzugwagen");
        const QString gueterzug = QStringLiteral("Nahgüterzug, V 60, Kesselwagen");
        const QString script = QStringLiteral(
                                   "answer Abbrechen\n"
                                   "answer Nein\n"
                                   "menu mnuEditLokdefinitionbearbeiten\n"
                                   "press Lokdaten LokOpt\n"
                                   "set Lokdaten Lokbez BR 24\n"
                                   "set Lokdaten Geschw 90\n"
                                   "press Lokdaten Anfügen\n"
                                   "press Lokdaten LokOpt\n"
                                   "set Lokdaten Lokbez V 60\n"
                                   "set Lokdaten Geschw 60\n"
                                   "press Lokdaten Anfügen\n"
                                   "press Lokdaten Speichern\n"
                                   "press Lokdaten Beenden\n"
                                   "menu mnuEditZugdefinitionbearbeiten\n"
                                   "set Zugdefinition Zugart Eilzug (E)\n"
                                   "set Zugdefinition Lok BR 24\n"
                                   "set Zugdefinition Wagen Eilzugwagen\n"
                                   "press Zugdefinition Anfügen\n"
                                   "set Zugdefinition Zugart Nahgüterzug\n"
                                   "set Zugdefinition Lok V 60\n"
                                   "set Zugdefinition Wagen Kesselwagen\n"
                                   "press Zugdefinition Anfügen\n"
                                   "set Zugdefinition Gesamtzug %2\n"
                                   "set Zugdefinition DecNr 60\n"
                                   "press Zugdefinition OK\n"
                                   "press Zugdefinition Speichern\n"
                                   "press Zugdefinition Beenden\n"
                                   "menu mnuEditStandardgleisbelegung\n"
                                   "click 206\n"
                                   "set Standardgleisbel Gesamtzug %1\n"
                                   "press Standardgleisbel Auswahl\n"
                                   "press Standardgleisbel neuesGleis\n"
                                   "click 502\n"
                                   "set Standardgleisbel Gesamtzug %2\n"
                                   "press Standardgleisbel Auswahl\n"
                                   "press Standardgleisbel Ende\n"
                                   "print label 206\n"
                                   "answer Nein\n"
                                   "menu mnuSteuernGleisbelegungsteuern\n"
                                   "print label 204\n"
                                   "print label 206\n"
                                   "print label 502\n"
                                   "print label 503\n")
                                   .arg(eilzug, gueterzug);
        const CliRun run = play(script, layout);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QString question = kOpening.first().chopped(2);
        QCOMPARE(run.outLines(),
                 (QStringList{question + "Abbrechen",
                              "Frage: Wollen Sie die aktuelle Gleisbelegung löschen? -> Nein",
                              "Meldung: " + ZugdefinitionForm::kNoTrains, "überwachtes Gleis Nr. 2",
                              question + "Nein", kOpening.last(), "überwachtes Gleis Nr. 1",
                              "überwachtes Gleis Nr. 2; " + eilzug,
                              "Abstellgleis Drehscheibe Nr. 1; " + gueterzug,
                              "Abstellgleis Drehscheibe Nr. 1; " + gueterzug}));
        QCOMPARE(tableText(layout, tables::Zugdef),
                 (QStringList{"Zug 1|" + eilzug + "|überwachtes Gleis Nr. 2|90|3|Lok 1|28|0|" +
                                  ZugdefinitionForm::kDefaultPicture,
                              "Zug 2|" + gueterzug +
                                  "|Abstellgleis Drehscheibe Nr. 1|60|60|Lok 2|28|0|" +
                                  ZugdefinitionForm::kDefaultPicture}));
        QStringList occupied;
        for (const QString& row : tableText(layout, tables::Gleisbild)) {
            if (!row.endsWith(u"| "))
                occupied << row.section(u'|', 0, 0) + ": " + row.section(u'|', -1);
        }
        QCOMPARE(occupied,
                 (QStringList{"502: " + gueterzug, "503: " + gueterzug, "206: " + eilzug}));
    }

    // A train route set from a script: the route window is driven like the others, its frames
    // follow the power-on, and the train choice window of an entry element answers too.
    void routeSetByScript() {
        const QString layout = stationWithTrain(QStringLiteral("route.MDB"));
        const CliRun run = runCli({"play", "--device", "sim", "--frames", "--fake-clock", layout,
                                   scriptFile(QStringLiteral("menu mnuSteuernFahrstraßebilden\n"
                                                             "click 207\n"
                                                             "click 213\n"
                                                             "press StrBilden OK\n"))});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // Turnout 2 straight, signal 2 clear, then power for tracks 3, 4 and 2.
        const QStringList route =
            frameLines(twice({"52 01 8A D9"}) + twice({"52 01 8E DD"}) + twice({"52 03 8C DD"}) +
                       twice({"52 03 8E DF"}) + twice({"52 03 8A DB"}));
        QCOMPARE(run.outLines().mid(run.outLines().size() - route.size()), route);
    }

    // One operating session per route kind on a pseudo-terminal: the occupancy loaded, the
    // route from main signal 2 to main signal 6 set, then ended. A train route is released by
    // the ticks once its 90 seconds are over; a shunting route outlasts them and is released
    // from its window. Either way the express train moves from section 2 to section 4, and the
    // wire carries exactly the frames printed.
    void routeSessions_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("setting");
        QTest::addColumn<QStringList>("beforeRelease");
        // Turnout 2 straight, signal 2 clear (not for a shunting route in DCC), power on for
        // tracks 3, 4 and 2; switching back: signal 2 to stop, power off for the same tracks.
        const QStringList turnout = twice({"52 01 8A D9"});
        const QStringList signalClear = twice({"52 01 8E DD"});
        const QStringList powerOn = twice({"52 03 8C DD", "52 03 8E DF", "52 03 8A DB"});
        QTest::newRow("train route")
            << QStringLiteral(
                   "answer Ja\n"
                   "menu mnuSteuernFahrstraßebilden\n"
                   "click 207\n"
                   "click 213\n"
                   "press StrBilden OK\n"
                   "print registry\n"
                   "print label 206\n"
                   "wait 88\n"
                   "print registry\n"
                   "tick 2\n")
            << frameLines(turnout + signalClear + powerOn)
            << QStringList{"Zugfahrstr 1 | 0 | 207", "überwachtes Gleis Nr. 2; " + kEilzug,
                           "Zugfahrstr 1 | 0 | 207"};
        QTest::newRow("shunting route")
            << QStringLiteral(
                   "answer Ja\n"
                   "menu mnuSteuernRangierwegbilden\n"
                   "click 207\n"
                   "click 213\n"
                   "press StrBilden OK\n"
                   "wait 100\n"
                   "print registry\n"
                   "menu mnuSteuernRangierwegauflösen\n"
                   "click 208\n"
                   "press StrAuflösen OK\n")
            << frameLines(turnout + powerOn) << QStringList{"Rangierweg 3 | 0 | 207"};
    }
    void routeSessions() {
        QFETCH(QString, script);
        QFETCH(QStringList, setting);
        QFETCH(QStringList, beforeRelease);
        PtyPair pty;
        QVERIFY(pty.isValid());
        const QString layout = stationWithTrain(QStringLiteral("sitzung%1.MDB").arg(++m_files));
        const CliRun run =
            runCli({"play", "--device", pty.path(), "--frames", "--fake-clock", layout,
                    scriptFile(script + "print registry\nprint label 206\nprint label 212\n")});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QStringList release =
            frameLines(twice({"52 01 8F DC", "52 03 8D DC", "52 03 8F DE", "52 03 8B DA"}));
        const QStringList expected =
            QStringList{kOpening.first(), kOpening.last()} + frameLines(kPowerOn) + setting +
            beforeRelease + release +
            QStringList{"überwachtes Gleis Nr. 2", "überwachtes Gleis Nr. 4; " + kEilzug};
        QCOMPARE(run.outLines(), expected);

        QByteArray wire;
        for (const QString& line : expected) {
            if (line.startsWith(u">> "))
                wire += QByteArray::fromHex(line.mid(3).toLatin1());
        }
        QCOMPARE(pty.read(wire.size()).toHex(' '), wire.toHex(' '));
        QCOMPARE(pty.read(1, 50), QByteArray());
        QCOMPARE(tableText(layout, tables::Gleisbild).filter(kEilzug).size(), 1);
    }

    // Releases whose train no free monitored track receives, on a pseudo-terminal: a shunting
    // route from main signal 2 onto Gleis 4, where a goods train stands (setting warns and goes
    // on), then a train route that takes the goods train from main signal 6 into the buffer stop
    // behind the plain track 214. Each release switches its route back and says that the train
    // stays where it stood; both trains keep their tracks, in the file and on the diagram.
    void trainsWithoutFreeDestinationStay() {
        PtyPair pty;
        QVERIFY(pty.isValid());
        const QString layout = stationWithTrain(QStringLiteral("ohneziel.MDB"));
        const QString goods = QStringLiteral("Güterzug (G), BR 50, Kesselwagen");
        {
            LayoutDatabase db;
            QVERIFY(db.open(layout));
            for (Row row : tableRows(db, tables::Gleisbild)) {
                if (row.integer(u"xyIndex") == 212)
                    QVERIFY(db.update(row.set(u"ZugBelegung", goods)));
            }
        }
        const QString script = QStringLiteral(
            "answer Ja\n"
            "menu mnuSteuernRangierwegbilden\n"
            "click 207\n"
            "click 213\n"
            "press StrBilden OK\n"
            "menu mnuSteuernRangierwegauflösen\n"
            "click 208\n"
            "press StrAuflösen OK\n"
            "print label 206\n"
            "print label 212\n"
            "menu mnuSteuernFahrstraßebilden\n"
            "click 213\n"
            "click 215\n"
            "press StrBilden OK\n"
            "print registry\n"
            "menu mnuSteuernFahrstraßeauflösen\n"
            "click 213\n"
            "press StrAuflösen OK\n"
            "print registry\n"
            "print label 212\n"
            "print label 214\n");
        const CliRun run = runCli({"play", "--device", pty.path(), "--frames", "--fake-clock",
                                   layout, scriptFile(script)});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QString stays = QStringLiteral(
            "Meldung: Zug %1 steht auf keinem freien überwachten Zielgleis und bleibt in der "
            "Gleisbelegung auf %2.");
        const QString gleis2 = QStringLiteral("überwachtes Gleis Nr. 2");
        const QString gleis4 = QStringLiteral("überwachtes Gleis Nr. 4");
        // The shunting route: turnout 2 straight, power for tracks 3, 4 and 2; back: signal 2 to
        // stop, the same tracks without power. The train route: signal 6 clear and power for
        // track 4, then both back.
        QStringList expected{kOpening.first(), kOpening.last()};
        expected += frameLines(kPowerOn);
        expected << QStringLiteral("Meldung: Achtung, ein Gleis im Fahrweg ist bereits belegt!");
        expected += frameLines(twice({"52 01 8A D9", "52 03 8C DD", "52 03 8E DF", "52 03 8A DB"}));
        expected << stays.arg(kEilzug, gleis2);
        expected += frameLines(twice({"52 01 8F DC", "52 03 8D DC", "52 03 8F DE", "52 03 8B DA"}));
        expected << gleis2 + QStringLiteral("; ") + kEilzug
                 << gleis4 + QStringLiteral("; ") + goods;
        expected += frameLines(twice({"52 02 8E DE", "52 03 8E DF"}));
        expected << QStringLiteral("Zugfahrstr 3 | 0 | 213");
        expected << stays.arg(goods, gleis4);
        expected += frameLines(twice({"52 02 8F DF", "52 03 8F DE"}));
        expected << gleis4 + QStringLiteral("; ") + goods;
        QCOMPARE(run.outLines(), expected);
        // The registry is empty and the plain track before the buffer stop has no label.
        QCOMPARE(run.out.right(2), QStringLiteral("\n\n"));

        QByteArray wire;
        for (const QString& line : std::as_const(expected)) {
            if (line.startsWith(u">> "))
                wire += QByteArray::fromHex(line.mid(3).toLatin1());
        }
        QCOMPARE(pty.read(wire.size()).toHex(' '), wire.toHex(' '));
        QCOMPARE(pty.read(1, 50), QByteArray());
        const QStringList rows = tableText(layout, tables::Gleisbild);
        QCOMPARE(rows.filter(kEilzug).size(), 1);
        QCOMPARE(rows.filter(goods).size(), 1);
    }

    // Driving from a script on a pseudo-terminal: the express train's key opens the throttle,
    // which moves the speed by its slider, a speed button and the arrow key, turns the direction,
    // switches the light and F3, and stops every train; then the menu's stop of all trains stops
    // it again after a new start. A second locomotive stands on the panel (not on the layout),
    // so the throttle's STOP sends its broadcast twice per train.
    void drivingSession() {
        PtyPair pty;
        QVERIFY(pty.isValid());
        const QString layout = stationWithDrivableTrain(QStringLiteral("fahren.MDB"));
        {
            LayoutDatabase db;
            QVERIFY(db.open(layout));
            Row second = LayoutDatabase::newRow(tables::Zugdef);
            second.set(u"ZugNr", QStringLiteral("Zug 2"))
                .set(u"ZugArt", QStringLiteral("Nahgüterzug, V 60, Kesselwagen"))
                .set(u"GleisNr", QStringLiteral(" "))
                .set(u"LokNr", QStringLiteral("Lok 2"))
                .set(u"km_h", 60)
                .set(u"Decod", 30)
                .set(u"Fahrstufe", 28)
                .set(u"Bild", QStringLiteral(" "));
            QVERIFY(db.append(second));
        }
        const QString script = QStringLiteral(
            "answer Ja\n"
            "press Züge Zugicon(1)\n"
            "print Fahrregler Zugnr\n"
            "set Fahrregler Regler 32\n"
            "print Fahrregler Geschwanzeige\n"
            "press Fahrregler kmh60\n"
            "print Fahrregler Geschwanzeige\n"
            "key Fahrregler Up\n"
            "print Fahrregler Regler\n"
            "press Fahrregler Fahrrichtung2\n"
            "press Fahrregler Licht\n"
            "press Fahrregler F1(2)\n"
            "print Fahrregler F1(2)\n"
            "press Fahrregler Stop\n"
            "print Fahrregler Regler\n"
            "print Fahrregler Licht\n"
            "press Fahrregler kmh40\n"
            "menu mnuSteuernHaltallerZüge\n");
        const CliRun run = runCli({"play", "--device", pty.path(), "--frames", "--fake-clock",
                                   layout, scriptFile(script)});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // Locomotive 24 with 28 steps: slider 32 is step 7, 64 and 65 step 14, 42 step 9;
        // direction 2 sets bit 7 of the speed. The light and F3 go in function group 1.
        const QStringList speed32 = twice({"E4 12 00 18 05 EB"});
        const QStringList speed64 = twice({"E4 12 00 18 18 F6"});
        const QStringList backwards65 = twice({"E4 12 00 18 98 76"});
        const QStringList light = twice({"E4 20 00 18 10 CC"});
        const QStringList lightAndF3 = twice({"E4 20 00 18 14 C8"});
        const QStringList standing = twice({"E4 12 00 18 80 6E"});
        const QStringList backwards42 = twice({"E4 12 00 18 86 68"});
        const QStringList stopAll = twice({"80 80"});
        const QString stopped = QStringLiteral("Meldung: Alle Loks wurden ausgeschaltet!");
        const QString stoppedFromMenu = stopped + u' ' + kPanelLine;
        QStringList expected{kOpening.first(), kOpening.last()};
        expected += frameLines(kPowerOn);
        expected << QStringLiteral("Lok 1");
        expected += frameLines(speed32);
        expected << QStringLiteral("30");
        // The slider moves and sends, then the button sends once more.
        expected += frameLines(speed64 + speed64);
        expected << QStringLiteral("60");
        expected += frameLines(speed64);
        expected << QStringLiteral("65");
        expected += frameLines(backwards65 + light + lightAndF3);
        expected << QStringLiteral("an");
        // Nothing answers on the pseudo-terminal: each stop is followed by the warning that the
        // station did not confirm it.
        expected += frameLines(standing + stopAll + stopAll);
        expected << unconfirmed(QStringLiteral("den Halt aller Züge")) << stopped
                 << QStringLiteral("0") << QStringLiteral("aus");
        expected += frameLines(backwards42 + backwards42 + standing + stopAll);
        expected << unconfirmed(QStringLiteral("den Halt aller Züge (Nothalt)")) << stoppedFromMenu;
        QCOMPARE(run.outLines(), expected);

        QByteArray wire;
        for (const QString& line : std::as_const(expected)) {
            if (line.startsWith(u">> "))
                wire += QByteArray::fromHex(line.mid(3).toLatin1());
        }
        QCOMPARE(pty.read(wire.size()).toHex(' '), wire.toHex(' '));
        QCOMPARE(pty.read(1, 50), QByteArray());
    }

    // A Z21 on the loopback: the layout's format "Z", --device the station's address. The
    // program logs on, sets a train route that the ticks release, drives the express train and
    // stops all trains; the station receives what the output shows and is logged off at the end.
    void z21Session() {
        sim::Simulator simulator;
        QThread stationThread;
        auto* endpoint = new sim::UdpEndpoint(simulator);
        endpoint->moveToThread(&stationThread);
        connect(&stationThread, &QThread::finished, endpoint, &QObject::deleteLater);
        stationThread.start();
        const auto onStation = [&](const std::function<void()>& work) {
            QMetaObject::invokeMethod(endpoint, work, Qt::BlockingQueuedConnection);
        };
        quint16 port = 0;
        onStation([&] {
            if (endpoint->listen(0, nullptr, QHostAddress::LocalHost))
                port = endpoint->port();
        });
        QVERIFY(port != 0);
        const QString layout = stationWithDrivableTrain(QStringLiteral("z21.MDB"));
        {
            LayoutDatabase db;
            QVERIFY(db.open(layout));
            Row settings = tableRows(db, tables::seriell).value(0);
            QVERIFY(db.update(settings.set(u"Format", QStringLiteral("Z"))));
        }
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
            "menu mnuSteuernHaltallerZüge\n");
        const CliRun run = runCli({"play", "--device", QStringLiteral("127.0.0.1:%1").arg(port),
                                   "--frames", "--fake-clock", layout, scriptFile(script)});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);

        const auto line = [](const QByteArray& datagram) {
            return QStringLiteral(">> ") + QString::fromLatin1(datagram.toHex(' ').toUpper());
        };
        // Each output is switched on and off again, at the address of its XpressNet frame:
        // turnout 2 straight (52 01 8A: address 5), signal 2 clear (52 01 8E: 7), power for
        // tracks 3, 4 and 2 (52 03 8C, 8E, 8A: 14, 15, 13); switching back the other outputs.
        const auto turnout = [&](int address, int output) {
            return QStringList{line(z21::setTurnout(address, output, true)),
                               line(z21::setTurnout(address, output, false))};
        };
        const QStringList logOn{">> 04 00 10 00", ">> 08 00 50 00 03 01 00 00", ">> 04 00 85 00"};
        const QStringList powerOn{">> 07 00 40 00 21 81 A0"};
        const QStringList route =
            turnout(5, 0) + turnout(7, 0) + turnout(14, 0) + turnout(15, 0) + turnout(13, 0);
        const QStringList release =
            turnout(7, 1) + turnout(14, 1) + turnout(15, 1) + turnout(13, 1);
        // Locomotive 24, 28 steps, slider 32: step 7, the XpressNet speed byte 05.
        const QStringList speed32{">> 0A 00 40 00 E4 12 00 18 05 EB"};
        const QStringList standing{">> 0A 00 40 00 E4 12 00 18 00 EE"};
        const QStringList stopAll{">> 06 00 40 00 80 80"};
        QStringList expected{kOpening.first(), kOpening.last()};
        expected += logOn + powerOn + route + release + speed32 + standing + stopAll;
        expected << QStringLiteral("Meldung: Alle Loks wurden ausgeschaltet! ") + kPanelLine;
        QCOMPARE(run.outLines(), expected);

        const auto logOffs = [&] {
            int count = 0;
            onStation([&] { count = simulator.z21().logOffs(); });
            return count;
        };
        // Closing the program logs off; the datagram may still be on its way.
        QTRY_COMPARE(logOffs(), 1);
        bool stopped = false;
        int signalPosition = -1;
        onStation([&] {
            stopped = simulator.z21().allLocosStopped();
            signalPosition = simulator.z21().turnoutPosition(7);
        });
        QVERIFY(stopped);
        QCOMPARE(signalPosition, 1);
        stationThread.quit();
        stationThread.wait();
    }

    // A phone drives the express train while the script waits: the user's settings switch the
    // phone-throttle server on, a phone (a separate process, as a real one is) connects during
    // `wait 5`, picks the train from the roster, drives at half speed, stops it with the
    // emergency stop of a long press on its stop button and quits. The phone hears the
    // server's lines, the command station receives exactly the frames printed.
    void phoneSession() {
        PtyPair pty;
        QVERIFY(pty.isValid());
        const QString layout = stationWithDrivableTrain(QStringLiteral("handy.MDB"));
        const QString settings = m_dir.filePath(QStringLiteral("handy-einstellungen"));
        QVERIFY(QDir().mkpath(settings + QStringLiteral("/Korvat4W")));
        quint16 port = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            port = probe.serverPort();
        }
        {
            QFile conf(settings + QStringLiteral("/Korvat4W/Korvat4W.conf"));
            QVERIFY(conf.open(QIODevice::WriteOnly));
            conf.write(QStringLiteral("[WiThrottle]\nEnabled=true\nPort=%1\n").arg(port).toUtf8());
        }
        QProcess cli;
        cli.start(QStringLiteral(KORVAT_BIN_DIR "/korvat4w-cli"),
                  {"play", "--device", pty.path(), "--frames", "--settings", settings, layout,
                   scriptFile(QStringLiteral("answer Ja\nwait 5\n"))});
        QVERIFY(cli.waitForStarted());
        // Lines as Engine Driver sends them (SendProcessorWiThrottle.java: sendThrottleName,
        // sendAcquireLoco with the roster name, sendSpeed, the stop button's long press as
        // speed -1, sendDisconnect).
        QProcess phone;
        phone.start(QStringLiteral("python3"),
                    {QStringLiteral(KORVAT_TEST_FIXTURES "/../support/withrottlephone.py"),
                     QString::number(port), "NPixel", "HU1234abcd", "M0+S24<;>ELok 1", "M0A*<;>V63",
                     "M0A*<;>V-1", "Q"});
        QVERIFY2(phone.waitForFinished(180000), "the phone did not finish");
        QVERIFY(cli.waitForFinished(180000));
        QCOMPARE(QString::fromUtf8(phone.readAllStandardError()), QString());
        QCOMPARE(phone.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(cli.readAllStandardError()), QString());
        QCOMPARE(cli.exitCode(), 0);

        const QStringList heard =
            QString::fromUtf8(phone.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // The greeting, the roster with the one train, the layout's lists, the acquire's state
        // (standing, direction 0 = the decoder's reverse, 28 steps), then each speed as the train
        // took it.
        QStringList expectedHeard{
            "VN2.0", "HTKorvat4W", "HtKorvat4W auf " + QSysInfo::machineHostName(),
            "RL1]\\[Lok 1}|{24}|{S", "PPA1",
            // The station's elements and routes, none switched or set yet.
            "PTT]\\[Elemente}|{Element]\\[Stellung 1}|{2]\\[Stellung 2}|{4]\\[unbekannt}|{1]\\["
            "Stellung 3 oder 4}|{8",
            "PTL]\\[KT202}|{Rangiersignal Nr. 1}|{1]\\[KT203}|{Hauptsignal Nr. 1}|{1]\\[KT204}|{"
            "überwachtes Gleis Nr. 1}|{1]\\[KT205}|{Weiche Nr. 1}|{1]\\[KT206}|{überwachtes Gleis "
            "Nr. 2}|{1]\\[KT207}|{Hauptsignal Nr. 2}|{1]\\[KT209}|{Hauptsignal Nr. "
            "4}|{1]\\[KT210}|{"
            "überwachtes Gleis Nr. 3}|{1]\\[KT211}|{Weiche Nr. 2}|{1]\\[KT212}|{überwachtes Gleis "
            "Nr. 4}|{1]\\[KT213}|{Hauptsignal Nr. 6}|{1]\\[KT305}|{überwachtes Gleis Nr. 5}|{1]\\["
            "KT307}|{Hauptsignal Nr. 3}|{1]\\[KT309}|{Hauptsignal Nr. 5}|{1]\\[KT310}|{überwachtes "
            "Gleis Nr. 6}|{1]\\[KT502}|{Abstellgleis Drehscheibe Nr. "
            "1}|{1]\\[KT504}|{Rangiersignal "
            "Drehscheibe Nr. 2}|{1",
            "PRT]\\[Fahrstraßen}|{Fahrstraße]\\[eingestellt}|{2]\\[nicht eingestellt}|{4",
            "PRL]\\[KRZ1}|{Zugfahrstr 1: Hauptsignal Nr. 2 - Hauptsignal Nr. 6}|{4]\\[KRZ2}|{"
            "Zugfahrstr 2: Hauptsignal Nr. 4 - Hauptsignal Nr. 1}|{4]\\[KRZ3}|{Zugfahrstr 3: "
            "Hauptsignal Nr. 6 - Prellbock}|{4]\\[KRZ4}|{Zugfahrstr 4: Hauptsignal Nr. 3 - "
            "Hauptsignal Nr. 6}|{4]\\[KRZ5}|{Zugfahrstr 5: Hauptsignal Nr. 5 - Hauptsignal Nr. "
            "1}|{4]"
            "\\[KRR1}|{Rangierweg 1: Rangiersignal Nr. 1 - Prellbock}|{4]\\[KRR2}|{Rangierweg 2: "
            "Hauptsignal Nr. 1 - Rangiersignal Nr. 1}|{4]\\[KRR3}|{Rangierweg 3: Hauptsignal Nr. 2 "
            "- "
            "Hauptsignal Nr. 6}|{4]\\[KRR4}|{Rangierweg 4: Hauptsignal Nr. 4 - Hauptsignal Nr. "
            "1}|{4]"
            "\\[KRR5}|{Rangierweg 5: Hauptsignal Nr. 6 - Prellbock}|{4]\\[KRR6}|{Rangierweg 6: "
            "Hauptsignal Nr. 3 - Hauptsignal Nr. 6}|{4]\\[KRR7}|{Rangierweg 7: Hauptsignal Nr. 5 - "
            "Hauptsignal Nr. 1}|{4]\\[KRR8}|{Rangierweg 8: Rangiersignal Nr. 2 - Prellbock}|{4",
            "*10", "M0+S24<;>",
            "M0LS24<;>]\\[Licht]\\[F1]\\[F2]\\[F3]\\[F4]\\[F5]\\[F6]\\[F7]\\[F8]\\[F9]\\[F10]"
            "\\[F11]\\[F12"};
        for (int k = 0; k <= 12; ++k) expectedHeard << QStringLiteral("M0AS24<;>F0%1").arg(k);
        expectedHeard << "M0AS24<;>V0"
                      << "M0AS24<;>R0"
                      << "M0AS24<;>s2"
                      << "M0AS24<;>V63"
                      << "M0AS24<;>V0";
        QCOMPARE(heard, expectedHeard);
        const QStringList out =
            QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // Locomotive 24 at step 14 of 28 in reverse, then the decoder's emergency-stop code.
        QStringList expected{kOpening.first(), kOpening.last()};
        expected +=
            frameLines(kPowerOn + twice({"E4 12 00 18 18 F6"}) + twice({"E4 12 00 18 01 EF"}));
        QCOMPARE(out, expected);
        QByteArray wire;
        for (const QString& line : std::as_const(expected)) {
            if (line.startsWith(u">> "))
                wire += QByteArray::fromHex(line.mid(3).toLatin1());
        }
        QCOMPARE(pty.read(wire.size()).toHex(' '), wire.toHex(' '));
        QCOMPARE(pty.read(1, 50), QByteArray());
    }

    // The template window driven by a script: a speed out of range is refused with a message,
    // the corrected locomotive is appended, and "Speichern" leaves it in the file after the
    // locomotives that were there.
    void templateWindow() {
        const QString layout = stationCopy();
        TemplateLists before;
        {
            LayoutDatabase db;
            QVERIFY(db.open(layout));
            QVERIFY(before.load(db, nullptr));
            QVERIFY(!before.Zugart.isEmpty());
        }
        const CliRun run = play(QStringLiteral("menu mnuEditLokdefinitionbearbeiten\n"
                                               "press Lokdaten LokOpt\n"
                                               "set Lokdaten Lokbez BR 218\n"
                                               "set Lokdaten Geschw 1000\n"
                                               "press Lokdaten Anfügen\n"
                                               "set Lokdaten Geschw 120\n"
                                               "press Lokdaten Anfügen\n"
                                               "press Lokdaten Speichern\n"
                                               "press Lokdaten Beenden\n"),
                                layout);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.outLines(), kOpening + QStringList{"Meldung: " + LokdatenForm::kSpeedRefused});

        LayoutDatabase db;
        QVERIFY(db.open(layout));
        TemplateLists after;
        QVERIFY(after.load(db, nullptr));
        QCOMPARE(after.Lok, before.Lok << QStringLiteral("BR 218"));
        QCOMPARE(after.LokGeschw, before.LokGeschw << QStringLiteral("120"));
        QCOMPARE(after.Zugart, before.Zugart);
        QCOMPARE(after.Wagen, before.Wagen);
    }

    // The turntable-track window driven by a script: refused on the station without a
    // turntable; with one, the cells clicked and filed become the layout's turntable tracks.
    void turntableTracks() {
        const QString script = QStringLiteral(
            "menu mnuExtrasOptionenDrehscheibendef\n"
            "click 104\n"
            "press Drehscheibe weiter\n"
            "set Drehscheibe NrEing 3\n"
            "click 206\n"
            "press Drehscheibe weiter\n"
            "press Drehscheibe speichern\n");
        const CliRun refused = play(script);
        QCOMPARE(refused.outLines(),
                 kOpening + QStringList{"Meldung: " + DrehscheibeForm::kNoTurntable});
        QCOMPARE(refused.errLines(), QStringList{"Zeile 3: Fenster Drehscheibe ist nicht offen"});

        const QString layout = stationCopy();
        {
            LayoutDatabase db;
            QVERIFY(db.open(layout));
            Row turntable = LayoutDatabase::newRow(tables::Gleisbild);
            turntable.set(u"xyIndex", 110).set(u"Bildnr", 12).set(u"Art", "Drehscheibe");
            turntable.set(u"ArtNr", 0).set(u"SigBelegung", " ").set(u"ZugBelegung", " ");
            QVERIFY(db.append(turntable));
        }
        const CliRun run = play(script, layout);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.outLines(), kOpening);
        LayoutDatabase db;
        QVERIFY(db.open(layout));
        QList<int> tracks;
        for (const Row& row : tableRows(db, tables::Gleisbild)) {
            if (row.text(u"Art") == DrehscheibeForm::kTrackKind)
                tracks << row.integer(u"xyIndex");
        }
        QCOMPARE(tracks, (QList<int>{104, 206}));
    }

    // Contact release from a script: switched on (the module is not polled while no train
    // route is set, so only the opening's frames go out), then two contacts get their tracks.
    void releaseContacts() {
        PtyPair pty;
        QVERIFY(pty.isValid());
        const QString layout = stationCopy();
        const QString script = QStringLiteral(
            "answer Ja\n"
            "menu mnuExtrasAutoAufl\n"
            "contact 3\n"
            "wait 10\n"
            "tick 3\n"
            "answer Ja\n"
            "menu mnuExtrasOptionenAutodef\n"
            "set DefAutoaufl NrEing 3\n"
            "click 103\n"
            "press DefAutoaufl weiter\n"
            "set DefAutoaufl NrEing 17\n"
            "set DefAutoaufl xyEing 2535\n"
            "press DefAutoaufl weiter\n"
            "press DefAutoaufl speichern\n"
            "press DefAutoaufl abbrechen\n");
        const CliRun run = runCli({"play", "--device", pty.path(), "--frames", "--fake-clock",
                                   layout, scriptFile("answer Ja\n" + script)});
        QCOMPARE(run.errLines(), QStringList{"Zeile 16: Fenster DefAutoaufl ist nicht offen"});
        QCOMPARE(run.status, 2);
        const QStringList questions{kModuleQuestion + "Ja",
                                    "Frage: Wollen Sie die Definition der Kontakte für die "
                                    "Autoauflösung jetzt starten? -> Ja"};
        QCOMPARE(run.outLines(), kOpening + frameLines(kPowerOn) + questions);
        const QByteArray wire = frames(kPowerOn);
        QCOMPARE(pty.read(wire.size()).toHex(' '), wire.toHex(' '));
        QCOMPARE(pty.read(1, 50), QByteArray());
        QStringList rows = tableText(layout, tables::seriell).mid(1);
        QCOMPARE(rows.size(), 17);
        QCOMPARE(rows.at(0), QStringLiteral("1|0|\\N|\\N|\\N|\\N"));
        QCOMPARE(rows.at(2), QStringLiteral("3|103|\\N|\\N|\\N|\\N"));
        QCOMPARE(rows.at(16), QStringLiteral("17|2535|\\N|\\N|\\N|\\N"));
    }

    // The release window opens only while a train stands on the layout, and goes away after
    // OK, also when the clicked element lies on no set route.
    void releaseWindow() {
        const QString script = QStringLiteral(
            "answer Ja\n"
            "menu mnuSteuernFahrstraßeauflösen\n"
            "click 101\n"
            "press StrAuflösen OK\n"
            "print label 104\n"
            "press StrAuflösen OK\n");
        const CliRun refused = play(script);
        QCOMPARE(refused.outLines(),
                 kOpening + QStringList{"Meldung: Bitte erst eine Gleisbelegung laden!"});
        QCOMPARE(refused.errLines(), QStringList{"Zeile 4: Fenster StrAuflösen ist nicht offen"});

        const QString layout = stationCopy();
        {
            LayoutDatabase db;
            QVERIFY(db.open(layout));
            for (Row row : tableRows(db, tables::Gleisbild)) {
                if (row.integer(u"xyIndex") == 104)
                    QVERIFY(db.update(row.set(u"ZugBelegung", "Güterzug 7")));
            }
        }
        const CliRun run = play(script, layout);
        QCOMPARE(run.outLines(), kOpening + QStringList{"überwachtes Gleis Nr. 1; Güterzug 7"});
        QCOMPARE(run.errLines(), QStringList{"Zeile 6: Fenster StrAuflösen ist nicht offen"});
        QCOMPARE(run.status, 2);
    }

    // Both extras driven by a script: the command-line tool has no sound output, so a sound
    // button tells of a file it cannot play; the destinations entered reach GW with "Beenden".
    void extrasByScript() {
        const QString layout = stationCopy();
        const CliRun run = play(QStringLiteral("menu mnuExtrasSound\n"
                                               "press Sound Sound1\n"
                                               "press Sound Ende\n"
                                               "menu mnuExtrasGüterwagenverteilung\n"
                                               "press GWVerteilung Neueingabe\n"
                                               "set GWVerteilung Eingabe Hafen am Kai\n"
                                               "press GWVerteilung Wichtung3\n"
                                               "press GWVerteilung OK\n"
                                               "set GWVerteilung Wagenzahl 3\n"
                                               "press GWVerteilung Berechnen\n"
                                               "press GWVerteilung Drucken\n"
                                               "press GWVerteilung Ende\n"),
                                layout);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QStringList shown{"Meldung: Die gewünschte Sound-Datei ist nicht vorhanden!",
                                "Frage: Drucken -> Abbrechen"};
        QCOMPARE(run.outLines(), kOpening + shown);
        LayoutDatabase db;
        QVERIFY(db.open(layout));
        const QList<Row> rows = tableRows(db, tables::GW);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().text(u"GWZiel"), QStringLiteral("Hafen am Kai"));
        QCOMPARE(rows.first().text(u"GWZahl"), QStringLiteral("wenig"));
    }
};

QTEST_GUILESS_MAIN(TestCliPlay)
#include "test_cli_play.moc"
