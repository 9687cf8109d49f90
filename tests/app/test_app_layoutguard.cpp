#include <QtTest>

#include "app/initialstatecommand.h"
#include "base/appstate.h"
#include "base/layoutguard.h"
#include "base/menuitems.h"
#include "support/scriptedprompts.h"

using namespace korvat;
using korvat::test::ScriptedPrompts;

Q_DECLARE_METATYPE(korvat::LayoutGuard)

namespace {

// The file states a user can be in when choosing a command.
void setFileState(AppState& state, const QString& fileState) {
    if (fileState == QLatin1String("nothing opened")) {
        state.Anlagendatei.clear();
        state.setCaptionSuffix({});
        state.diagramVisible = false;
    } else if (fileState == QLatin1String("new layout")) {
        state.Anlagendatei = QStringLiteral(" ");
        state.setCaptionSuffix(QStringLiteral(" - neue Datei"));
        state.diagramVisible = true;
    } else if (fileState == QLatin1String("loaded")) {
        state.Anlagendatei = QStringLiteral("/home/u/Anlage.MDB");
        state.setCaptionSuffix(QStringLiteral(" - /home/u/Anlage.MDB"));
        state.diagramVisible = true;
    } else if (fileState == QLatin1String("loaded, diagram hidden")) {
        state.Anlagendatei = QStringLiteral("/home/u/Anlage.MDB");
        state.setCaptionSuffix(QStringLiteral(" - /home/u/Anlage.MDB"));
        state.diagramVisible = false;
    } else if (fileState == QLatin1String("closed")) {
        state.Anlagendatei = QStringLiteral(" ");
        state.setCaptionSuffix({});
        state.diagramVisible = false;
    } else if (fileState == QLatin1String("path, caption still new")) {
        // A new layout saved under a name whose caption was not rewritten yet.
        state.Anlagendatei = QStringLiteral("/home/u/neu.MDB");
        state.setCaptionSuffix(QStringLiteral(" - neue Datei"));
        state.diagramVisible = true;
    } else {
        QFAIL("unknown file state");
    }
}

}  // namespace

class TestAppLayoutGuard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void guardByFileState_data() {
        QTest::addColumn<QString>("fileState");
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("loadedAndVisible");
        QTest::newRow("nothing opened") << "nothing opened" << false << false;
        QTest::newRow("new layout") << "new layout" << false << false;
        QTest::newRow("loaded") << "loaded" << true << true;
        QTest::newRow("diagram hidden") << "loaded, diagram hidden" << false << false;
        QTest::newRow("closed") << "closed" << false << false;
        QTest::newRow("caption test only in the full guard")
            << "path, caption still new" << false << true;
    }
    void guardByFileState() {
        QFETCH(QString, fileState);
        QFETCH(bool, full);
        QFETCH(bool, loadedAndVisible);
        AppState state;
        setFileState(state, fileState);
        QCOMPARE(layoutGuardPasses(state, LayoutGuard::Full), full);
        QCOMPARE(layoutGuardPasses(state, LayoutGuard::LoadedAndVisible), loadedAndVisible);
    }

    // A few commands of each guard kind, as the user reads their messages.
    void messagesOfCommands_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("fileState");
        QTest::addColumn<QString>("message");  // empty: the command may run
        const auto text = [](const char* name) {
            return QStringLiteral("Bitte erst eine Anlagendatei laden, dann '") +
                   QString::fromUtf8(name) + QStringLiteral("' neu starten!");
        };
        QTest::newRow("standard occupancy list, new layout")
            << items::mnuViewGleisbelegung << "new layout" << text("Standardgleisbelegungsanzeige");
        QTest::newRow("route list, nothing opened")
            << items::mnuViewFahrstraßen << "nothing opened" << text("Fahrstraßenanzeige");
        QTest::newRow("picture reset, diagram hidden")
            << items::mnuViewBildzurück << "loaded, diagram hidden" << text("Bild zurücksetzen");
        QTest::newRow("goods wagons, loaded")
            << items::mnuExtrasGüterwagenverteilung << "loaded" << QString();
        QTest::newRow("train definition, path but caption new")
            << items::mnuEditZugdefinitionbearbeiten << "path, caption still new"
            << text("Zugdefinition");
        QTest::newRow("single switching, path but caption new")
            << items::mnuExtrasEinzelstellung << "path, caption still new" << QString();
        QTest::newRow("single switching, closed")
            << items::mnuExtrasEinzelstellung << "closed" << text("Einzelstellung");
        QTest::newRow("IN/OUT definition, new layout")
            << items::mnuEditINOUTDefinition << "new layout" << text("INOUT - Definition");
        QTest::newRow("shunting release, nothing opened")
            << items::mnuSteuernRangierwegauflösen << "nothing opened"
            << text("Rangierwegauflösung");
        QTest::newRow("train route cancel, diagram hidden")
            << items::mnuSteuernFahrstraßerücknehmen << "loaded, diagram hidden"
            << text("Fahrstraßenrücknahme");
        QTest::newRow("turntable tracks, closed")
            << items::mnuExtrasOptionenDrehscheibendef << "closed"
            << text("Definition der Drehscheibengleise");
        QTest::newRow("load occupancy, path but caption new")
            << items::mnuSteuernGleisbelegungsteuern << "path, caption still new" << QString();
    }
    void messagesOfCommands() {
        QFETCH(QString, item);
        QFETCH(QString, fileState);
        QFETCH(QString, message);
        AppState state;
        setFileState(state, fileState);
        const GuardedCommand* command = guardedCommand(item);
        QVERIFY(command);
        ScriptedPrompts prompts;
        QCOMPARE(checkLayoutGuard(state, prompts, command->name, command->guard),
                 message.isEmpty());
        QCOMPARE(prompts.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void guardTableCoversEveryGuardedItemOnce() {
        QStringList seen;
        for (const GuardedCommand& command : guardedCommands()) {
            QVERIFY2(menuEntry(command.item), qPrintable(command.item));
            QVERIFY2(!seen.contains(command.item), qPrintable(command.item));
            seen << command.item;
        }
        QCOMPARE(seen.size(), 25);  // with "Loktastenfeld" of menu Ansicht
        QVERIFY(!guardedCommand(items::mnuEditLokdefinitionbearbeiten));  // opens without a layout
        QVERIFY(!guardedCommand(items::mnuFileOpen));
    }

    void initialStateCommand_data() {
        QTest::addColumn<QString>("fileState");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("ran");
        QTest::addColumn<bool>("completes");  // whether the operation switched every element
        const QString question = QStringLiteral(
            "Wollen Sie jetzt den Ausgangszustand (Rückstellung) für Weichen, Signale, Gleise ... "
            "herstellen?");
        QTest::newRow("no layout: message, no question")
            << "new layout" << QList<bool>{true}
            << QStringList{QStringLiteral(
                   "Bitte erst eine Anlagendatei laden, dann 'Ausgangszustand' neu starten!")}
            << false << true;
        QTest::newRow("answered No")
            << "loaded" << QList<bool>{false} << QStringList{question} << false << true;
        QTest::newRow("answered Yes")
            << "loaded" << QList<bool>{true}
            << QStringList{question,
                           QStringLiteral("nach dem >ok< drücken bitte warten, das Ende der "
                                          "Rückstellung wird angezeigt"),
                           QStringLiteral("operation"),
                           QStringLiteral("Der Ausgangszustand wurden erstellt")}
            << true << true;
        // A run that was cancelled or lost the command station has said so itself: the layout
        // is not in its initial state, and the command must not claim it is.
        QTest::newRow("answered Yes, run stopped early")
            << "loaded" << QList<bool>{true}
            << QStringList{question,
                           QStringLiteral("nach dem >ok< drücken bitte warten, das Ende der "
                                          "Rückstellung wird angezeigt"),
                           QStringLiteral("operation")}
            << true << false;
    }
    void initialStateCommand() {
        QFETCH(QString, fileState);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, texts);
        QFETCH(bool, ran);
        QFETCH(bool, completes);
        AppState state;
        setFileState(state, fileState);
        ScriptedPrompts prompts;
        for (bool answer : answers) prompts.yesNoAnswers.enqueue(answer);
        const bool result = runInitialStateCommand(state, prompts, [&] {
            prompts.shown.append({QStringLiteral("op"), QStringLiteral("operation"), {}, {}});
            return completes;
        });
        QCOMPARE(result, ran);
        QCOMPARE(prompts.texts(), texts);
    }
};

QTEST_GUILESS_MAIN(TestAppLayoutGuard)
#include "test_app_layoutguard.moc"
