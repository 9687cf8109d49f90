// Single switching: the element clicked on the diagram, the position chosen, the row of IN_OUT
// that reaches the wire and the picture the tile shows afterwards.
#include <QSignalSpy>
#include <QtTest>

#include "support/switchingfixture.h"
#include "switching/einzelschaltungform.h"

using namespace korvat;
using korvat::test::hex;
using korvat::test::SwitchingLayout;

Q_DECLARE_METATYPE(korvat::PictureKind)

namespace {

struct Window {
    SwitchingLayout layout;
    EinzelschaltungForm form;

    explicit Window(const QString& format = QStringLiteral("D"))
        : layout(format),
          form(layout.state, layout.db, layout.grid, layout.session, layout.prompts) {
        form.load();
    }

    QStringList shownOptions() const {
        QStringList captions;
        for (const QString& option : EinzelschaltungForm::kPositions) {
            if (form.control(option).visible)
                captions << form.control(option).caption;
        }
        return captions;
    }
    QString heading() const { return form.control(QStringLiteral("Überschrift")).caption; }
    // The next `count` bytes written to the command station, as soon as they are there;
    // whether more follows is proven once, at the end of the test.
    QByteArray wire(qsizetype count) { return layout.pty.read(int(count)); }
    // Written already and not read yet: the writes are synchronous, so a command that sent
    // something has it here when it returns.
    QByteArray pending() { return layout.pty.readPending(); }
};

}  // namespace

class EinzelschaltungTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void switchesTheChosenPosition_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<PictureKind>("picture");
        const QByteArray none;
        QTest::newRow("main signal to stop")
            << "D" << 305 << "Hauptsignal Nr. 1" << QStringList{"Fahrt frei", "Halt"} << "Stellung2"
            << hex("52168BCF52168BCF") << PictureKind::Bilder2Down;
        QTest::newRow("shunting signal to go")
            << "D" << 815 << "Rangiersignal Nr. 2" << QStringList{"Rangierfahrt erlaubt", "Halt"}
            << "Stellung1" << hex("5247889D5247889D") << PictureKind::Bilder2Picture;
        QTest::newRow("turnout straight")
            << "D" << 203 << "Weiche Nr. 1" << QStringList{"gerade", "Abzweig"} << "Stellung1"
            << hex("520B88D1520B88D1") << PictureKind::Bilder2Picture;
        QTest::newRow("single slip, third position")
            << "D" << 407 << "Einfache Kreuzungsweiche Nr. 2"
            << QStringList{"Stellung 1", "Stellung 2", "Stellung 3"} << "Stellung3"
            << hex("52218CFF52218CFF") << PictureKind::Bilder2Disabled;
        QTest::newRow("double slip, fourth position")
            << "D" << 713 << "Doppelte Kreuzungsweiche Nr. 3"
            << QStringList{"Stellung 1", "Stellung 2", "Stellung 3", "Stellung 4"} << "Stellung4"
            << hex("52408F9D52408F9D") << PictureKind::DKW2Down;
        // The label of an occupied track names the train after "; ".
        QTest::newRow("occupied track without power")
            << "D" << 509 << "überwachtes Gleis Nr. 3" << QStringList{"stromführend", "stromlos"}
            << "Stellung2" << hex("522A8BF3522A8BF3") << PictureKind::Bilder2Down;
        QTest::newRow("switchable element on")
            << "D" << 611 << "Schaltelement Nr. 1"
            << QStringList{"Element einschalten", "Element ausschalten"} << "Stellung1"
            << hex("523388E9523388E9") << PictureKind::Bilder2Picture;
        QTest::newRow("element without switched output is still sent")
            << "D" << 917 << "Hauptsignal Nr. 4" << QStringList{"Fahrt frei", "Halt"} << "Stellung1"
            << hex("5251888B5251888B") << PictureKind::Bilder2Picture;
        QTest::newRow("Roco as Lenz")
            << "R" << 203 << "Weiche Nr. 1" << QStringList{"gerade", "Abzweig"} << "Stellung2"
            << hex("520C8BD5520C8BD5") << PictureKind::Bilder2Down;
        QTest::newRow("Motorola turnout diverging")
            << "M" << 203 << "Weiche Nr. 1" << QStringList{"gerade", "Abzweig"} << "Stellung2"
            << hex("220C20") << PictureKind::Bilder2Down;
        QTest::newRow("Motorola double slip, fourth position")
            << "M" << 713 << "Doppelte Kreuzungsweiche Nr. 3"
            << QStringList{"Stellung 1", "Stellung 2", "Stellung 3", "Stellung 4"} << "Stellung4"
            << hex("224020") << PictureKind::DKW2Down;
    }

    void switchesTheChosenPosition() {
        QFETCH(QString, format);
        QFETCH(int, cell);
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QFETCH(QString, option);
        QFETCH(QByteArray, wire);
        QFETCH(PictureKind, picture);
        Window w(format);
        w.form.selectElement(cell);
        QCOMPARE(w.form.control(QStringLiteral("Testfeld")).caption, name);
        const Control& xyText = w.form.control(QStringLiteral("xyText"));
        QCOMPARE(xyText.caption, name);
        QCOMPARE(xyText.tag, QString::number(cell));
        QCOMPARE(xyText.toolTip, QString::number(w.layout.grid.cell(cell).tag));
        QCOMPARE(w.heading(), name + " mit >ok< schalten");
        QCOMPARE(w.shownOptions(), options);

        QVERIFY(w.form.press(option));
        QVERIFY(w.form.press(QStringLiteral("ok")));
        QCOMPARE(w.wire(wire.size()).toHex(' '), wire.toHex(' '));
        QCOMPARE(w.layout.picture(cell), (CellPicture{w.layout.grid.cell(cell).tag, picture}));
        QVERIFY2(w.layout.prompts.shown.isEmpty(), qPrintable(w.layout.prompts.texts().join('\n')));

        // The element stays chosen: a further position goes out without a new click, as one
        // command of the same length.
        QVERIFY(w.form.press(QStringLiteral("Stellung1")));
        QVERIFY(w.form.press(QStringLiteral("ok")));
        QCOMPARE(w.wire(wire.size()).size(), wire.size());
        QCOMPARE(w.layout.picture(cell).kind, PictureKind::Bilder2Picture);
        QVERIFY(w.layout.pty.nothingMore());
    }

    // What must not reach the layout: no element, no position, a position of the previous
    // element, an element IN_OUT does not know.
    void sendsNothing_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("presses");
        QTest::newRow("OK before any element") << QList<int>{} << QStringList{"ok"};
        QTest::newRow("OK without a position") << QList<int>{305} << QStringList{"ok"};
        QTest::newRow("position of the previous element")
            << QList<int>{713, 305} << QStringList{"ok"};
        QTest::newRow("hidden option of a two-position element")
            << QList<int>{305} << QStringList{"Stellung3", "ok"};
        QTest::newRow("plain track keeps the chosen element out")
            << QList<int>{1010} << QStringList{"Stellung1", "ok"};
        QTest::newRow("element not in IN_OUT")
            << QList<int>{1212} << QStringList{"Stellung2", "ok"};
    }

    void sendsNothing() {
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, presses);
        Window w;
        w.layout.grid.setTag(1010, 5);  // a plain track carries no label
        w.layout.grid.setTag(1212, 17);
        w.layout.grid.setLabel(1212, QStringLiteral("Weiche Nr. 9"));
        if (clicks.contains(713)) {
            w.form.selectElement(713);
            w.form.press(QStringLiteral("Stellung4"));
            clicks.removeOne(713);
        }
        for (const int cell : clicks) w.form.selectElement(cell);
        for (const QString& name : presses) w.form.press(name);
        QCOMPARE(w.pending(), QByteArray());
        QVERIFY(w.layout.pty.nothingMore());
        QVERIFY(w.layout.prompts.shown.isEmpty());
        for (const SwitchingLayout::Element& element : SwitchingLayout::elements())
            QCOMPARE(w.layout.picture(element.cell).kind, PictureKind::Base);
    }

    void clickOnAnElementWithoutPositionsChangesNothing() {
        Window w;
        w.layout.grid.setTag(1010, 41);
        w.layout.grid.setLabel(1010, QStringLiteral("Prellbock"));
        w.form.selectElement(305);
        w.form.selectElement(1010);
        QCOMPARE(w.form.control(QStringLiteral("Testfeld")).caption, "Hauptsignal Nr. 1");
        QCOMPARE(w.heading(), "Hauptsignal Nr. 1 mit >ok< schalten");
        QCOMPARE(w.shownOptions(), (QStringList{"Fahrt frei", "Halt"}));
    }

    // A decoder number beyond a byte would switch decoder 255: the row is refused, the message
    // names the element although only its first row carries the name.
    void unsendableRowIsRefused() {
        Window w;
        QVERIFY(w.layout.setField(1, 2, u"DecoderNr", 256));
        w.form.selectElement(203);
        w.form.press(QStringLiteral("Stellung2"));
        w.form.press(QStringLiteral("ok"));
        QCOMPARE(w.pending(), QByteArray());
        QVERIFY(w.layout.pty.nothingMore());
        QCOMPARE(w.layout.prompts.messages().size(), 1);
        const QString message = w.layout.prompts.messages().constFirst();
        QVERIFY2(message.contains("\"Weiche Nr. 1\"") && message.contains("(ist 256)"),
                 qPrintable(message));
        QCOMPARE(w.layout.picture(203).kind, PictureKind::Base);
    }

    // Offline the user is told once per command and the diagram still follows the choice.
    void offlineShowsThePositionAndOneMessage() {
        Window w;
        w.layout.unplug();
        w.form.selectElement(305);
        w.form.press(QStringLiteral("Stellung2"));
        w.form.press(QStringLiteral("ok"));
        QCOMPARE(w.layout.prompts.messages(), QStringList{StationLink::kOfflineMessage});
        QCOMPARE(w.layout.picture(305).kind, PictureKind::Bilder2Down);
    }

    void openingPreparesThePortForTheFormat_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("open");
        QTest::newRow("Lenz") << "D"
                              << "19200, N, 8, 1" << false;
        QTest::newRow("Roco") << "R"
                              << "19200, N, 8, 1" << false;
        QTest::newRow("Motorola stays open") << "M"
                                             << "2400, N, 8, 2" << true;
    }

    void openingPreparesThePortForTheFormat() {
        QFETCH(QString, format);
        QFETCH(QString, settings);
        QFETCH(bool, open);
        Window w(format);
        QCOMPARE(w.layout.session.xmComm1.settings(), settings);
        QCOMPARE(w.layout.session.xmComm1.isOpen(), open);
        if (open) {
            QCOMPARE(w.layout.pty.baudRate(), 2400);
            QCOMPARE(w.layout.pty.stopBits(), 2);
        }
        QCOMPARE(w.heading(), EinzelschaltungForm::kPrompt);
        QCOMPARE(w.shownOptions(), QStringList());
        QVERIFY(w.layout.prompts.shown.isEmpty());
    }

    void beendenAsksToClose() {
        Window w;
        QSignalSpy closing(&w.form, &Form::closeRequested);
        QVERIFY(w.form.press(QStringLiteral("Ende")));
        QCOMPARE(closing.size(), 1);
        QCOMPARE(w.form.control(QStringLiteral("Ende")).caption, "Beenden");
        QCOMPARE(w.form.control(QStringLiteral("ok")).caption, "OK");
    }
};

QTEST_GUILESS_MAIN(EinzelschaltungTest)
#include "test_einzelschaltung.moc"
