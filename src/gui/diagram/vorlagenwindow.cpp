#include "diagram/vorlagenwindow.h"

#include <QPainter>

#include "diagram/diagrameditor.h"
#include "diagram/tilecatalogue.h"
#include "diagram/tilepainter.h"

namespace korvat {

namespace {

// 375-twip images, columns 450 and rows 480 twips apart, at 15 twips per pixel.
constexpr int kColumnPitch = 30;
constexpr int kRowPitch = 32;
constexpr int kMargin = 3;
constexpr int kColumns = 4;
constexpr int kSelectionPlace = 60;  // the place after tile 59: row 14, column 3

QPoint placeOf(int place) {
    return {kMargin + (place - 1) % kColumns * kColumnPitch,
            kMargin + (place - 1) / kColumns * kRowPitch};
}

}  // namespace

PaletteImage::PaletteImage(int image, QWidget* parent) : QAbstractButton(parent), m_image(image) {
    setObjectName(QStringLiteral("Vorlage%1").arg(image));
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

void PaletteImage::setPicture(CellPicture picture, bool framed) {
    m_picture = picture;
    m_framed = framed;
    update();
}

QSize PaletteImage::sizeHint() const {
    return {kTilePixels, kTilePixels};
}

void PaletteImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TileColours& colours = defaultTileColours();
    painter.fillRect(rect(), colours.background);
    painter.drawPixmap(0, 0, tilePixmap(m_picture, kTilePixels, devicePixelRatioF()));
    if (m_image == kBlankTile) {
        // The blank tile would be invisible: a dotted square says "empty cell".
        painter.setPen(QPen(colours.idle, 1, Qt::DotLine));
        painter.drawRect(QRectF(6.5, 6.5, 11, 11));
    }
    if (m_framed) {
        painter.setPen(isDown() ? colours.route : colours.outline);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

VorlagenWindow::VorlagenWindow(DiagramEditor& editor, QWidget* parent)
    : QWidget(parent), m_editor(editor) {
    setObjectName(QStringLiteral("Vorlagen"));
    setWindowTitle(QStringLiteral("Vorlagen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, defaultTileColours().background);
    setPalette(pal);
    m_images.resize(kTileCount + 1);
    for (int n = 0; n <= kTileCount; ++n) {
        auto* image = new PaletteImage(n, this);
        image->move(placeOf(n == 0 ? kSelectionPlace : n));
        if (n > 0) {
            image->setPicture({n, PictureKind::Base}, true);
            image->setToolTip(tile(n).toolTip);
        }
        connect(image, &QAbstractButton::clicked, this,
                [this, n] { m_editor.choosePaletteImage(n); });
        m_images[n] = image;
    }
    connect(&m_editor, &DiagramEditor::selectionChanged, this, &VorlagenWindow::showSelection);
    showSelection();
    resize(sizeHint());
}

PaletteImage* VorlagenWindow::image(int n) const {
    return n >= 0 && n < m_images.size() ? m_images[n] : nullptr;
}

QSize VorlagenWindow::sizeHint() const {
    const QPoint last = placeOf(kSelectionPlace);
    return {placeOf(kColumns).x() + kTilePixels + kMargin, last.y() + kTilePixels + kMargin};
}

void VorlagenWindow::showSelection() {
    PaletteImage* field = m_images[0];
    field->setPicture(m_editor.selectionPicture(), m_editor.selectionFramed());
    field->setToolTip(m_editor.selectionToolTip());
}

}  // namespace korvat
