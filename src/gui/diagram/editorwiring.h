#pragma once

namespace korvat {

class DiagramEditor;
class GleisbildWindow;
class MenuMarks;

// While the editor mark (mnuEditEditor) is set, a drag over the diagram paints the chosen tile
// as one undo step, a right click empties a cell, and the window's actions "GleisbildUndo"
// (Ctrl+Z) and "GleisbildRedo" (Ctrl+Y) take placements back and forth. The plain click goes
// through the click dispatcher like every other mode; the stroke brackets around it come from here.
void connectEditorStrokes(GleisbildWindow& window, DiagramEditor& editor, const MenuMarks& marks);

}  // namespace korvat
