// Makes the read-only data of an installation: the layout templates neu.MDB and neux.MDB and the
// default locomotive picture KORVAT0.bmp, into the folder given as the only argument.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "layoutfile/templatebuilder.h"

namespace {

// A side view of a small tank locomotive, drawn from shapes so no font is needed at build time.
QImage locomotivePicture() {
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(20, 20, 70, 22);  // boiler and tanks
    p.drawRect(70, 8, 28, 34);   // cab
    p.drawRect(28, 10, 8, 10);   // chimney
    p.setBrush(QColor(180, 30, 30));
    p.drawRect(12, 42, 96, 6);  // frame
    p.setBrush(QColor(90, 90, 90));
    for (int x : {30, 55, 80}) p.drawEllipse(QPoint(x, 50), 7, 7);  // wheels
    p.setBrush(Qt::white);
    p.drawRect(76, 13, 14, 10);  // cab window
    return image;
}

bool writeTemplate(const QString& path) {
    QFile::remove(path);
    korvat::RuntimeError error;
    if (!korvat::buildLayoutTemplate(path, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error.message()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvat4w-mkdata DIRECTORY\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    bool ok = writeTemplate(dir + QStringLiteral("/neu.MDB"));
    ok = writeTemplate(dir + QStringLiteral("/neux.MDB")) && ok;
    ok = locomotivePicture().save(dir + QStringLiteral("/KORVAT0.bmp"), "BMP") && ok;
    return ok ? 0 : 1;
}
