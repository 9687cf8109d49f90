#include "diagram/editorwiring.h"

#include <QAction>

#include "app/toolbaricons.h"
#include "base/menuitems.h"
#include "base/menumarks.h"
#include "diagram/diagrameditor.h"
#include "diagram/gleisbildwindow.h"

namespace korvat {

void connectEditorStrokes(GleisbildWindow& window, DiagramEditor& editor, const MenuMarks& marks) {
    const auto editing = [&marks] { return marks.isChecked(items::mnuEditEditor); };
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

    const auto addAction = [&](const QString& name, const QString& text, const QIcon& icon,
                               QList<QKeySequence> keys, auto step, auto possible) {
        auto* action = new QAction(icon, text, &window);
        action->setObjectName(name);
        action->setShortcuts(keys);
        // The user draws with the mouse, so the diagram rarely has the keyboard focus: the keys
        // work whichever window has it, as long as the editor is on.
        action->setShortcutContext(Qt::ApplicationShortcut);
        window.addAction(action);
        const auto refresh = [action, &editor, editing, possible] {
            action->setEnabled(editing() && (editor.undoStack().*possible)());
        };
        QObject::connect(action, &QAction::triggered, &editor, [&editor, editing, step] {
            if (editing())
                (editor.*step)();
        });
        QObject::connect(&editor.undoStack(), &QUndoStack::indexChanged, action, refresh);
        QObject::connect(&editor.undoStack(), &QUndoStack::cleanChanged, action, refresh);
        QObject::connect(&marks, &MenuMarks::changed, action, refresh);
        refresh();
    };
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    // Ctrl+Y is what Windows users press, whatever the desktop's own binding.
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
    if (!redoKeys.contains(ctrlY))
        redoKeys.prepend(ctrlY);
    addAction(QStringLiteral("GleisbildUndo"), QStringLiteral("Rückgängig"), undoIcon(),
              QKeySequence::keyBindings(QKeySequence::Undo), &DiagramEditor::undo,
              &QUndoStack::canUndo);
    addAction(QStringLiteral("GleisbildRedo"), QStringLiteral("Wiederherstellen"), redoIcon(),
              redoKeys, &DiagramEditor::redo, &QUndoStack::canRedo);
}

}  // namespace korvat
