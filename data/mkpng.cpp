// Renders an SVG drawing into a PNG picture of the given size: the program icon in the sizes of
// the desktop's icon theme and the locomotive pictures of the demo railway are drawn once, as
// SVG, and shipped as PNG so that every desktop and every picture box can show them.
//
//   korvat4w-mkpng DRAWING.svg PICTURE.png WIDTH HEIGHT
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    // Shapes only, no text: no window system and no fonts are needed.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int width = args.value(3).toInt();
    const int height = args.value(4).toInt();
    if (args.size() != 5 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "Aufruf: korvat4w-mkpng ZEICHNUNG.svg BILD.png BREITE HÖHE\n");
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: kein lesbares SVG-Bild\n", qPrintable(args.at(1)));
        return 1;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    QDir().mkpath(QFileInfo(args.at(2)).path());
    if (!image.save(args.at(2))) {
        std::fprintf(stderr, "%s: nicht schreibbar\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
