// The initial state: which rows of IN_OUT go out in which order and format, the tiles redrawn,
// the progress with its cancel, and the stop when the command station is not there.
#include <QtTest>

#include "app/initialstatecommand.h"
#include "base/progressview.h"
#include "support/brokentable.h"
#include "support/switchingfixture.h"
#include "switching/initialstate.h"

using namespace korvat;
using korvat::test::hex;
using korvat::test::ScriptedPrompts;
using korvat::test::SwitchingLayout;

namespace {

class RecordingProgress final : public ProgressView {
public:
    QStringList log;
    int cancelAtStep = -1;

    void beginProgress(const QString& title, int steps) override {
        log << QStringLiteral("begin %1 %2").arg(title).arg(steps);
    }
    bool advanceProgress(int done, const QString& text) override {
        if (done == cancelAtStep)
            return false;
        log << QStringLiteral("%1 %2").arg(done).arg(text);
        return true;
    }
    void endProgress() override { log << QStringLiteral("end"); }
};

struct Run {
    SwitchingLayout layout;
    RecordingProgress progress;
    InitialStateResult result;

    explicit Run(const QString& format) : layout(format) {}

    void start() {
        result = Ausgangsz(layout.db, layout.grid, layout.session, layout.clock, layout.prompts,
                           progress);
    }
    QByteArray wire() { return layout.pty.read(256, 300); }
    int elementPauses() const { return layout.clock.pauses.count(kInitialStatePauseMs); }
};

QByteArray twice(const char* frame) {
    return hex(frame) + hex(frame);
}

const QStringList kElementNames = {"Weiche Nr. 1",
                                   "Hauptsignal Nr. 1",
                                   "Hauptsignal Nr. 4",
                                   "Einfache Kreuzungsweiche Nr. 2",
                                   "überwachtes Gleis Nr. 3",
                                   "Schaltelement Nr. 1",
                                   "Doppelte Kreuzungsweiche Nr. 3",
                                   "Rangiersignal Nr. 2"};

}  // namespace

class InitialStateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Turnouts and slip switches in position 1, signals, tracks and elements in position 2, in
    // table order; the main signal whose first row has no output is skipped.
    void switchesEveryElementToRest_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("Lenz") << "D"
                              << twice("520B88D1") + twice("52168BCF") + twice("521F88C5") +
                                     twice("522A8BF3") + twice("52348BED") + twice("523D88E7") +
                                     twice("52488B91");
        QTest::newRow("Roco") << "R"
                              << twice("520B88D1") + twice("52168BCF") + twice("521F88C5") +
                                     twice("522A8BF3") + twice("52348BED") + twice("523D88E7") +
                                     twice("52488B91");
        QTest::newRow("Motorola") << "M" << hex("210B20 221620 211F20 222A20 223420 213D20 224820");
    }

    void switchesEveryElementToRest() {
        QFETCH(QString, format);
        QFETCH(QByteArray, wire);
        Run run(format);
        run.start();
        QCOMPARE(run.wire().toHex(' '), wire.toHex(' '));
        QVERIFY2(run.layout.prompts.shown.isEmpty(),
                 qPrintable(run.layout.prompts.texts().join('\n')));
        QVERIFY(run.result.completed());
        QCOMPARE(run.result.elements, 8);
        QCOMPARE(run.result.done, 8);
        QCOMPARE(run.result.switched, 7);
        QCOMPARE(run.elementPauses(), 8);

        for (const SwitchingLayout::Element& element : SwitchingLayout::elements()) {
            const bool turnout = element.label.contains("eiche");
            const PictureKind expected = !element.switched ? PictureKind::Base
                                         : turnout         ? PictureKind::Bilder2Picture
                                                           : PictureKind::Bilder2Down;
            QCOMPARE(run.layout.picture(element.cell), (CellPicture{element.tile, expected}));
        }

        QStringList progress{"begin Ausgangszustand 8"};
        for (int i = 0; i < kElementNames.size(); ++i)
            progress << QStringLiteral("%1 %2").arg(i).arg(kElementNames.at(i));
        QCOMPARE(run.progress.log, progress << "end");
    }

    void cancelStopsBetweenElements() {
        Run run(QStringLiteral("D"));
        run.progress.cancelAtStep = 2;
        run.start();
        QCOMPARE(run.wire().toHex(' '), (twice("520B88D1") + twice("52168BCF")).toHex(' '));
        QVERIFY(run.result.cancelled);
        QCOMPARE(run.result.done, 2);
        QCOMPARE(run.result.switched, 2);
        QCOMPARE(run.progress.log.constLast(), "end");
        QCOMPARE(run.layout.prompts.messages(),
                 QStringList{"Der Ausgangszustand wurde nach 2 von 8 Elementen abgebrochen. Die "
                             "übrigen Elemente wurden nicht geschaltet."});
        QCOMPARE(run.layout.picture(407).kind, PictureKind::Base);
    }

    // An interface that is not there: one offline message, and the run stops where it failed
    // instead of failing once per element.
    void portFailureStopsTheRun_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("firstSkipped");
        QTest::addColumn<int>("done");
        QTest::newRow("Lenz") << "D" << false << 0;
        QTest::newRow("Lenz after a skipped element") << "D" << true << 1;
        QTest::newRow("Motorola") << "M" << false << 0;
    }

    void portFailureStopsTheRun() {
        QFETCH(QString, format);
        QFETCH(bool, firstSkipped);
        QFETCH(int, done);
        Run run(format);
        if (firstSkipped)
            QVERIFY(run.layout.setField(1, 1, u"Ausgang", 0));
        run.layout.unplug();
        run.start();
        QVERIFY(run.result.portFailed);
        QVERIFY(!run.result.completed());
        QCOMPARE(run.result.done, done);
        QCOMPARE(run.result.switched, 0);
        QCOMPARE(run.layout.prompts.messages(),
                 (QStringList{StationLink::kOfflineMessage,
                              QStringLiteral("Der Ausgangszustand wurde nach %1 von 8 Elementen "
                                             "abgebrochen: die Befehle erreichen die Zentrale "
                                             "nicht. Die übrigen Elemente wurden nicht "
                                             "geschaltet.")
                                  .arg(done)}));
        QCOMPARE(run.progress.log.constLast(), "end");
        for (const SwitchingLayout::Element& element : SwitchingLayout::elements())
            QCOMPARE(run.layout.picture(element.cell).kind, PictureKind::Base);
    }

    // A row that cannot be sent is refused with the element's name; the others still go out.
    void unsendableRowIsRefusedAndTheRunGoesOn_data() {
        QTest::addColumn<QVariant>("decoderNr");
        QTest::addColumn<QString>("reason");
        QTest::newRow("256") << QVariant(256) << "(ist 256)";
        QTest::newRow("empty") << QVariant() << "ist leer";
    }

    void unsendableRowIsRefusedAndTheRunGoesOn() {
        QFETCH(QVariant, decoderNr);
        QFETCH(QString, reason);
        Run run(QStringLiteral("D"));
        QVERIFY(run.layout.setField(2, 2, u"DecoderNr", decoderNr));
        run.start();
        QCOMPARE(run.wire().toHex(' '), (twice("520B88D1") + twice("521F88C5") + twice("522A8BF3") +
                                         twice("52348BED") + twice("523D88E7") + twice("52488B91"))
                                            .toHex(' '));
        QCOMPARE(run.layout.prompts.messages().size(), 1);
        const QString message = run.layout.prompts.messages().constFirst();
        QVERIFY2(message.contains("\"Hauptsignal Nr. 1\"") && message.contains(reason),
                 qPrintable(message));
        QVERIFY(run.result.completed());
        QCOMPARE(run.result.switched, 6);
        QCOMPARE(run.layout.picture(305).kind, PictureKind::Base);
    }

    // An IN_OUT that cannot be read is no empty table: the user reads the runtime error, nothing
    // goes out, and the initial state is not announced as made.
    void unreadableTableIsReportedAndNotAnnounced() {
        Run run(QStringLiteral("D"));
        test::breakTable(run.layout.dir.filePath(QStringLiteral("anlage.MDB")), tables::IN_OUT);
        run.layout.prompts.yesNoAnswers.enqueue(true);
        QVERIFY(runInitialStateCommand(run.layout.state, run.layout.prompts, [&run] {
            run.start();
            return run.result.completed();
        }));
        QVERIFY(run.result.readFailed);
        QVERIFY(!run.result.completed());
        const QList<ScriptedPrompts::Shown>& shown = run.layout.prompts.shown;
        QCOMPARE(shown.last().title, QStringLiteral("Laufzeitfehler"));
        QVERIFY(!run.layout.prompts.texts().contains(
            QStringLiteral("Der Ausgangszustand wurden erstellt")));
        QVERIFY(run.progress.log.isEmpty());
        QCOMPARE(run.wire(), QByteArray());
    }

    void emptyTableCompletesSilently() {
        Run run(QStringLiteral("D"));
        QVERIFY(run.layout.db.clear(tables::IN_OUT));
        run.start();
        QVERIFY(run.result.completed());
        QCOMPARE(run.result.elements, 0);
        QCOMPARE(run.progress.log, (QStringList{"begin Ausgangszustand 0", "end"}));
        QVERIFY(run.layout.prompts.shown.isEmpty());
        QCOMPARE(run.wire(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(InitialStateTest)
#include "test_initialstate.moc"
