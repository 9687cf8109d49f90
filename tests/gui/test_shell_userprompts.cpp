#include <QtTest>
#include <QtWidgets>

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/qtuserprompts.h"
#include "base/printer.h"
#include "base/settingsstore.h"

using namespace korvat;

namespace {

// Answers the next modal dialog as soon as it is shown, remembering what it showed.
struct ModalAnswer {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;

    void press(QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            defaultButton = box->standardButton(box->defaultButton());
            box->button(button)->click();
        });
    }
};

}  // namespace

class TestShellUserPrompts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nameFilters_data() {
        QTest::addColumn<QString>("classic");
        QTest::addColumn<QStringList>("qt");
        QTest::newRow("layout files")
            << "Anlagendateien (*.MDB)|*.MDB" << QStringList{"Anlagendateien (*.MDB *.mdb)"};
        QTest::newRow("description without pattern")
            << "Projektdateien|*.MDB" << QStringList{"Projektdateien (*.MDB *.mdb)"};
        QTest::newRow("two filters, several patterns")
            << "Bilder (*.BMP;*.JPG)|*.BMP;*.JPG|Alle Dateien (*.*)|*.*"
            << QStringList{"Bilder (*.BMP *.bmp *.JPG *.jpg)", "Alle Dateien (*.*)"};
        QTest::newRow("lower case stays single")
            << "Wave (*.wav)|*.wav" << QStringList{"Wave (*.wav)"};
        QTest::newRow("no pattern part") << "Anlagendateien" << QStringList{};
    }
    void nameFilters() {
        QFETCH(QString, classic);
        QFETCH(QStringList, qt);
        QCOMPARE(qtNameFilters(classic), qt);
    }

    void messageBoxes() {
        QWidget parent;
        QtUserPrompts qtPrompts(&parent);
        UserPrompts& prompts = qtPrompts;  // the defaults of the interface
        ModalAnswer answer;

        answer.press(QMessageBox::Ok);
        prompts.message(QStringLiteral("Hallo"), {}, MessageIcon::Information);
        QCOMPARE(answer.title, QStringLiteral("Korvat4W"));
        QCOMPARE(answer.text, QStringLiteral("Hallo"));
        QCOMPARE(answer.icon, QMessageBox::Information);

        answer.press(QMessageBox::Ok);
        prompts.message(QStringLiteral("x (Nr. 3051)"), QStringLiteral("Laufzeitfehler"),
                        MessageIcon::Warning);
        QCOMPARE(answer.title, QStringLiteral("Laufzeitfehler"));
        QCOMPARE(answer.icon, QMessageBox::Warning);

        answer.press(QMessageBox::No);
        QVERIFY(!prompts.askYesNo(QStringLiteral("Frage?")));
        answer.press(QMessageBox::Yes);
        QVERIFY(prompts.askYesNo(QStringLiteral("Frage?")));
        QCOMPARE(answer.icon, QMessageBox::Question);

        answer.press(QMessageBox::Cancel);
        QCOMPARE(prompts.askYesNoCancel(QStringLiteral("Frage?")), Answer::Cancel);
        answer.press(QMessageBox::No);
        QCOMPARE(prompts.askYesNoCancel(QStringLiteral("Frage?")), Answer::No);

        // Lines broken by carriage returns alone still show as lines.
        answer.press(QMessageBox::Yes);
        QCOMPARE(prompts.askYesNoCancel(QStringLiteral("Ja;\r\rNein;\r\nAbbrechen")), Answer::Yes);
        QCOMPARE(answer.text, QStringLiteral("Ja;\n\nNein;\nAbbrechen"));
    }

    // An accepted printer dialog prints at once; the pages on the screen are the preview's, a
    // command of its own.
    void printerDialogPrintsAndPreviewShows_data() {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<bool>("written");
        QTest::newRow("print") << false << QStringList{"QPrintDialog"} << true;
        QTest::newRow("preview") << true << QStringList{"QPrintPreviewDialog"} << false;
    }
    void printerDialogPrintsAndPreviewShows() {
        QFETCH(bool, preview);
        QWidget parent;
        QtUserPrompts prompts(&parent);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("seite.pdf"));
        prompts.printer().setOutputFormat(QPrinter::PdfFormat);
        prompts.printer().setOutputFileName(pdf);
        QStringList dialogs;
        std::function<void()> answer = [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialogs << QString::fromLatin1(dialog->metaObject()->className());
            if (qobject_cast<QPrintDialog*>(dialog))
                dialog->accept();
            else
                dialog->reject();
            QTimer::singleShot(0, &parent, answer);
        };
        QTimer::singleShot(0, &parent, answer);
        int runs = 0;
        const PrintJob job = [&runs](Printer& printer) {
            ++runs;
            printer.drawText(1000, 1000, QStringLiteral("Zug Nr. 1"));
        };
        QVERIFY(preview ? prompts.preview(QStringLiteral("Seitenansicht"), job)
                        : prompts.print(QStringLiteral("Drucken"), job));
        QTEST(dialogs, "dialogs");
        QVERIFY(runs >= 1);
        QFETCH(bool, written);
        QCOMPARE(QFileInfo(pdf).size() > 0, written);
    }

    // The reports of one save are one box with every text on its own line, in order.
    void reportsShareOneBox() {
        QWidget parent;
        QtUserPrompts prompts(&parent);
        int boxes = 0;
        QString text;
        std::function<void()> answer = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            ++boxes;
            text = box->text();
            box->button(QMessageBox::Ok)->click();
            // A second box would be answered too, and counted.
            QTimer::singleShot(0, &parent, answer);
        };
        QTimer::singleShot(0, &parent, answer);
        prompts.showReports({QStringLiteral("Das Gleisbild wurde gespeichert"),
                             QStringLiteral("Es wurden 4 Fahrstraßen erstellt")},
                            {}, MessageIcon::Information);
        QCOMPARE(boxes, 1);
        QCOMPARE(text, QStringLiteral("Das Gleisbild wurde gespeichert\n"
                                      "Es wurden 4 Fahrstraßen erstellt"));
    }

    // Enter answers with the default button: the safe one where the question says so.
    void yesNoDefaultButton_data() {
        QTest::addColumn<int>("requested");  // -1: the interface's default
        QTest::addColumn<int>("expected");
        QTest::newRow("unsaid") << -1 << int(QMessageBox::Yes);
        QTest::newRow("yes") << int(Answer::Yes) << int(QMessageBox::Yes);
        QTest::newRow("no") << int(Answer::No) << int(QMessageBox::No);
    }
    void yesNoDefaultButton() {
        QFETCH(int, requested);
        QFETCH(int, expected);
        QWidget parent;
        QtUserPrompts qtPrompts(&parent);
        UserPrompts& prompts = qtPrompts;
        ModalAnswer answer;
        answer.press(QMessageBox::No);
        if (requested < 0)
            prompts.askYesNo(QStringLiteral("Frage?"));
        else
            prompts.askYesNo(QStringLiteral("Frage?"), {}, static_cast<Answer>(requested));
        QCOMPARE(int(answer.defaultButton), expected);
    }

    // A user without a layout finds the demo railway in the first open dialog; afterwards the
    // layout dialogs open where the user chose a layout last. Other dialogs are left alone.
    void layoutDialogsOpenInTheLayoutFolder() {
        QTemporaryDir data;
        QTemporaryDir user;
        QTemporaryDir own;
        qputenv("KORVAT4W_DATA_DIR", QFile::encodeName(data.path()));
        qputenv("KORVAT4W_USER_DIR", QFile::encodeName(user.path()));
        QDir().mkpath(data.filePath("beispiel"));
        QFile demo(data.filePath("beispiel/Beispielanlage.MDB"));
        QVERIFY(demo.open(QIODevice::WriteOnly));
        demo.close();
        const QString demoCopy = user.filePath("Beispielanlage");

        QWidget parent;
        QtUserPrompts prompts(&parent);
        MemorySettingsStore store;
        prompts.setLayoutFolderStore(&store);
        QString shownFolder;
        // Notes the folder the dialog shows, then chooses file (or cancels when it is empty).
        auto choose = [&shownFolder](const QString& file) {
            QTimer::singleShot(0, [&shownFolder, file] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                shownFolder = dialog->directory().absolutePath();
                if (file.isEmpty()) {
                    dialog->reject();
                    return;
                }
                dialog->selectFile(file);
                QMetaObject::invokeMethod(dialog, "accept");  // protected in QFileDialog
            });
        };
        const QString layouts = QStringLiteral("Anlagendateien (*.MDB)|*.MDB");

        choose(demoCopy + "/Beispielanlage.MDB");
        QCOMPARE(prompts.openFileName(QStringLiteral("Öffnen"), layouts),
                 demoCopy + "/Beispielanlage.MDB");
        QCOMPARE(shownFolder, demoCopy);

        choose(own.filePath("bahnhof.MDB"));
        QCOMPARE(prompts.saveFileName(QStringLiteral("Speichern unter"), layouts),
                 own.filePath("bahnhof.MDB"));
        QCOMPARE(shownFolder, demoCopy);

        choose({});
        QCOMPARE(prompts.openFileName(QStringLiteral("Öffnen"), layouts), QString());
        QCOMPARE(shownFolder, QDir(own.path()).absolutePath());

        // A picture dialog does not move the layout folder.
        choose(demoCopy + "/Beispielanlage.MDB");
        prompts.openFileName(QStringLiteral("Öffnen"), QStringLiteral("Bilder (*.*)|*.*"));
        choose({});
        prompts.openFileName(QStringLiteral("Öffnen"), layouts);
        QCOMPARE(shownFolder, QDir(own.path()).absolutePath());
    }
};

QTEST_MAIN(TestShellUserPrompts)
#include "test_shell_userprompts.moc"
