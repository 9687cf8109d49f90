#pragma once

namespace korvat {

class Program;

// "Gleisbild-&Editor bearbeiten": toggles the editor. Off saves (after asking) and closes the
// palette; on shows the palette, or opens a file first when no layout is shown.
void toggleEditor(Program& program);
// "Gleisbild-Editor &beenden": only while the editor is on: save, editor off, palette closed.
void endEditor(Program& program);

}  // namespace korvat
