// The windows `seriell` and `Warten` driven through their controls, found by objectName.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "base/appstate.h"
#include "base/settingsstore.h"
#include "layoutfile/layoutdatabase.h"
#include "station/seriellwindow.h"
#include "station/wartenwindow.h"
#include "support/seriellfixture.h"

using namespace korvat;

namespace {

// Row 1 on port 2, so that the windows show something other than the defaults.
struct Layout : korvat::test::SeriellLayout {
    Layout() : SeriellLayout({2, "D", 19200, 105, "0", 5}) {}
};

template <typename T>
T* child(QWidget& window, const QString& name) {
    T* widget = window.findChild<T*>(name);
    if (!widget)
        qFatal("no %s", qPrintable(name));
    return widget;
}

}  // namespace

class SeriellWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsShowTheLayout();
    void clicksAndOk();
    void z21ChosenByItsBox();
    void dccExChosenAndMapped();
    void cancelKeepsUsbFlag();
    void refusedWithoutLayout();
    void wartenWindow_data();
    void wartenWindow();
    void wartenRefused();
};

void SeriellWindowTest::controlsShowTheLayout() {
    Layout layout;
    SeriellWindow window(layout.state, layout.db, layout.prompts, layout.store);
    QCOMPARE(window.objectName(), QStringLiteral("seriell"));
    QVERIFY(window.load());
    for (int n = 1; n <= 9; ++n) {
        auto* com = child<QRadioButton>(window, QStringLiteral("com%1").arg(n));
        QCOMPARE(com->text(), QStringLiteral("Com %1").arg(n));
        QCOMPARE(com->isChecked(), n == 2);
        auto* box = child<QCheckBox>(window, QStringLiteral("Auto%1").arg(n));
        QCOMPARE(box->isChecked(), n == 5);
    }
    auto* rate = child<QListWidget>(window, QStringLiteral("Rate"));
    QCOMPARE(rate->count(), 5);
    QCOMPARE(rate->item(4)->text(), QStringLiteral("115200"));
    QCOMPARE(rate->currentRow(), 1);
    QCOMPARE(child<QCheckBox>(window, "Formatbox1")->text(), QStringLiteral("DCC - NRMA (Lenz)"));
    QCOMPARE(child<QCheckBox>(window, "Formatbox2")->text(), QStringLiteral("DCC  - NRMA (Roco)"));
    QVERIFY(child<QCheckBox>(window, "Formatbox1")->isChecked());
    QVERIFY(!child<QCheckBox>(window, "Formatbox2")->isChecked());
    QVERIFY(!child<QCheckBox>(window, "USBBox")->isChecked());
    QCOMPARE(child<QPushButton>(window, "ok")->text(), QStringLiteral("OK"));
    QCOMPARE(child<QPushButton>(window, "Command1")->text(), QStringLiteral("Abbrechen"));
    QVERIFY(child<QComboBox>(window, "comAnschluss")->findText("Simulator") >= 0);
}

void SeriellWindowTest::clicksAndOk() {
    Layout layout;
    SeriellWindow window(layout.state, layout.db, layout.prompts, layout.store);
    QVERIFY(window.load());
    window.show();
    child<QRadioButton>(window, "com7")->click();
    child<QListWidget>(window, "Rate")->setCurrentRow(4);
    child<QCheckBox>(window, "Formatbox2")->click();
    QVERIFY(!child<QCheckBox>(window, "Formatbox1")->isChecked());
    child<QCheckBox>(window, "Auto3")->click();
    QVERIFY(!child<QCheckBox>(window, "Auto5")->isChecked());
    auto* target = child<QComboBox>(window, "comAnschluss");
    target->setEditText(QStringLiteral("Simulator"));
    child<QComboBox>(window, "autoAnschluss")->setEditText(QStringLiteral("/dev/ttyACM0"));
    child<QPushButton>(window, "ok")->click();

    const Row row = layout.storedRow();
    QCOMPARE(row.integer(u"com"), 7);
    QCOMPARE(row.integer(u"com2"), 3);
    QCOMPARE(row.text(u"Format"), QStringLiteral("R"));
    QCOMPARE(row.integer(u"Rate"), 115200);
    QCOMPARE(layout.state.interface.Ratenfeld, QStringLiteral("115200, N, 8, 1"));
    QCOMPARE(layout.store.value("Ports", "Com7").toString(), QStringLiteral("Simulator"));
    QCOMPARE(layout.store.value("Ports", "Com3").toString(), QStringLiteral("/dev/ttyACM0"));
    QCOMPARE(layout.prompts.messages(), QStringList{SeriellForm::kOkMessage});
    QVERIFY(!window.isVisible());
}

void SeriellWindowTest::z21ChosenByItsBox() {
    Layout layout;
    SeriellWindow window(layout.state, layout.db, layout.prompts, layout.store);
    QVERIFY(window.load());
    window.show();
    auto* z21 = child<QCheckBox>(window, "Z21Box");
    QCOMPARE(z21->text(), QStringLiteral("Z21 (LAN)"));
    QVERIFY(!z21->isChecked());
    z21->click();
    QVERIFY(!child<QCheckBox>(window, "Formatbox1")->isChecked());
    QVERIFY(!child<QCheckBox>(window, "Formatbox2")->isChecked());
    child<QComboBox>(window, "comAnschluss")->setEditText(QStringLiteral("192.168.0.111"));
    child<QPushButton>(window, "ok")->click();
    QCOMPARE(layout.storedRow().text(u"Format"), QStringLiteral("Z"));
    QCOMPARE(layout.store.value("Ports", "Com2").toString(), QStringLiteral("192.168.0.111"));
}

void SeriellWindowTest::cancelKeepsUsbFlag() {
    Layout layout;
    SeriellWindow window(layout.state, layout.db, layout.prompts, layout.store);
    QVERIFY(window.load());
    window.show();
    child<QCheckBox>(window, "USBBox")->click();
    QCOMPARE(layout.state.interface.USBfeld, QStringLiteral("1"));
    child<QRadioButton>(window, "com9")->click();
    child<QPushButton>(window, "Command1")->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(layout.state.interface.USBfeld, QStringLiteral("1"));
    QCOMPARE(layout.state.interface.comfeld, QStringLiteral("2"));
    QCOMPARE(layout.storedRow().text(u"USB"), QStringLiteral("0"));
    QVERIFY(layout.prompts.shown.isEmpty());
}

void SeriellWindowTest::refusedWithoutLayout() {
    Layout layout;
    layout.state.diagramVisible = false;
    SeriellWindow window(layout.state, layout.db, layout.prompts, layout.store);
    window.show();
    QVERIFY(!window.load());
    QVERIFY(!window.isVisible());
    QCOMPARE(layout.prompts.messages(),
             QStringList{"Bitte erst eine Anlagendatei laden, dann 'serielle Schnittstelle' neu "
                         "starten!"});
}

void SeriellWindowTest::wartenWindow_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");
    QTest::newRow("1000.4") << "1000.4"
                            << "1000" << 1000;
    QTest::newRow("-5") << "-5"
                        << "0" << 0;
    QTest::newRow("250") << "250"
                         << "250" << 250;
}

void SeriellWindowTest::wartenWindow() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    Layout layout;
    layout.state.interface.Warte = QStringLiteral("105");
    WartenWindow window(layout.state, layout.db, layout.prompts);
    QCOMPARE(window.objectName(), QStringLiteral("Warten"));
    QVERIFY(window.load());
    window.show();
    auto* edit = child<QLineEdit>(window, "Warte1");
    QCOMPARE(edit->text(), QStringLiteral("105"));
    edit->clear();
    QTest::keyClicks(edit, typed);
    child<QPushButton>(window, "ok")->click();
    QCOMPARE(edit->text(), shown);
    QCOMPARE(layout.state.interface.Warte, shown);
    QCOMPARE(layout.storedRow().integer(u"Warten"), stored);
    QVERIFY(!window.isVisible());
}

void SeriellWindowTest::wartenRefused() {
    Layout layout;
    layout.state.setCaptionSuffix(QStringLiteral(" - neue Datei"));
    WartenWindow window(layout.state, layout.db, layout.prompts);
    window.show();
    QVERIFY(!window.load());
    QVERIFY(!window.isVisible());
    QCOMPARE(layout.prompts.messages(),
             QStringList{"Bitte erst eine Anlagendatei laden, dann 'Wartezeiten' neu starten!"});
}

// DCC-EX is a third digital standard beside the two DCC boxes; its station is reached at an
// address typed into the mapping.
void SeriellWindowTest::dccExChosenAndMapped() {
    Layout layout;
    SeriellWindow window(layout.state, layout.db, layout.prompts, layout.store);
    QVERIFY(window.load());
    window.show();
    auto* dccEx = child<QCheckBox>(window, "FormatboxDccEx");
    QCOMPARE(dccEx->text(), QStringLiteral("DCC-EX"));
    QVERIFY(!dccEx->isChecked());
    dccEx->click();
    QVERIFY(!child<QCheckBox>(window, "Formatbox1")->isChecked());
    QVERIFY(!child<QCheckBox>(window, "Formatbox2")->isChecked());
    QVERIFY(dccEx->isChecked());
    if (const QString shots = qEnvironmentVariable("KORVAT_SCREENSHOT_DIR"); !shots.isEmpty())
        QVERIFY(window.grab().save(shots + QStringLiteral("/seriell-dccex.png")));
    child<QComboBox>(window, "comAnschluss")->setEditText(QStringLiteral("dccex.local"));
    child<QPushButton>(window, "ok")->click();
    QCOMPARE(layout.storedRow().text(u"Format"), QStringLiteral("X"));
    QCOMPARE(layout.state.interface.Formatfeld, QStringLiteral("X"));
    QCOMPARE(layout.store.value("Ports", "Com2").toString(), QStringLiteral("dccex.local"));
}

QTEST_MAIN(SeriellWindowTest)
#include "test_seriell_window.moc"
