#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

#include "base/settingsstore.h"
#include "station/mappedserialport.h"
#include "station/monitorwindow.h"
#include "station/portmapping.h"
#include "station/sim/simulator.h"
#include "support/fakeclock.h"

using korvat::FrameMonitor;
using korvat::MonitorWindow;

class PortsMonitorWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsEveryFrameWithTimeHexAndMeaning();
    void showsFramesRecordedBeforeItOpened();
    void clearEmptiesMonitorAndList();
    void keepsNoMoreThanTheCapacity();
    void keepsToTheNewestFrameThroughAResize();
    void longMeaningScrollsInsteadOfBeingCut();
};

namespace {

QTreeWidget* listOf(MonitorWindow& window) {
    return window.findChild<QTreeWidget*>(QStringLiteral("Rahmenliste"));
}

QStringList rowTexts(QTreeWidget* list, int row) {
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column)
        texts.append(list->topLevelItem(row)->text(column));
    return texts;
}

}  // namespace

void PortsMonitorWindowTest::listsEveryFrameWithTimeHexAndMeaning() {
    korvat::test::FakeClock clock;
    clock.now = QTime(10, 15, 30, 250);
    FrameMonitor monitor(&clock);
    MonitorWindow window(monitor);
    QCOMPARE(window.objectName(), QStringLiteral("ZentraleMonitor"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Zentrale-Monitor"));

    korvat::MemorySettingsStore store;
    korvat::PortMapping(store).setValue(1, QStringLiteral("Simulator"));
    korvat::PortMapping(store).setValue(5, QStringLiteral("Simulator"));
    korvat::sim::Simulator simulator;
    simulator.contacts().trigger(13);
    korvat::MappedSerialPort station(1, store, &simulator, &monitor);
    korvat::MappedSerialPort contacts(5, store, &simulator, &monitor);
    station.setSettings(QStringLiteral("19200, N, 8, 1"));
    contacts.setSettings(QStringLiteral("57600, N, 8, 1"));
    QVERIFY(station.open(nullptr));
    QVERIFY(contacts.open(nullptr));
    QVERIFY(station.write(QByteArray::fromHex("FFFE52058DDA"), nullptr));
    station.readAll();
    clock.advance(105);
    QVERIFY(station.write(QByteArray::fromHex("E412000318ED"), nullptr));
    station.readAll();
    QVERIFY(contacts.write(QByteArray::fromHex("013F3FFC000000"), nullptr));
    clock.advance(50);
    contacts.readAll();
    station.setPortNumber(7);
    station.close();
    QVERIFY(!station.open(nullptr));

    QTreeWidget* list = listOf(window);
    QVERIFY(list);
    QCOMPARE(list->topLevelItemCount(), 7);
    const QList<QStringList> expected{
        {"10:15:30.250", "gesendet", "Com1 (Simulator)", "FF FE 52 05 8D DA",
         "Weichendecoder 5, Ausgang 3, Stellung 1"},
        {"10:15:30.250", "empfangen", "Com1 (Simulator)", "FF FE 01 04 05",
         "Zentrale: Befehl angenommen"},
        {"10:15:30.355", "gesendet", "Com1 (Simulator)", "E4 12 00 03 18 ED",
         "Lok 3, Fahrstufe 14 von 28, Richtung 1"},
        {"10:15:30.355", "empfangen", "Com1 (Simulator)", "01 04 05",
         "Zentrale: Befehl angenommen"},
        {"10:15:30.355", "gesendet", "Com5 (Simulator)", "01 3F 3F FC 00 00 00",
         "Kontaktbaustein: Abfrage"},
        {"10:15:30.405", "empfangen", "Com5 (Simulator)", "00 00 04",
         "Kontaktbaustein: Kontakt 13 gemeldet"},
    };
    for (int row = 0; row < expected.size(); ++row) QCOMPARE(rowTexts(list, row), expected.at(row));
    const QStringList note = rowTexts(list, 6);
    QCOMPARE(note.at(1), QStringLiteral("Hinweis"));
    QCOMPARE(note.at(2), QStringLiteral("Com7"));
    QVERIFY(note.at(4).contains(QLatin1String("Com7")));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString shot = qEnvironmentVariable("KORVAT_SCREENSHOT_DIR");
    if (!shot.isEmpty())
        QVERIFY(window.grab().save(shot + QStringLiteral("/zentralemonitor.png")));
}

void PortsMonitorWindowTest::showsFramesRecordedBeforeItOpened() {
    FrameMonitor monitor;
    monitor.recordSent(1, QStringLiteral("Com1 (Simulator)"), QByteArray::fromHex("2181A0"),
                       korvat::LineProtocol::XpressNet);
    monitor.recordReceived(1, QStringLiteral("Com1 (Simulator)"), QByteArray::fromHex("610160"));
    MonitorWindow window(monitor);
    QTreeWidget* list = listOf(window);
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(MonitorWindow::TextColumn),
             QStringLiteral("Alles ein: Betrieb fortsetzen"));
    QCOMPARE(list->topLevelItem(1)->text(MonitorWindow::TextColumn),
             QStringLiteral("Zentrale: Normalbetrieb, Gleisspannung ein"));
}

void PortsMonitorWindowTest::clearEmptiesMonitorAndList() {
    FrameMonitor monitor;
    MonitorWindow window(monitor);
    monitor.recordSent(1, QStringLiteral("Com1"), QByteArray::fromHex("8080"),
                       korvat::LineProtocol::XpressNet);
    QCOMPARE(listOf(window)->topLevelItemCount(), 1);
    auto* clear = window.findChild<QPushButton*>(QStringLiteral("Leeren"));
    QVERIFY(clear);
    clear->click();
    QCOMPARE(monitor.entries().size(), 0);
    QCOMPARE(listOf(window)->topLevelItemCount(), 0);
    monitor.recordSent(1, QStringLiteral("Com1"), QByteArray::fromHex("8080"),
                       korvat::LineProtocol::XpressNet);
    QCOMPARE(listOf(window)->topLevelItemCount(), 1);
}

void PortsMonitorWindowTest::keepsNoMoreThanTheCapacity() {
    FrameMonitor monitor;
    monitor.setCapacity(3);
    MonitorWindow window(monitor);
    for (int decoder = 1; decoder <= 5; ++decoder) {
        QByteArray frame = QByteArray::fromHex("52") + char(decoder) + QByteArray::fromHex("88");
        frame += char(0x52 ^ decoder ^ 0x88);
        monitor.recordSent(1, QStringLiteral("Com1"), frame, korvat::LineProtocol::XpressNet);
    }
    QCOMPARE(monitor.entries().size(), 3);
    QCOMPARE(monitor.entries().first().text,
             QStringLiteral("Weichendecoder 3, Ausgang 1, Stellung 0"));
    QTreeWidget* list = listOf(window);
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->topLevelItem(0)->text(MonitorWindow::TextColumn),
             QStringLiteral("Weichendecoder 3, Ausgang 1, Stellung 0"));
    QCOMPARE(list->topLevelItem(2)->text(MonitorWindow::TextColumn),
             QStringLiteral("Weichendecoder 5, Ausgang 1, Stellung 0"));
}

QTEST_MAIN(PortsMonitorWindowTest)
// The newest frame stays in sight when the window is made smaller or larger; a user who scrolled
// back to read keeps the place.
void PortsMonitorWindowTest::keepsToTheNewestFrameThroughAResize() {
    FrameMonitor monitor;
    for (int k = 0; k < 120; ++k)
        monitor.recordNote(1, QStringLiteral("Com1"), QStringLiteral("Hinweis %1").arg(k));
    MonitorWindow window(monitor);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QScrollBar* bar = listOf(window)->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    for (const QSize size : {QSize(700, 250), QSize(900, 500), QSize(600, 200)}) {
        window.resize(size);
        QApplication::processEvents();
        QCOMPARE(bar->value(), bar->maximum());
    }
    bar->setValue(0);
    window.resize(800, 300);
    QApplication::processEvents();
    monitor.recordNote(1, QStringLiteral("Com1"), QStringLiteral("noch einer"));
    QApplication::processEvents();
    QCOMPARE(bar->value(), 0);
}

// A meaning wider than the window is not cut to "...": its column is as wide as the meaning.
void PortsMonitorWindowTest::longMeaningScrollsInsteadOfBeingCut() {
    FrameMonitor monitor;
    MonitorWindow window(monitor);
    window.resize(500, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString meaning = QStringLiteral(
        "Zentrale: Kurzschluss oder Überlast, Gleisspannung aus; bitte die Anlage prüfen und "
        "danach mit Alles ein fortsetzen");
    monitor.recordNote(1, QStringLiteral("Com1"), meaning);
    QApplication::processEvents();
    QTreeWidget* list = listOf(window);
    const QModelIndex index = list->model()->index(0, MonitorWindow::TextColumn);
    QStyleOptionViewItem option;
    option.initFrom(list);
    QVERIFY(list->visualRect(index).width() >=
            list->itemDelegateForIndex(index)->sizeHint(option, index).width());
    // With short meanings only, the column still fills the window.
    monitor.clear();
    monitor.recordNote(1, QStringLiteral("Com1"), QStringLiteral("kurz"));
    window.resize(1000, 300);
    QApplication::processEvents();
    int columns = 0;
    for (int column = 0; column < list->columnCount(); ++column)
        columns += list->columnWidth(column);
    QVERIFY(columns >= list->viewport()->width());
}

#include "test_ports_monitorwindow.moc"
