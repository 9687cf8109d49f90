// The rules of the interface settings windows, on a real layout file.
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>

#include "app/program.h"
#include "base/appstate.h"
#include "base/settingsstore.h"
#include "layoutfile/interfacesettingsrow.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/pipelinefixture.h"
#include "station/devicepermission.h"
#include "station/seriellform.h"
#include "station/wartenform.h"
#include "support/fakeclock.h"
#include "support/recordingview.h"
#include "support/seriellfixture.h"
#include "support/tablerows.h"

using namespace korvat;

namespace {

using Layout = korvat::test::SeriellLayout;

QStringList contactRows(LayoutDatabase& db) {
    QStringList result;
    const QList<Row> rows = tableRows(db, tables::seriell);
    for (qsizetype i = 1; i < rows.size(); ++i)
        result << rows[i].text(u"com") + QLatin1Char(':') + rows[i].text(u"Format");
    return result;
}

}  // namespace

class SeriellFormTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadShowsRow_data();
    void loadShowsRow();
    void refusedWithoutLayout_data();
    void refusedWithoutLayout();
    void okStores_data();
    void okStores();
    void formatBoxesExclusive();
    void z21BoxStoresItsLetter();
    void dccExFormat_data();
    void dccExFormat();
    void autoBoxes();
    void usbBoxAtOnce();
    void portTargets();
    void deniedDeviceNamedAtOk_data();
    void deniedDeviceNamedAtOk();
    void permissionOfTargets_data();
    void permissionOfTargets();
    void wartenLimits_data();
    void wartenLimits();
    void wartenNotANumber();
    void wartenRefused_data();
    void wartenRefused();
    void wartenFromFileLimited_data();
    void wartenFromFileLimited();
};

void SeriellFormTest::loadShowsRow_data() {
    QTest::addColumn<QVariantList>("row");
    QTest::addColumn<int>("com");
    QTest::addColumn<int>("rateIndex");
    QTest::addColumn<bool>("lenz");
    QTest::addColumn<bool>("usb");
    QTest::addColumn<int>("contactPort");
    QTest::addColumn<QString>("Ratenfeld");
    QTest::newRow("D, 19200") << QVariantList{3, "D", 19200, 105, "0", 5} << 3 << 1 << true << false
                              << 5 << "19200, N, 8, 1";
    QTest::newRow("R, 115200, usb") << QVariantList{1, "R", 115200, 0, "1", 2} << 1 << 4 << false
                                    << true << 2 << "115200, N, 8, 1";
    QTest::newRow("M shown as Roco") << QVariantList{9, "M", 9600, 105, "0", 9} << 9 << 0 << false
                                     << false << 9 << "9600, N, 8, 1";
    QTest::newRow("48000: own line settings, no entry")
        << QVariantList{2, "D", 48000, 105, "0", 1} << 2 << -1 << true << false << 1
        << "48000, N, 8, 1";
    QTest::newRow("unknown rate keeps the old line settings")
        << QVariantList{2, "D", 4800, 105, "0", 1} << 2 << 3 << true << false << 1
        << "57600, N, 8, 1";
    QTest::newRow("port out of range: none") << QVariantList{12, "D", 19200, 105, "0", 0} << 0 << 1
                                             << true << false << 0 << "19200, N, 8, 1";
}

void SeriellFormTest::loadShowsRow() {
    QFETCH(QVariantList, row);
    QFETCH(int, com);
    QFETCH(int, rateIndex);
    QFETCH(bool, lenz);
    QFETCH(bool, usb);
    QFETCH(int, contactPort);
    QFETCH(QString, Ratenfeld);
    Layout layout(row);
    layout.state.interface.Ratenfeld = QStringLiteral("57600, N, 8, 1");  // from an earlier layout
    SeriellForm form(layout.state, layout.db, layout.prompts, layout.store);
    QVERIFY(form.load());
    QCOMPARE(form.com, com);
    QCOMPARE(form.rateIndex, rateIndex);
    QCOMPARE(form.Formatbox1, lenz);
    QCOMPARE(form.Formatbox2, !lenz);
    QCOMPARE(form.USBBox, usb);
    for (int n = 1; n <= 9; ++n) QCOMPARE(form.Auto[n - 1], n == contactPort);
    QCOMPARE(layout.state.interface.Ratenfeld, Ratenfeld);
    QCOMPARE(layout.state.interface.Formatfeld, row[1].toString());
    QVERIFY(layout.prompts.shown.isEmpty());
}

void SeriellFormTest::refusedWithoutLayout_data() {
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("diagramVisible");
    QTest::addColumn<bool>("emptyTable");
    QTest::newRow("no layout file") << true << true << false;
    QTest::newRow("diagram hidden") << false << false << false;
    QTest::newRow("no seriell row") << false << true << true;
}

void SeriellFormTest::refusedWithoutLayout() {
    QFETCH(bool, closed);
    QFETCH(bool, diagramVisible);
    QFETCH(bool, emptyTable);
    Layout layout;
    layout.state.interface.comfeld = QStringLiteral("7");
    if (emptyTable)
        QVERIFY(layout.db.clear(tables::seriell));
    if (closed)
        layout.db.close();
    layout.state.diagramVisible = diagramVisible;
    SeriellForm form(layout.state, layout.db, layout.prompts, layout.store);
    QVERIFY(!form.load());
    QCOMPARE(layout.prompts.messages(),
             QStringList{"Bitte erst eine Anlagendatei laden, dann 'serielle Schnittstelle' neu "
                         "starten!"});
    QCOMPARE(layout.state.interface.comfeld, QStringLiteral("7"));
}

void SeriellFormTest::okStores_data() {
    QTest::addColumn<QVariantList>("row");
    QTest::addColumn<int>("com");
    QTest::addColumn<int>("rateIndex");
    QTest::addColumn<int>("autoClicked");  // 0: none, negative: click that box twice
    QTest::addColumn<QVariantList>("stored");
    QTest::newRow("unchanged") << QVariantList{3, "D", 19200, 105, "0", 5} << -1 << -2 << 0
                               << QVariantList{3, "D", 19200, 105, "0", 5};
    QTest::newRow("M becomes R") << QVariantList{3, "M", 19200, 105, "0", 5} << -1 << -2 << 0
                                 << QVariantList{3, "R", 19200, 105, "0", 5};
    QTest::newRow("no com selected: 1") << QVariantList{3, "D", 19200, 105, "0", 5} << 0 << -2 << 0
                                        << QVariantList{1, "D", 19200, 105, "0", 5};
    QTest::newRow("no Auto checked: 1") << QVariantList{3, "D", 19200, 105, "0", 5} << -1 << -2
                                        << -5 << QVariantList{3, "D", 19200, 105, "0", 1};
    QTest::newRow("Auto 4") << QVariantList{3, "D", 19200, 105, "0", 5} << -1 << -2 << 4
                            << QVariantList{3, "D", 19200, 105, "0", 4};
    QTest::newRow("rate 115200") << QVariantList{3, "D", 19200, 105, "0", 5} << 7 << 4 << 0
                                 << QVariantList{7, "D", 115200, 105, "0", 5};
    QTest::newRow("no rate selected: 48000 stays")
        << QVariantList{3, "D", 48000, 105, "0", 5} << -1 << -2 << 0
        << QVariantList{3, "D", 48000, 105, "0", 5};
}

void SeriellFormTest::okStores() {
    QFETCH(QVariantList, row);
    QFETCH(int, com);
    QFETCH(int, rateIndex);
    QFETCH(int, autoClicked);
    QFETCH(QVariantList, stored);
    Layout layout(row);
    SeriellForm form(layout.state, layout.db, layout.prompts, layout.store);
    QVERIFY(form.load());
    if (com >= 0)
        form.com = com;
    if (rateIndex >= -1)
        form.rateIndex = rateIndex;
    if (autoClicked > 0)
        form.clickAuto(autoClicked, true);
    if (autoClicked < 0)
        form.clickAuto(-autoClicked, false);  // the checked box clicked: none left
    QVERIFY(form.ok());
    QCOMPARE(layout.stored(), stored);
    QCOMPARE(contactRows(layout.db), (QStringList{"1:1009", "2:0"}));
    QCOMPARE(layout.prompts.messages(), QStringList{SeriellForm::kOkMessage});
    QCOMPARE(layout.state.interface.comfeld, stored[0].toString());
    QCOMPARE(layout.state.interface.Ratenfeld2, stored[2].toString());
    if (rateIndex == 4)
        QCOMPARE(layout.state.interface.Ratenfeld, QStringLiteral("115200, N, 8, 1"));
}

void SeriellFormTest::formatBoxesExclusive() {
    Layout layout;
    SeriellForm form(layout.state, layout.db, layout.prompts, layout.store);
    QVERIFY(form.load());
    form.clickFormatbox2(true);
    QVERIFY(!form.Formatbox1);
    form.clickFormatbox2(false);  // unchecking one checks the other
    QVERIFY(form.Formatbox1);
    form.clickFormatbox1(false);
    QVERIFY(form.Formatbox2);
    QVERIFY(form.ok());
    QCOMPARE(layout.stored().value(1), QVariant("R"));
}

void SeriellFormTest::z21BoxStoresItsLetter() {
    Layout layout;
    {
        SeriellForm form(layout.state, layout.db, layout.prompts, layout.store);
        QVERIFY(form.load());
        form.clickZ21Box(true);
        QVERIFY(!form.Formatbox1 && !form.Formatbox2);
        QVERIFY(form.ok());
    }
    QCOMPARE(layout.stored().value(1), QVariant("Z"));
    QCOMPARE(layout.state.interface.Formatfeld, QStringLiteral("Z"));
    SeriellForm again(layout.state, layout.db, layout.prompts, layout.store);
    QVERIFY(again.load());
    QVERIFY(again.Z21Box && !again.Formatbox1 && !again.Formatbox2);
    // Unchecking the Z21 falls back to the first DCC box; a DCC box takes the Z21's place.
    again.clickZ21Box(false);
    QVERIFY(again.Formatbox1 && !again.Z21Box);
    again.clickZ21Box(true);
    again.clickFormatbox2(true);
    QVERIFY(!again.Z21Box && !again.Formatbox1);
    QVERIFY(again.ok());
    QCOMPARE(layout.stored().value(1), QVariant("R"));
}

void SeriellFormTest::autoBoxes() {
    Layout layout;
    SeriellForm form(layout.state, layout.db, layout.prompts, layout.store);
    QVERIFY(form.load());
    form.clickAuto(2, true);
    form.clickAuto(8, true);
    QCOMPARE(std::count(form.Auto.begin(), form.Auto.end(), true), 1);
    QVERIFY(form.Auto[7]);
    form.clickAuto(8, false);
    QCOMPARE(std::count(form.Auto.begin(), form.Auto.end(), true), 0);
}

void SeriellFormTest::usbBoxAtOnce() {
    Layout layout;
    {
        SeriellForm form(layout.state, layout.db, layout.prompts, layout.store);
        QVERIFY(form.load());
        form.clickUSBBox(true);
        // Cancelled: the memory field keeps the flag, the file does not have it.
    }
    QCOMPARE(layout.state.interface.USBfeld, QStringLiteral("1"));
    QCOMPARE(layout.stored().value(4), QVariant("0"));
    // A later OK of the pause window stores it.
    WartenForm warten(layout.state, layout.db, layout.prompts);
    QVERIFY(warten.load());
    QVERIFY(warten.ok());
    QCOMPARE(layout.stored().value(4), QVariant("1"));
}

void SeriellFormTest::portTargets() {
    Layout layout;
    layout.store.setValue(QStringLiteral("Ports"), QStringLiteral("Com3"), "/dev/ttyUSB0");
    SeriellForm form(layout.state, layout.db, layout.prompts, layout.store);
    QVERIFY(form.load());
    QCOMPARE(form.portTarget(3), QStringLiteral("/dev/ttyUSB0"));
    form.setPortTarget(3, QStringLiteral(" zentrale.local:5550 "));
    form.setPortTarget(5, QStringLiteral("Simulator"));
    QVERIFY(!layout.store.contains(QStringLiteral("Ports"), QStringLiteral("Com5")));  // not yet
    QVERIFY(form.ok());
    QCOMPARE(layout.store.value("Ports", "Com3").toString(), QStringLiteral("zentrale.local:5550"));
    QCOMPARE(layout.store.value("Ports", "Com5").toString(), QStringLiteral("Simulator"));
    QVERIFY(!layout.store.contains(QStringLiteral("Ports"), QStringLiteral("Com1")));
}

void SeriellFormTest::deniedDeviceNamedAtOk_data() {
    // The fixture's layout has the command station on Com 3 and the contact module on Com 5.
    QTest::addColumn<QStringList>("targets");  // "n=target" per mapped port
    QTest::addColumn<QStringList>("denied");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("command station device")
        << QStringList{"3=/dev/ttyUSB0", "5=Simulator"} << QStringList{"/dev/ttyUSB0"}
        << QStringList{"/dev/ttyUSB0"};
    QTest::newRow("contact module device")
        << QStringList{"3=Simulator", "5=/dev/ttyACM0"} << QStringList{"/dev/ttyACM0"}
        << QStringList{"/dev/ttyACM0"};
    QTest::newRow("both ports on one device: named once")
        << QStringList{"3=/dev/ttyUSB0", "5=/dev/ttyUSB0"} << QStringList{"/dev/ttyUSB0"}
        << QStringList{"/dev/ttyUSB0"};
    QTest::newRow("both denied, command station first")
        << QStringList{"3=/dev/ttyUSB1", "5=/dev/ttyUSB0"}
        << QStringList{"/dev/ttyUSB0", "/dev/ttyUSB1"}
        << QStringList{"/dev/ttyUSB1", "/dev/ttyUSB0"};
    QTest::newRow("permitted device")
        << QStringList{"3=/dev/ttyUSB0"} << QStringList{} << QStringList{};
    QTest::newRow("denied device on a port this layout does not use")
        << QStringList{"3=Simulator", "7=/dev/ttyUSB0"} << QStringList{"/dev/ttyUSB0"}
        << QStringList{};
}

void SeriellFormTest::deniedDeviceNamedAtOk() {
    QFETCH(QStringList, targets);
    QFETCH(QStringList, denied);
    QFETCH(QStringList, named);
    Layout layout;
    SeriellForm form(layout.state, layout.db, layout.prompts, layout.store);
    form.setPermissionCheck([&denied](const QString& target) { return denied.contains(target); });
    QVERIFY(form.load());
    for (const QString& entry : targets) {
        const QStringList parts = entry.split(QLatin1Char('='));
        form.setPortTarget(parts[0].toInt(), parts[1]);
    }
    QVERIFY(form.ok());
    QStringList expected;
    for (const QString& device : named) expected << dialoutMessage(device);
    expected << SeriellForm::kOkMessage;
    QCOMPARE(layout.prompts.messages(), expected);
    // The device stays chosen: the user may join the group and log in again.
    const QString first = targets.first().section(QLatin1Char('='), 1);
    QCOMPARE(layout.store.value("Ports", "Com3").toString(), first);
}

void SeriellFormTest::permissionOfTargets_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("mode");  // of a file made for the row, -1 = no file
    QTest::addColumn<bool>("lacks");
    QTest::newRow("simulator") << "Simulator" << -1 << false;
    QTest::newRow("LAN address") << "zentrale.local:5550" << -1 << false;
    QTest::newRow("unmapped") << "" << -1 << false;
    QTest::newRow("missing device") << "/dev/korvat-missing-tty" << -1 << false;
    QTest::newRow("readable and writable") << "FILE" << 0600 << false;
    QTest::newRow("read only") << "FILE" << 0400 << true;
    QTest::newRow("no access") << "FILE" << 0 << true;
}

void SeriellFormTest::permissionOfTargets() {
    QFETCH(QString, target);
    QFETCH(int, mode);
    QFETCH(bool, lacks);
    QTemporaryDir dir;
    if (target == QLatin1String("FILE")) {
        target = dir.filePath(QStringLiteral("ttyUSB0"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(::chmod(QFile::encodeName(target).constData(), static_cast<mode_t>(mode)) == 0);
        if (lacks && ::geteuid() == 0)
            QSKIP("an administrator may open every device");
    }
    QCOMPARE(lacksDevicePermission(target), lacks);
    QVERIFY(dialoutMessage(QStringLiteral("/dev/ttyUSB0")).contains(QStringLiteral("dialout")));
}

void SeriellFormTest::wartenLimits_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("Warte");
    QTest::addColumn<int>("stored");
    QTest::newRow("105") << "105"
                         << "105" << 105;
    QTest::newRow("1000.4") << "1000.4"
                            << "1000" << 1000;
    QTest::newRow("-5") << "-5"
                        << "0" << 0;
    QTest::newRow("999.5") << "999.5"
                           << "1000" << 1000;
    QTest::newRow("999") << "999"
                         << "999" << 999;
    QTest::newRow("decimal comma") << "999,5"
                                   << "1000" << 1000;
    QTest::newRow("half to even") << "104.5"
                                  << "104.5" << 104;
    QTest::newRow("0") << "0"
                       << "0" << 0;
}

void SeriellFormTest::wartenLimits() {
    QFETCH(QString, typed);
    QFETCH(QString, Warte);
    QFETCH(int, stored);
    Layout layout;
    WartenForm form(layout.state, layout.db, layout.prompts);
    layout.state.interface.Warte = QStringLiteral("77");
    QVERIFY(form.load());
    QCOMPARE(form.Warte1, QStringLiteral("77"));
    form.Warte1 = typed;
    QVERIFY(form.ok());
    QCOMPARE(form.Warte1, Warte);
    QCOMPARE(layout.state.interface.Warte, Warte);
    QCOMPARE(layout.stored().value(3).toInt(), stored);
    QCOMPARE(contactRows(layout.db).size(), 2);
    QVERIFY(layout.prompts.shown.isEmpty());
}

void SeriellFormTest::wartenNotANumber() {
    Layout layout;
    layout.state.interface.Warte = QStringLiteral("105");
    WartenForm form(layout.state, layout.db, layout.prompts);
    QVERIFY(form.load());
    form.Warte1 = QStringLiteral("schnell");
    QVERIFY(!form.ok());
    QCOMPARE(layout.state.interface.Warte, QStringLiteral("105"));
    QCOMPARE(layout.prompts.shown.size(), 1);
    QCOMPARE(layout.prompts.shown[0].title, QStringLiteral("Laufzeitfehler"));
    QVERIFY(layout.prompts.shown[0].text.endsWith("(Nr. 13)"));
}

void SeriellFormTest::wartenRefused_data() {
    QTest::addColumn<QString>("Anlagendatei");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("diagramVisible");
    QTest::newRow("nothing opened") << ""
                                    << "" << true;
    QTest::newRow("new layout") << " "
                                << " - neue Datei" << true;
    QTest::newRow("caption says new") << "/x.MDB"
                                      << " - neue Datei" << true;
    QTest::newRow("diagram hidden") << "/x.MDB"
                                    << " - /x.MDB" << false;
}

void SeriellFormTest::wartenRefused() {
    QFETCH(QString, Anlagendatei);
    QFETCH(QString, suffix);
    QFETCH(bool, diagramVisible);
    Layout layout;
    layout.state.Anlagendatei = Anlagendatei;
    layout.state.setCaptionSuffix(suffix);
    layout.state.diagramVisible = diagramVisible;
    WartenForm form(layout.state, layout.db, layout.prompts);
    QVERIFY(!form.load());
    QCOMPARE(layout.prompts.messages(),
             QStringList{"Bitte erst eine Anlagendatei laden, dann 'Wartezeiten' neu starten!"});
}

// A pause from a file is held to the window's range when the layout is opened, with one message.
void SeriellFormTest::wartenFromFileLimited_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("used");
    QTest::addColumn<bool>("said");
    QTest::newRow("5000") << "5000"
                          << "1000" << true;
    QTest::newRow("just above") << "1001"
                                << "1000" << true;
    QTest::newRow("negative") << "-5"
                              << "0" << true;
    QTest::newRow("the limit") << "1000"
                               << "1000" << false;
    QTest::newRow("standard") << "105"
                              << "105" << false;
}

void SeriellFormTest::wartenFromFileLimited() {
    QFETCH(QString, stored);
    QFETCH(QString, used);
    QFETCH(bool, said);
    QTemporaryDir dir;
    const QString path = test::freshLayout(dir, QStringLiteral("anlage.MDB"));
    {
        LayoutDatabase db;
        QVERIFY(db.open(path));
        InterfaceSettings settings;
        QVERIFY(loadInterfaceSettings(db, &settings, nullptr));
        settings.Warte = stored;
        QVERIFY(storeInterfaceSettings(db, settings, nullptr));
    }
    test::ScriptedPrompts prompts;
    test::FakeClock clock;
    MemorySettingsStore store;
    Program program(prompts, clock, store);
    test::RecordingView windows;
    program.attachView(&windows);
    prompts.fileNames.enqueue(path);
    prompts.yesNoAnswers.enqueue(false);  // no trains to define now
    program.files.open();
    QCOMPARE(program.state.Anlagendatei, path);
    QCOMPARE(program.state.interface.Warte, used);
    QCOMPARE(program.station.link.pauseMs(), used.toInt());
    QCOMPARE(prompts.messages().count(WartenForm::limitedMessage(stored, used)), said ? 1 : 0);
    QCOMPARE(prompts.messages().filter(QStringLiteral("Wartezeit")).size(), said ? 1 : 0);
}

// The DCC-EX box stands beside the two DCC boxes: one of the three is checked, and a layout
// keeps its letter through the window.
void SeriellFormTest::dccExFormat_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("clicks");  // box names, each clicked to checked
    QTest::addColumn<QString>("written");
    QTest::newRow("X kept") << "X" << QStringList{} << "X";
    QTest::newRow("D to DCC-EX") << "D" << QStringList{"FormatboxDccEx"} << "X";
    QTest::newRow("R to DCC-EX") << "R" << QStringList{"FormatboxDccEx"} << "X";
    QTest::newRow("DCC-EX to Roco") << "X" << QStringList{"Formatbox2"} << "R";
    QTest::newRow("DCC-EX to Lenz") << "X" << QStringList{"Formatbox1"} << "D";
    QTest::newRow("D kept") << "D" << QStringList{} << "D";
}

void SeriellFormTest::dccExFormat() {
    QFETCH(QString, stored);
    QFETCH(QStringList, clicks);
    QFETCH(QString, written);
    Layout layout(QVariantList{3, stored, 115200, 105, "0", 5});
    SeriellForm form(layout.state, layout.db, layout.prompts, layout.store);
    QVERIFY(form.load());
    QCOMPARE(form.FormatboxDccEx, stored == QLatin1String("X"));
    for (const QString& box : clicks) {
        if (box == QLatin1String("FormatboxDccEx"))
            form.clickFormatboxDccEx(true);
        else if (box == QLatin1String("Formatbox1"))
            form.clickFormatbox1(true);
        else
            form.clickFormatbox2(true);
    }
    QCOMPARE(int(form.Formatbox1) + int(form.Formatbox2) + int(form.FormatboxDccEx), 1);
    QVERIFY(form.ok());
    QCOMPARE(layout.stored().value(1), QVariant(written));
    QCOMPARE(layout.state.interface.Formatfeld, written);
}

QTEST_GUILESS_MAIN(SeriellFormTest)
#include "test_seriell_form.moc"
