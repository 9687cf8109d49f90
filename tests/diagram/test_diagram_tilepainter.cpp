#include <QPainter>
#include <QtTest>

#include "diagram/tilecatalogue.h"
#include "diagram/tilepainter.h"

using namespace korvat;

Q_DECLARE_METATYPE(korvat::PictureKind)

namespace {

const QList<PictureKind> kAllKinds = {
    PictureKind::Base,
    PictureKind::BilderPicture,
    PictureKind::BilderDown,
    PictureKind::BilderDisabled,
    PictureKind::Bilder2Picture,
    PictureKind::Bilder2Down,
    PictureKind::Bilder2Disabled,
    PictureKind::DKWPicture,
    PictureKind::DKW2Down,
};

QString kindName(PictureKind kind) {
    static const QStringList names = {
        "Blank",          "Base",        "BilderPicture",   "BilderDown", "BilderDisabled",
        "Bilder2Picture", "Bilder2Down", "Bilder2Disabled", "DKWPicture", "DKW2Down"};
    return names.value(static_cast<int>(kind));
}

bool isEmptyImage(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

// The pixel just inside the middle of an edge, where the track of the neighbour joins.
QPoint edgeMiddlePixel(Edge edge, int size) {
    const int mid = size / 2;
    switch (edge) {
        case Edge::Top:
            return {mid, 0};
        case Edge::Right:
            return {size - 1, mid};
        case Edge::Bottom:
            return {mid, size - 1};
        case Edge::Left:
            break;
    }
    return {0, mid};
}

// Whether any way of the tile's code leaves or enters across that edge.
bool codeTouches(const TileInfo& info, Edge edge) {
    for (int e = 0; e < 4; ++e) {
        const QString pair = info.pair(static_cast<Edge>(e));
        Edge exit;
        if (edgeFromLetter(pair.at(0), &exit) && (e == static_cast<int>(edge) || exit == edge))
            return true;
        if (edgeFromLetter(pair.at(1), &exit) && (e == static_cast<int>(edge) || exit == edge))
            return true;
    }
    return false;
}

// Partly covered pixels along one column or row: anti-aliasing fringes.
int fringePixels(const QImage& image, bool column, int at) {
    int fringe = 0;
    const int length = column ? image.height() : image.width();
    for (int i = 0; i < length; ++i) {
        const int alpha = qAlpha(column ? image.pixel(at, i) : image.pixel(i, at));
        if (alpha != 0 && alpha != 255)
            ++fringe;
    }
    return fringe;
}

int opaquePixels(const QImage& image, bool column, int at) {
    int count = 0;
    const int length = column ? image.height() : image.width();
    for (int i = 0; i < length; ++i)
        if (qAlpha(column ? image.pixel(at, i) : image.pixel(i, at)) == 255)
            ++count;
    return count;
}

}  // namespace

class TestDiagramTilePainter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every image a tile has in the picture sets must look different from its other images.
    void statesOfATileDiffer_data() {
        QTest::addColumn<int>("tile");
        for (int n = 1; n < kBlankTile; ++n) QTest::newRow(qPrintable(tile(n).toolTip)) << n;
    }
    void statesOfATileDiffer() {
        QFETCH(int, tile);
        QList<PictureKind> kinds;
        QList<QImage> images;
        for (const PictureKind kind : kAllKinds) {
            if (!hasPicture(tile, kind))
                continue;
            kinds << kind;
            images << renderTile({tile, kind});
        }
        QVERIFY(kinds.size() >= 3);  // base, Picture and DownPicture at least
        for (int i = 0; i < images.size(); ++i) {
            QVERIFY2(!isEmptyImage(images[i]), qPrintable(kindName(kinds[i])));
            for (int j = i + 1; j < images.size(); ++j)
                QVERIFY2(images[i] != images[j],
                         qPrintable(kindName(kinds[i]) + " == " + kindName(kinds[j])));
        }
    }

    // Tiles that share a connectivity code (bridges and crossing, the element variants, main
    // and shunting signals, the platforms) must still be told apart in the palette.
    void baseImagesAllDiffer() {
        QList<QImage> images;
        for (int n = 1; n < kBlankTile; ++n) images << renderTile({n, PictureKind::Base});
        for (int i = 0; i < images.size(); ++i)
            for (int j = i + 1; j < images.size(); ++j)
                QVERIFY2(images[i] != images[j],
                         qPrintable(QStringLiteral("tiles %1 and %2").arg(i + 1).arg(j + 1)));
    }

    void blankDrawsNothing_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<PictureKind>("kind");
        QTest::newRow("blank tile base") << 59 << PictureKind::Base;
        QTest::newRow("blank tile picture") << 59 << PictureKind::BilderPicture;
        QTest::newRow("blank tile down") << 59 << PictureKind::BilderDown;
        QTest::newRow("blank tile disabled") << 59 << PictureKind::BilderDisabled;
        QTest::newRow("blank picture of a turnout") << 17 << PictureKind::Blank;
        QTest::newRow("no such tile") << 60 << PictureKind::Base;
        QTest::newRow("tile 0") << 0 << PictureKind::BilderPicture;
    }
    void blankDrawsNothing() {
        QFETCH(int, tile);
        QFETCH(PictureKind, kind);
        QVERIFY(isEmptyImage(renderTile({tile, kind})));
    }

    // The track meets the edge exactly where the code says a way crosses it, so neighbouring
    // tiles join into one line, in every state.
    void tracksJoinAtTheEdgesOfTheCode_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<PictureKind>("kind");
        for (int n = 1; n < kBlankTile; ++n) {
            if (n == 12 || n >= 53)
                continue;  // turntable and platforms have no way
            for (const PictureKind kind :
                 {PictureKind::Base, PictureKind::BilderPicture, PictureKind::BilderDown})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(n).arg(kindName(kind))))
                    << n << kind;
        }
    }
    void tracksJoinAtTheEdgesOfTheCode() {
        QFETCH(int, tile);
        QFETCH(PictureKind, kind);
        const QImage image = renderTile({tile, kind});
        const TileInfo& info = korvat::tile(tile);
        for (int e = 0; e < 4; ++e) {
            const Edge edge = static_cast<Edge>(e);
            const QPoint p = edgeMiddlePixel(edge, kTilePixels);
            const bool drawn = qAlpha(image.pixel(p)) == 255;
            // A buffer stop ends inside the tile: only the edge its train enters by has track.
            const bool expected =
                info.word == u"Prell" ? info.pair(edge).at(1) == u'e' : codeTouches(info, edge);
            QVERIFY2(drawn == expected, qPrintable(QStringLiteral("edge %1").arg(e)));
        }
    }

    // Vectors at the screen's scale: a straight track covers whole pixels at 1x and 2x alike, and
    // is twice as many pixels wide at 2x instead of being blown up.
    void crispAtAnyScale_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<PictureKind>("kind");
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("straight 1 idle") << 5 << PictureKind::Base << true;
        QTest::newRow("straight 1 route") << 5 << PictureKind::BilderPicture << true;
        QTest::newRow("straight 2 route") << 6 << PictureKind::BilderPicture << false;
        QTest::newRow("straight 2 occupied") << 6 << PictureKind::BilderDown << false;
        QTest::newRow("turnout straight") << 17 << PictureKind::BilderPicture << true;
    }
    void crispAtAnyScale() {
        QFETCH(int, tile);
        QFETCH(PictureKind, kind);
        QFETCH(bool, horizontal);
        const QImage one = renderTile({tile, kind}, kTilePixels, 1.0);
        const QImage two = renderTile({tile, kind}, kTilePixels, 2.0);
        QCOMPARE(one.size(), QSize(25, 25));
        QCOMPARE(two.size(), QSize(50, 50));
        QCOMPARE(two.devicePixelRatio(), 2.0);
        // Cross the track near the tile's edge, away from symbols and the diverging way.
        const int at1 = tile == 17 ? 23 : 2;
        const int at2 = tile == 17 ? 47 : 4;
        const int width1 = opaquePixels(one, horizontal, at1);
        const int width2 = opaquePixels(two, horizontal, at2);
        QVERIFY(width1 >= 3);
        QCOMPARE(width2, 2 * width1);
        QCOMPARE(fringePixels(one, horizontal, at1), 0);
        QCOMPARE(fringePixels(two, horizontal, at2), 0);
    }

    void paintsIntoAnyRectangle() {
        // The same painter draws onto a printer page: the tile follows the rectangle given.
        QImage page(200, 100, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::transparent);
        QPainter painter(&page);
        paintTile(painter, QRectF(100, 0, 100, 100), {6, PictureKind::BilderPicture});
        painter.end();
        QCOMPARE(qAlpha(page.pixel(50, 50)), 0);
        QCOMPARE(page.pixelColor(150, 50), defaultTileColours().route);
        QCOMPARE(page.pixelColor(150, 2), defaultTileColours().route);
    }
};

QTEST_GUILESS_MAIN(TestDiagramTilePainter)
#include "test_diagram_tilepainter.moc"
