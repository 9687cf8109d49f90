#include "diagram/editorwiring.h"

#include "app/menumarks.h"
#include "diagram/diagrameditor.h"
#include "diagram/gleisbildwindow.h"

namespace korvat {

void connectEditorStrokes(GleisbildWindow& window, DiagramEditor& editor, const MenuMarks& marks) {
    const auto editing = [&marks] { return marks.isChecked(QStringLiteral("mnuEditEditor")); };
    QObject::connect(&window, &GleisbildWindow::strokeStarted, &editor, [&editor, editing] {
        if (editing())
            editor.beginStroke();
    });
    QObject::connect(&window, &GleisbildWindow::cellDragEntered, &editor,
                     [&editor, editing](int index) {
                         if (editing())
                             editor.paint(index);
                     });
    QObject::connect(&window, &GleisbildWindow::strokeEnded, &editor,
                     [&editor] { editor.endStroke(); });
    QObject::connect(&window, &GleisbildWindow::cellRightClicked, &editor,
                     [&editor, editing](int index) {
                         if (editing())
                             editor.erase(index);
                     });
}

}  // namespace korvat
