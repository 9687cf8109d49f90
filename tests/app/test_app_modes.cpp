#include <QSet>
#include <QtTest>

#include "app/clickdispatcher.h"
#include "app/modecommand.h"
#include "base/layoutguard.h"
#include "base/menuitems.h"
#include "base/menumarks.h"
#include "base/modes.h"

using namespace korvat;

// The mode table is read by the click dispatcher, the guard, the start and the power commands; a
// wrong row misleads all of them at once.
class TestAppModes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFlagIsACheckableMenuItemOfItsOwn() {
        QSet<QString> items;
        QSet<int> priorities;
        for (const ModeRow& row : modeTable()) {
            const MenuEntry* entry = menuEntry(row.item);
            QVERIFY2(entry && entry->checkable, qPrintable(row.item));
            QVERIFY2(!items.contains(row.item), qPrintable(row.item));
            items.insert(row.item);
            QCOMPARE(&modeRow(row.mode), &row);
            QCOMPARE(modeRowForItem(row.item), &row);
            if (row.clickPriority == 0)
                continue;
            QVERIFY(!priorities.contains(row.clickPriority));
            priorities.insert(row.clickPriority);
            QVERIFY2(!row.clickWindow.isEmpty(), qPrintable(row.item));
            // Every mode that takes clicks, the editor aside, needs a layout to click on.
            QCOMPARE(row.guarded, row.mode != Mode::Editor);
        }
        QCOMPARE(priorities.size(), 13);
        QCOMPARE(*std::max_element(priorities.cbegin(), priorities.cend()), 13);
    }

    // Whoever asks, a mode has one guard: the guard table and the mode command agree with it.
    void guardAndModeCommandReadTheTable() {
        for (const ModeRow& row : modeTable()) {
            const GuardedCommand* guarded = guardedCommand(row.item);
            QCOMPARE(guarded != nullptr, row.guarded);
            const ModeCommand command = ModeCommand::forItem(row.item);
            if (guarded) {
                QCOMPARE(guarded->name, row.guardName);
                QCOMPARE(guarded->guard, row.guard);
                QCOMPARE(command.guardName, row.guardName);
            }
            QCOMPARE(command.closesPalette, row.closesPalette);
            QCOMPARE(command.closesThrottle, row.closesThrottle);
            QCOMPARE(command.discardsReceivedBytes, row.discardsReceivedBytes);
        }
    }

    // A mode whose window does not take clicks yet still decides: its item comes back.
    void modeWithoutReceiverIsVisible() {
        ClickDispatcher dispatcher;
        MenuMarks marks;
        marks.setChecked(items::mnuExtrasEinzelstellung, true);
        marks.setChecked(items::mnuEditINOUTDefinition, true);
        QCOMPARE(dispatcher.dispatch(marks, 1205), items::mnuExtrasEinzelstellung);
        int received = 0;
        dispatcher.setReceiver(Mode::SingleSwitching, [&](int cell) { received = cell; });
        QCOMPARE(dispatcher.dispatch(marks, 1205), items::mnuExtrasEinzelstellung);
        QCOMPARE(received, 1205);
    }
};

QTEST_GUILESS_MAIN(TestAppModes)
#include "test_app_modes.moc"
