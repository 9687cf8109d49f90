#include "diagram/diagrameditor.h"

#include <QList>
#include <QUndoCommand>

#include "diagram/tilecatalogue.h"

namespace korvat {

namespace {

bool sameContent(const Cell& a, const Cell& b) {
    return a.tag == b.tag && a.label == b.label && a.picture == b.picture;
}

// One click or one drag of the editor. Commands of the same drag merge into the first one, so
// that undo takes back the whole drag, as a paint stroke in a map editor does.
class PlaceCommand : public QUndoCommand {
public:
    struct Change {
        int cell;
        Cell before;
        Cell after;
    };

    PlaceCommand(Grid& grid, int stroke, const Change& change)
        : QUndoCommand(QStringLiteral("Gleisbild bearbeiten")),
          m_grid(grid),
          m_stroke(stroke),
          m_changes{change} {}

    int id() const override { return 1; }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const PlaceCommand*>(other);
        if (m_stroke == 0 || next->m_stroke != m_stroke)
            return false;
        for (const Change& change : next->m_changes) {
            bool known = false;
            for (Change& mine : m_changes) {
                if (mine.cell == change.cell) {
                    mine.after = change.after;
                    known = true;
                }
            }
            if (!known)
                m_changes << change;
        }
        return true;
    }

    void redo() override {
        for (const Change& change : m_changes) m_grid.setCell(change.cell, change.after);
    }
    void undo() override {
        for (auto it = m_changes.crbegin(); it != m_changes.crend(); ++it)
            m_grid.setCell(it->cell, it->before);
    }

private:
    Grid& m_grid;
    int m_stroke;
    QList<Change> m_changes;
};

}  // namespace

DiagramEditor::DiagramEditor(Grid& grid, QObject* parent) : QObject(parent), m_grid(grid) {
    connect(&m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { Q_EMIT unsavedPlacementsChanged(!clean); });
}

DiagramEditor::~DiagramEditor() = default;

void DiagramEditor::choosePaletteImage(int image) {
    if (image == 0) {
        m_vorlagewahl = 0;
        Q_EMIT selectionChanged();
        return;
    }
    if (!isTileNumber(image))
        return;
    m_vorlagewahl = 1;
    m_selectionTag = image;
    m_selectionToolTip = tile(image).kind;
    Q_EMIT selectionChanged();
}

Cell DiagramEditor::placedCell(int tileNumber) const {
    Cell cell;
    cell.tag = tileNumber;
    cell.label = tile(tileNumber).kind;  // "59" for the blank tile
    cell.picture = {tileNumber, PictureKind::Base};
    return cell;
}

void DiagramEditor::putCell(int cell, const Cell& content) {
    if (!isCellIndex(cell))
        return;
    const Cell before = m_grid.cell(cell);
    if (sameContent(before, content))
        return;
    m_undo.push(new PlaceCommand(m_grid, m_stroke, {cell, before, content}));
}

bool DiagramEditor::place(int cell) {
    if (m_vorlagewahl != 1 || !isCellIndex(cell))
        return false;
    Cell content = placedCell(m_selectionTag);
    content.label = m_selectionToolTip;
    putCell(cell, content);
    return true;
}

void DiagramEditor::beginStroke() {
    m_stroke = ++m_lastStroke;
}

void DiagramEditor::paint(int cell) {
    place(cell);
}

void DiagramEditor::endStroke() {
    m_stroke = 0;
}

void DiagramEditor::erase(int cell) {
    if (!isCellIndex(cell) || m_grid.cell(cell).tag == kBlankTile)
        return;
    putCell(cell, placedCell(kBlankTile));
}

void DiagramEditor::markSaved() {
    m_undo.clear();
}

}  // namespace korvat
