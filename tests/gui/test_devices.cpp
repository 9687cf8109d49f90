// The Qt printer and sound behind the printer and sound seams.
#include <QPageLayout>
#include <QPrinter>
#include <QtTest>

#include "base/pageprinter.h"
#include "devices/qtsound.h"
#include "support/pdfwords.h"

using namespace korvat;
using korvat::test::PdfWords;

// m_dir is a temporary directory for the PDFs and files the tests write; it goes away with the
// test object.
class TestDevices : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // Each row gives an orientation, the page the text lands on and its position in twips; for
    // page 2 a first page gets its own text before newPage.
    void printerPutsTextAtItsTwipPosition_data() {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("page");  // 1 or 2: the text goes after newPage()
        QTest::addColumn<QPointF>("twips");
        QTest::newRow("portrait, first page") << false << 1 << QPointF(1440, 2880);
        QTest::newRow("landscape, second page") << true << 2 << QPointF(4600, 400);
    }
    void printerPutsTextAtItsTwipPosition() {
        QFETCH(bool, landscape);
        QFETCH(int, page);
        QFETCH(QPointF, twips);
        // The data tag names the file, so each row writes its own PDF.
        const QString path = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        QPrinter device(QPrinter::HighResolution);
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(path);
        device.setPageSize(QPageSize(QPageSize::A4));
        PagePrinter printer(device);
        printer.setOrientation(landscape ? PageOrientation::Landscape : PageOrientation::Portrait);
        const QSizeF size = printer.pageSize();
        // pageSize follows the orientation set just before.
        QVERIFY(landscape ? size.width() > size.height() : size.width() < size.height());
        printer.setPenWidth(3);
        printer.drawLine(100, 100, 5000, 100);
        if (page == 2) {
            printer.drawText(100, 100, QStringLiteral("Seite1"));
            printer.newPage();
        }
        printer.drawText(twips.x(), twips.y(), QStringLiteral("Weiche"));
        QVERIFY(printer.end());
        QVERIFY(QFileInfo(path).size() > 0);

        // Only the checks below need pdftotext; writing the PDF above runs without it.
        if (!PdfWords::available())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const PdfWords pdf = PdfWords::read(path);
        QCOMPARE(pdf.pages.size(), page);
        QCOMPARE(pdf.isLandscape(page), landscape);
        const QRectF paint = device.pageLayout().paintRect(QPageLayout::Point);
        const PdfWords::Word* found = pdf.find(QStringLiteral("Weiche"), page);
        QVERIFY(found);
        // Twenty twips make one point.
        const QPointF expected = paint.topLeft() + twips / 20.0;
        QVERIFY2(qAbs(found->topLeft.x() - expected.x()) < 2.0 &&
                     qAbs(found->topLeft.y() - expected.y()) < 3.0,
                 qPrintable(QStringLiteral("at %1,%2, expected %3,%4")
                                .arg(found->topLeft.x())
                                .arg(found->topLeft.y())
                                .arg(expected.x())
                                .arg(expected.y())));
    }

    // The wiring list follows its landscape map on portrait pages: the orientation chosen after
    // newPage() is the new page's.
    void orientationTurnsWithTheNextPage() {
        const QString path = m_dir.filePath(QStringLiteral("turn.pdf"));
        QPrinter device(QPrinter::HighResolution);
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(path);
        device.setPageSize(QPageSize(QPageSize::A4));
        PagePrinter printer(device);
        printer.setOrientation(PageOrientation::Landscape);
        // 11100 twips are 555 points, which fit within the landscape page.
        printer.drawText(300, 11100, QStringLiteral("Karte"));
        printer.newPage();
        printer.setOrientation(PageOrientation::Portrait);
        // 15500 twips are 775 points, below the bottom of a landscape A4 page.
        printer.drawText(300, 15500, QStringLiteral("Liste"));
        QVERIFY(printer.end());

        if (!PdfWords::available())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const PdfWords pdf = PdfWords::read(path);
        QCOMPARE(pdf.pages.size(), 2);
        QVERIFY(pdf.isLandscape(1));
        QVERIFY(!pdf.isLandscape(2));
        QVERIFY(pdf.find(QStringLiteral("Karte"), 1));
        // Below the height of a landscape page: it would be cut off there.
        const PdfWords::Word* list = pdf.find(QStringLiteral("Liste"), 2);
        QVERIFY(list);
        QVERIFY(list->topLeft.y() > pdf.pages[0].height());
    }

    // Rows for each way open or play must fail: a missing file, a folder, nothing opened, a RIFF
    // file that is not WAVE, and a zero-byte file.
    void soundReportsWhatCannotBePlayed_data() {
        QTest::addColumn<QString>("path");  // empty: play without opening
        QTest::addColumn<bool>("write");    // path is made a file holding `content`
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing file")
            << m_dir.filePath(QStringLiteral("Dampflok.wav")) << false << QByteArray();
        QTest::newRow("a folder") << m_dir.path() << false << QByteArray();
        QTest::newRow("nothing opened") << QString() << false << QByteArray();
        QTest::newRow("no wave inside") << m_dir.filePath(QStringLiteral("Pfiff.wav")) << true
                                        << QByteArray("RIFF\x10\0\0\0AVI LIST", 16);
        QTest::newRow("empty wave file")
            << m_dir.filePath(QStringLiteral("Schranke.wav")) << true << QByteArray();
    }
    void soundReportsWhatCannotBePlayed() {
        QFETCH(QString, path);
        QFETCH(bool, write);
        QFETCH(QByteArray, content);
        if (write) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(qsizetype(file.write(content)), content.size());
        }
        QtSound sound;
        QString error;
        // With an empty path open is skipped, so play runs on a sound that never opened.
        if (!path.isEmpty()) {
            QVERIFY(!sound.open(path, &error));
            // The open error must name the path it failed on.
            QVERIFY2(error.contains(path), qPrintable(error));
            QVERIFY(!sound.isOpen());
        }
        error.clear();
        // play fails with a message in every row, also after a failed open.
        QVERIFY(!sound.play(&error));
        QVERIFY(!error.isEmpty());
        // stop and close after any failure must leave the sound closed.
        sound.stop();
        sound.close();
        QVERIFY(!sound.isOpen());
    }

    // An installed sound plays in the background and stops at once; a machine without sound
    // output says so instead.
    void soundPlaysAnInstalledFile() {
        // The installed data directory comes from the environment; the file must exist there.
        const QString path = qEnvironmentVariable("KORVAT4W_DATA_DIR") + "/Pfiff.wav";
        QVERIFY(QFileInfo::exists(path));
        QtSound sound;
        QString error;
        // A failed open is accepted only as missing sound output, with that exact message, and
        // play then fails as well.
        if (!sound.open(path, &error)) {
            QCOMPARE(error, QStringLiteral("Es ist keine Tonausgabe vorhanden."));
            QVERIFY(!sound.play(&error));
            return;
        }
        QVERIFY(sound.isOpen());
        QVERIFY2(sound.play(&error), qPrintable(error));
        sound.stop();
        sound.close();
        QVERIFY(!sound.isOpen());
        // A second stop and close on a closed sound are expected to be accepted.
        sound.stop();
        sound.close();
    }
};

QTEST_MAIN(TestDevices)
#include "test_devices.moc"
