#include "diagram/gleisbildwindow.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include "diagram/grid.h"
#include "diagram/gridgeometry.h"
#include "diagram/gridpainter.h"
#include "diagram/tilepainter.h"

namespace korvat {

GleisbildWindow::GleisbildWindow(Grid& grid, QWidget* parent) : QWidget(parent), m_grid(grid) {
    setObjectName(QStringLiteral("Gleisbild"));
    setWindowTitle(QStringLiteral("Gleisbild - Editor"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    resize(sizeHint());
    connect(&m_grid, &Grid::cellChanged, this, [this](int index) { update(cellRect(index)); });
    connect(&m_grid, &Grid::reset, this, qOverload<>(&QWidget::update));
}

QRect GleisbildWindow::cellRect(int index) {
    return korvat::cellRect(index);
}

int GleisbildWindow::cellAt(const QPoint& pos) {
    return korvat::cellAt(pos);
}

QSize GleisbildWindow::sizeHint() const {
    return gridPixelSize();
}

QString GleisbildWindow::toolTipAt(const QPoint& pos) const {
    const int index = cellAt(pos);
    return index ? m_grid.cell(index).label : QString();
}

bool GleisbildWindow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString label = toolTipAt(help->pos());
        if (label.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), label, this, cellRect(cellAt(help->pos())));
        return true;
    }
    return QWidget::event(event);
}

void GleisbildWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    const TileColours& colours = defaultTileColours();
    painter.fillRect(dirty, colours.background);
    paintGridMarks(painter, dirty, colours);
    const qreal dpr = devicePixelRatioF();
    m_grid.forEachRowMajor([&](int index, const Cell& cell) {
        if (cell.picture.kind == PictureKind::Blank)
            return;
        const QRect rect = cellRect(index);
        if (rect.intersects(dirty))
            painter.drawPixmap(rect.topLeft(), tilePixmap(cell.picture, kTilePixels, dpr));
    });
}

void GleisbildWindow::mousePressEvent(QMouseEvent* event) {
    const int index = cellAt(event->position().toPoint());
    if (index == 0)
        return;
    if (event->button() == Qt::LeftButton) {
        m_dragCell = index;
        Q_EMIT strokeStarted();
        Q_EMIT cellClicked(index);
    } else if (event->button() == Qt::RightButton) {
        Q_EMIT cellRightClicked(index);
    }
}

void GleisbildWindow::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragCell == 0 || !(event->buttons() & Qt::LeftButton))
        return;
    const int index = cellAt(event->position().toPoint());
    if (index == 0 || index == m_dragCell)
        return;
    // A quick drag skips cells between two mouse events; walk the cells in between so the
    // painted run has no gaps.
    const int fromRow = m_dragCell / 100, fromColumn = m_dragCell % 100;
    const int toRow = index / 100, toColumn = index % 100;
    const int steps = qMax(qAbs(toRow - fromRow), qAbs(toColumn - fromColumn));
    for (int step = 1; step <= steps; ++step) {
        const int row = fromRow + qRound(double(toRow - fromRow) * step / steps);
        const int column = fromColumn + qRound(double(toColumn - fromColumn) * step / steps);
        const int cell = cellIndex(row, column);
        if (cell == m_dragCell)
            continue;
        m_dragCell = cell;
        Q_EMIT cellDragEntered(cell);
    }
}

void GleisbildWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_dragCell == 0)
        return;
    m_dragCell = 0;
    Q_EMIT strokeEnded();
}

}  // namespace korvat
