// korvat4w-cli print: a print of a stored layout as a PDF file, and the printer of a play
// script that writes one.
#include <QtTest>

#include "cli/clirun.h"
#include "layoutfile/schema.h"
#include "support/brokentable.h"
#include "support/pdfwords.h"
#include "support/savedstation.h"

using namespace korvat;
using namespace korvat::test;

class TestCliPrint : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_station;

    QString writeFile(const QString& name, const QByteArray& content) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write(content);
        return path;
    }

private Q_SLOTS:
    void initTestCase() { m_station = savedStation(m_dir.filePath(QStringLiteral("bahnhof.MDB"))); }

    void writesTheWiringPrint() {
        const QString pdfPath = m_dir.filePath(QStringLiteral("inout.pdf"));
        const CliRun run = runCli({"print", m_station, "inout", pdfPath});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, pdfPath + '\n');
        QCOMPARE(run.status, 0);
        if (!PdfWords::available())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const PdfWords pdf = PdfWords::read(pdfPath);
        QCOMPARE(pdf.pages.size(), 2);
        QVERIFY(pdf.isLandscape(1));
        QVERIFY(pdf.find(QStringLiteral("W1"), 1));
        const QString footer = QFileInfo(m_station).absoluteFilePath() + ", " +
                               QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(pdf.lineAt(1, 11100), footer);
        QCOMPARE(pdf.lineAt(2, 15500), footer + ", Seite 1");
    }

    void refusesWhatItCannotPrint_data() {
        QTest::addColumn<QStringList>("arguments");  // the PDF path follows
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown print")
            << QStringList{"bahnhof.MDB", "fahrplan"} << "Unbekannter Ausdruck: fahrplan";
        QTest::newRow("not a layout")
            << QStringList{"notiz.txt", "zuege"} << "ist keine Anlagendatei von Korvat4W";
        QTest::newRow("no such file") << QStringList{"fehlt.MDB", "loks"} << "wurde nicht gefunden";
        QTest::newRow("what is missing")
            << QStringList{"bahnhof.MDB"} << "Aufruf: korvat4w-cli print";
    }
    void refusesWhatItCannotPrint() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        writeFile(QStringLiteral("notiz.txt"), "keine Anlage\n");
        arguments[0] = m_dir.filePath(arguments[0]);
        const QString pdfPath = m_dir.filePath(QStringLiteral("nichts.pdf"));
        const CliRun run = runCli(QStringList{"print"} << arguments << pdfPath);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QVERIFY(!QFile::exists(pdfPath));
    }

    // A list without the rows that could not be read is no print of the layout: no PDF, the
    // runtime error on stderr, exit 1.
    void refusesATableItCannotRead_data() {
        QTest::addColumn<QString>("print");
        QTest::addColumn<QString>("table");
        QTest::newRow("wiring") << "inout" << tables::IN_OUT;
        QTest::newRow("standard occupancy") << "standardbelegung" << tables::Zugdef;
        QTest::newRow("trains") << "zuege" << tables::Zugdef;
        QTest::newRow("locomotives") << "loks" << tables::Zugdef;
    }
    void refusesATableItCannotRead() {
        QFETCH(QString, print);
        QFETCH(QString, table);
        const QString path = m_dir.filePath(QStringLiteral("unlesbar.MDB"));
        QFile::remove(path);
        QVERIFY(QFile::copy(m_station, path));
        breakTable(path, table);
        const QString pdfPath = m_dir.filePath(QStringLiteral("unlesbar.pdf"));
        const CliRun run = runCli({"print", path, print, pdfPath});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QStringLiteral("(Nr. 3049)")), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QVERIFY(!QFile::exists(pdfPath));
    }

    // A PDF file name answers the printer dialog with a printer that writes it; OK prints
    // nowhere, as before. (The answers before the first action belong to the opening.)
    void playWritesAnAcceptedPrint_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("written");
        QTest::newRow("PDF file") << "liste.pdf"
                                  << "liste.pdf" << true;
        QTest::newRow("OK") << "OK"
                            << "OK" << false;
        QTest::newRow("no answer") << ""
                                   << "Abbrechen" << false;
    }
    void playWritesAnAcceptedPrint() {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        QFETCH(bool, written);
        const QString pdfPath = m_dir.filePath(QStringLiteral("liste.pdf"));
        QFile::remove(pdfPath);
        const QString answerLine =
            answer.isEmpty()
                ? QString()
                : QStringLiteral("answer ") + (answer.endsWith(".pdf") ? pdfPath : answer) + '\n';
        const QString script = writeFile(
            QStringLiteral("drucken.txt"),
            ("answer Ja\nprint label 103\n" + answerLine + "menu mnuFilePrintZüge\n").toUtf8());
        const CliRun run = runCli({"play", "--device", "sim", "--fake-clock", m_station, script});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QString expected = "Frage: Drucken -> " + (written ? pdfPath : shown);
        QVERIFY2(run.outLines().last() == expected, qPrintable(run.out));
        QCOMPARE(QFile::exists(pdfPath), written);
        if (written && PdfWords::available())
            QCOMPARE(PdfWords::read(pdfPath).lineAt(1, 400),
                     QStringLiteral("Zug Nr. Zugbezeichnung"));
    }
};

QTEST_MAIN(TestCliPrint)
#include "test_cli_print.moc"
