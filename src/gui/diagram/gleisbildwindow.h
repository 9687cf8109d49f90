#pragma once

#include <QRect>
#include <QWidget>

class QScrollBar;

namespace korvat {

class Grid;

// The diagram window "Gleisbild": the 25 x 35 cells of the grid, each showing its picture, its
// label as tool tip. One painted widget instead of 875 buttons keeps start-up and redraws fast;
// cells are found by index through cellRect() and the core Grid. The window only reports what
// the mouse does; the click dispatcher decides what a click means. Made smaller than the grid, it
// shows scroll bars; cellRect() and cellAt() then count from the scrolled-to corner.
class GleisbildWindow : public QWidget {
    Q_OBJECT
public:
    explicit GleisbildWindow(Grid& grid, QWidget* parent = nullptr);

    Grid& grid() const { return m_grid; }
    static QRect cellRect(int index);
    static int cellAt(const QPoint& pos);
    // The label of the cell under pos, shown as its tool tip; empty off the grid.
    QString toolTipAt(const QPoint& pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The top left grid pixel in view; (0, 0) while the whole grid fits.
    QPoint scrollOffset() const;

Q_SIGNALS:
    // A left press: first strokeStarted, then cellClicked for the pressed cell.
    void strokeStarted();
    void cellClicked(int index);
    // The mouse, still pressed, entered another cell.
    void cellDragEntered(int index);
    void strokeEnded();
    void cellRightClicked(int index);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutScrollBars();
    // The part of the window that shows the grid, without the scroll bars.
    QRect gridView() const;

    Grid& m_grid;
    QScrollBar* m_horizontal = nullptr;
    QScrollBar* m_vertical = nullptr;
    int m_dragCell = 0;  // the cell the pressed mouse is over, 0 while not pressed
};

}  // namespace korvat
