#include "diagram/gleisbildwindow.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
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
    m_horizontal = new QScrollBar(Qt::Horizontal, this);
    m_horizontal->setObjectName(QStringLiteral("GleisbildHScroll"));
    m_vertical = new QScrollBar(Qt::Vertical, this);
    m_vertical->setObjectName(QStringLiteral("GleisbildVScroll"));
    for (QScrollBar* bar : {m_horizontal, m_vertical}) {
        bar->setSingleStep(kCellPitch);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    }
    resize(sizeHint());
    connect(&m_grid, &Grid::cellChanged, this,
            [this](int index) { update(cellRect(index).translated(-scrollOffset())); });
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

// Small enough for a small screen: the scroll bars show the rest.
QSize GleisbildWindow::minimumSizeHint() const {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return {4 * kCellPitch + bar, 4 * kCellPitch + bar};
}

QPoint GleisbildWindow::scrollOffset() const {
    return {m_horizontal->isHidden() ? 0 : m_horizontal->value(),
            m_vertical->isHidden() ? 0 : m_vertical->value()};
}

QRect GleisbildWindow::gridView() const {
    QRect view = rect();
    if (!m_vertical->isHidden())
        view.setWidth(view.width() - m_vertical->width());
    if (!m_horizontal->isHidden())
        view.setHeight(view.height() - m_horizontal->height());
    return view;
}

void GleisbildWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutScrollBars();
}

void GleisbildWindow::layoutScrollBars() {
    const QSize grid = gridPixelSize();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    bool horizontal = false, vertical = false;
    // One bar takes room from the other direction, so decide twice.
    for (int pass = 0; pass < 2; ++pass) {
        horizontal = width() - (vertical ? extent : 0) < grid.width();
        vertical = height() - (horizontal ? extent : 0) < grid.height();
    }
    const int viewWidth = width() - (vertical ? extent : 0);
    const int viewHeight = height() - (horizontal ? extent : 0);
    m_horizontal->setGeometry(0, height() - extent, viewWidth, extent);
    m_horizontal->setRange(0, qMax(0, grid.width() - viewWidth));
    m_horizontal->setPageStep(viewWidth);
    m_horizontal->setVisible(horizontal);
    m_vertical->setGeometry(width() - extent, 0, extent, viewHeight);
    m_vertical->setRange(0, qMax(0, grid.height() - viewHeight));
    m_vertical->setPageStep(viewHeight);
    m_vertical->setVisible(vertical);
    update();
}

QString GleisbildWindow::toolTipAt(const QPoint& pos) const {
    if (!gridView().contains(pos))
        return {};
    const int index = cellAt(pos + scrollOffset());
    return index ? m_grid.cell(index).label : QString();
}

bool GleisbildWindow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString label = toolTipAt(help->pos());
        if (label.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(
                help->globalPos(), label, this,
                cellRect(cellAt(help->pos() + scrollOffset())).translated(-scrollOffset()));
        return true;
    }
    return QWidget::event(event);
}

void GleisbildWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Where both scroll bars meet, neither covers the corner.
    if (!m_horizontal->isHidden() && !m_vertical->isHidden())
        painter.fillRect(
            QRect(m_vertical->x(), m_horizontal->y(), m_vertical->width(), m_horizontal->height()),
            palette().window());
    const QPoint offset = scrollOffset();
    painter.setClipRect(gridView());
    painter.translate(-offset);
    const QRect dirty = event->rect().translated(offset);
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
    const QPoint pos = event->position().toPoint();
    if (!gridView().contains(pos))
        return;
    const int index = cellAt(pos + scrollOffset());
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
    const int index = cellAt(event->position().toPoint() + scrollOffset());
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
