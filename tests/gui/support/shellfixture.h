#pragma once

#include <QtTest>
#include <QtWidgets>

#include "app/frmmain.h"
#include "app/program.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "diagram/gleisbildwindow.h"
#include "support/fakeclock.h"
#include "support/scriptedprompts.h"

namespace korvat::test {

// The main window shown on a scripted user, a fake clock and an in-memory settings store, with
// the gestures the shell tests use.
struct ShellFixture {
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    Program program{prompts, clock, settings};
    FrmMain window{program};

    ShellFixture() { window.show(); }

    // As a user does: a cell outside the diagram's view is scrolled into it first.
    void clickCell(int cell) {
        GleisbildWindow* diagram = window.gleisbild();
        const QRect rect = GleisbildWindow::cellRect(cell);
        auto* horizontal = diagram->findChild<QScrollBar*>(QStringLiteral("GleisbildHScroll"));
        auto* vertical = diagram->findChild<QScrollBar*>(QStringLiteral("GleisbildVScroll"));
        const bool across = horizontal && !horizontal->isHidden();
        const bool down = vertical && !vertical->isHidden();
        const int viewWidth = diagram->width() - (down ? vertical->width() : 0);
        const int viewHeight = diagram->height() - (across ? horizontal->height() : 0);
        const auto bringIntoView = [](QScrollBar* bar, int from, int to, int view) {
            if (from < bar->value())
                bar->setValue(from);
            else if (to > bar->value() + view)
                bar->setValue(to - view);
        };
        if (across)
            bringIntoView(horizontal, rect.left(), rect.right() + 1, viewWidth);
        if (down)
            bringIntoView(vertical, rect.top(), rect.bottom() + 1, viewHeight);
        const QPoint offset(across ? horizontal->value() : 0, down ? vertical->value() : 0);
        QTest::mouseClick(diagram, Qt::LeftButton, {}, rect.center() - offset);
    }
    // Start dialog choice 1 to 5.
    void choose(int index) {
        auto* button =
            window.findChild<QAbstractButton*>(QStringLiteral("Anfangsauswahl%1").arg(index));
        QVERIFY(button);
        QVERIFY(button->isEnabled());
        button->click();
    }
    // A new layout from the start dialog with `tiles` (cell, tile number) placed, saved under
    // `path` without defining trains: a layout every menu command works on.
    void saveLayout(const QString& path, const QList<QPair<int, int>>& tiles) {
        choose(3);
        for (const auto& [cell, tile] : tiles) {
            program.editor.choosePaletteImage(tile);
            clickCell(cell);
        }
        prompts.fileNames.enqueue(path);
        prompts.yesNoAnswers.enqueue(false);  // no trains to define now
        trigger(items::mnuFileSave);
        QVERIFY2(QFile::exists(path), qPrintable(prompts.texts().join('\n')));
    }
    // The child window with that object name while it is shown, else nullptr (a closed one may
    // still wait for its deletion).
    QWidget* shownWindow(const QString& name) {
        for (QWidget* w : window.findChildren<QWidget*>(name)) {
            if (w->isVisible())
                return w;
        }
        return nullptr;
    }
    void trigger(const QString& item) {
        QAction* action = window.action(item);
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
    }
};

}  // namespace korvat::test
