#pragma once

#include <functional>

namespace korvat {

class AppState;
struct DiagramLists;

// What switching the diagram editor on and off sets in motion elsewhere. Empty functions are
// skipped.
struct EditorCommandEffects {
    std::function<void()> save;  // the file menu's save, with its confirmation
    std::function<void()> open;  // the file menu's open
    std::function<void()> showPalette;
    std::function<void()> closePalette;
    std::function<void()> emptyTrainKeyPanel;
    std::function<void()> discardReceivedBytes;
};

// "Gleisbild-&Editor bearbeiten": toggles the editor. Off saves (after asking) and closes the
// palette; on shows the palette, or opens a file first when no layout is shown.
void toggleEditor(AppState& state, DiagramLists& lists, const EditorCommandEffects& effects);
// "Gleisbild-Editor &beenden": only while the editor is on: save, editor off, palette closed.
void endEditor(AppState& state, DiagramLists& lists, const EditorCommandEffects& effects);

}  // namespace korvat
