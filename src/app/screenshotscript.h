#pragma once

#include <QString>

namespace korvat {

// For the pictures of the user guide (scripts/screenshots.sh): runs a script of a user's
// gestures on the real main window and saves pictures of it between them. The run keeps its
// settings in memory, so the user's window position and ports stay as they were, and answers
// every question from the script instead of a dialog.
//
// Lines: `size W H`, `answer TEXT` (Ja, Nein, Abbrechen, OK or a file name, for the next question
// or file dialog), `start N` (button N of the start dialog, 3 to 5), `menu ITEM`, `click CELL`,
// `press WINDOW CONTROL`, `set WINDOW CONTROL VALUE`, `resize WINDOW W H`, `tick [N]`, `shot FILE
// [WINDOW [X Y W H]]` (the main window, the child window WINDOW with its frame, or the part X Y W H
// of that). "#" starts a comment. Returns the exit code: 0 all pictures saved, 1 a line failed
// (told on the error output).
int runScreenshotScript(const QString& script, const QString& outputDir);

}  // namespace korvat
