#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>

#include "diagram/grid.h"

namespace korvat {

// The diagram editor: the choice made in the palette and the placing of tiles on the grid.
// Placements since the last save can be undone; a drag paints a run of cells as one step.
// Nothing reaches the layout file here: the diagram save reads the grid as it is.
class DiagramEditor : public QObject {
    Q_OBJECT
public:
    explicit DiagramEditor(Grid& grid, QObject* parent = nullptr);
    ~DiagramEditor() override;

    Grid& grid() const { return m_grid; }

    // 1 while a palette tile is chosen, 0 otherwise.
    int Vorlagewahl() const { return m_vorlagewahl; }

    // The selection field (palette image 0): the chosen tile number as its tag, the tile's kind
    // text as its tool tip, the tile's base image, framed while a tile is chosen. With no choice
    // it shows the blank tile without a frame.
    int selectionTag() const { return m_selectionTag; }
    QString selectionToolTip() const { return m_selectionToolTip; }
    CellPicture selectionPicture() const {
        return {m_vorlagewahl == 1 ? m_selectionTag : 59, PictureKind::Base};
    }
    bool selectionFramed() const { return m_vorlagewahl == 1; }

    // A click on palette image n: 1-59 chooses that tile, 0 (the selection field) clears the
    // choice. Other numbers are ignored.
    void choosePaletteImage(int image);

    // A grid click in editor mode: places the chosen tile on the cell (the blank tile empties
    // it). False, and nothing changes, when no tile is chosen.
    bool place(int cell);

    // A drag with the mouse held: every cell painted between begin and end is one undo step.
    void beginStroke();
    void paint(int cell);
    void endStroke();
    bool inStroke() const { return m_stroke != 0; }

    // Empties a cell as placing the blank tile does, whatever is chosen in the palette.
    void erase(int cell);

    QUndoStack& undoStack() { return m_undo; }
    void undo() { m_undo.undo(); }
    void redo() { m_undo.redo(); }
    // After a save (or after loading a layout): the placements so far can no longer be undone.
    void markSaved();
    bool hasUnsavedPlacements() const { return !m_undo.isClean(); }

Q_SIGNALS:
    void selectionChanged();
    void unsavedPlacementsChanged(bool unsaved);

private:
    Cell placedCell(int tile) const;
    void putCell(int cell, const Cell& content);

    Grid& m_grid;
    int m_vorlagewahl = 0;
    int m_selectionTag = 59;
    QString m_selectionToolTip;
    QUndoStack m_undo;
    int m_stroke = 0;      // serial of the stroke under way, 0 outside a stroke
    int m_lastStroke = 0;  // serial of the last stroke, so every stroke gets its own
};

}  // namespace korvat
