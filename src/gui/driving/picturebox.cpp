#include "driving/picturebox.h"

#include <QPainter>
#include <QPixmapCache>

namespace korvat {

PictureBox::PictureBox(const QString& name, QSize size, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setFixedSize(size);
}

void PictureBox::paintEvent(QPaintEvent*) {
    const QString file = property("tag").toString().trimmed();
    if (file.isEmpty())
        return;
    QPixmap picture;
    if (!QPixmapCache::find(file, &picture)) {
        if (!picture.load(file))
            return;
        QPixmapCache::insert(file, picture);
    }
    QPainter painter(this);
    const QPixmap scaled = picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}

}  // namespace korvat
