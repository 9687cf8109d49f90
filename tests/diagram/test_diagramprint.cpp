// The diagram print: the grid as the window draws it, on one landscape page.
#include <QProcess>
#include <QtTest>

#include "base/pageprinter.h"
#include "diagram/diagramprint.h"
#include "diagram/grid.h"
#include "diagram/gridgeometry.h"
#include "support/pdfwords.h"
#include "support/recordingprinter.h"

using namespace korvat;
using namespace korvat::test;

namespace {

constexpr int kStraight = 5;
constexpr int kRouteCell = 1210;
constexpr int kIdleCell = 1220;

bool isRouteGreen(QColor c) {
    const QColor route = defaultTileColours().route;
    return qAbs(c.red() - route.red()) < 40 && qAbs(c.green() - route.green()) < 40 &&
           qAbs(c.blue() - route.blue()) < 40;
}

// Pixels of the route colour inside area of image.
int greenPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += isRouteGreen(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// A straight track set into a route, and an idle one further right.
void placeTracks(Grid& grid) {
    for (const int cell : {kRouteCell, kIdleCell}) {
        grid.setTag(cell, kStraight);
        grid.setLabel(cell, QStringLiteral("überwachtes Gleis Nr. 1"));
    }
    grid.setPicture(kRouteCell, {kStraight, PictureKind::BilderPicture});
    grid.setPicture(kIdleCell, {kStraight, PictureKind::Base});
}

// Where a cell lands on a page of that size when the grid is fitted in, in page units.
QRectF cellOnPage(int cell, QSizeF page) {
    const QSize grid = gridPixelSize();
    const double scale = qMin(page.width() / grid.width(), page.height() / grid.height());
    const QRect rect = cellRect(cell);
    return {rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale};
}

}  // namespace

class TestDiagramPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void printsTheGridFittedOnALandscapePage() {
        Grid grid;
        placeTracks(grid);
        RecordingPrinter printer;
        printDiagram(printer, grid);
        QCOMPARE(printer.pages(), 1);
        QCOMPARE(printer.orientations.first(), PageOrientation::Landscape);
        const QImage page = printer.picture();
        const QSizeF twips = printer.pageSize();
        const auto onImage = [&](int cell) {
            const QRectF r = cellOnPage(cell, twips);
            return QRectF(r.topLeft() / RecordingPrinter::pixelTwips,
                          r.size() / RecordingPrinter::pixelTwips)
                .toAlignedRect();
        };
        QVERIFY(greenPixels(page, onImage(kRouteCell)) > 10);
        QCOMPARE(greenPixels(page, onImage(kIdleCell)), 0);
        // The whole grid fits: the last column reaches the page's right edge, the rows stay
        // on the page, and the cells keep their shape.
        const QRectF last = cellOnPage(2535, twips);
        QVERIFY(qAbs(last.right() - twips.width()) < 30 ||
                qAbs(last.bottom() - twips.height()) < 30);
        QVERIFY(last.right() <= twips.width() + 1 && last.bottom() <= twips.height() + 1);
    }

    // Paper shows the tracks only: no screen background and no corner marks of the editor.
    void paperKeepsItsOwnColour() {
        Grid grid;
        RecordingPrinter empty;
        printDiagram(empty, grid);
        const QImage blank = empty.picture();
        int marked = 0;
        for (int y = 0; y < blank.height(); ++y)
            for (int x = 0; x < blank.width(); ++x)
                marked += blank.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        QCOMPARE(marked, 0);

        placeTracks(grid);
        RecordingPrinter printed;
        printDiagram(printed, grid);
        QVERIFY(greenPixels(printed.picture(), QRect(QPoint(0, 0), blank.size())) > 10);
    }

    void pdfShowsTheRouteInItsColour() {
        if (!PdfWords::available() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QSKIP("poppler-utils are not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("gleisbild.pdf"));
        Grid grid;
        placeTracks(grid);
        QVERIFY(printToPdf(path, [&grid](Printer& printer) { printDiagram(printer, grid); }));
        const PdfWords pdf = PdfWords::read(path);
        QCOMPARE(pdf.pages.size(), 1);
        QVERIFY(pdf.isLandscape(1));
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                      QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("seite"))});
        QVERIFY(raster.waitForFinished(30000));
        const QImage image(dir.filePath(QStringLiteral("seite.png")));
        QVERIFY(!image.isNull());
        // At 72 dpi one pixel is one point, twenty twips.
        const QPointF origin = PdfWords::printableOrigin();
        const QSizeF page = (pdf.pages.first() - QSizeF(2 * origin.x(), 2 * origin.y())) * 20.0;
        const auto onImage = [&](int cell) {
            const QRectF r = cellOnPage(cell, page);
            return QRectF(origin + r.topLeft() / 20.0, r.size() / 20.0).toAlignedRect();
        };
        QVERIFY(greenPixels(image, onImage(kRouteCell)) > 5);
        QCOMPARE(greenPixels(image, onImage(kIdleCell)), 0);
    }
};

QTEST_MAIN(TestDiagramPrint)
#include "test_diagramprint.moc"
