#include "screenshotscript.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QQueue>
#include <QTextStream>

#include "app/frmmain.h"
#include "app/program.h"
#include "base/clock.h"
#include "base/form.h"
#include "base/settingsstore.h"
#include "base/userprompts.h"
#include "diagram/gleisbildwindow.h"

namespace korvat {

namespace {

QTextStream& errorOutput() {
    static QTextStream stream(stderr);
    return stream;
}

// Answers from the script; what the program tells is written to the error output, so that an
// unexpected message shows while the pictures are made.
class ScriptedAnswers final : public UserPrompts {
public:
    QQueue<QString> answers;

    void message(const QString& text, const QString&, MessageIcon) override {
        if (!answers.isEmpty() && answers.head() == QLatin1String("OK"))
            answers.dequeue();
        errorOutput() << "Meldung: " << text << Qt::endl;
    }
    bool askYesNo(const QString& text, const QString&, Answer defaultAnswer) override {
        return next(text, defaultAnswer) == Answer::Yes;
    }
    Answer askYesNoCancel(const QString& text, const QString&) override {
        return next(text, Answer::Cancel);
    }
    QString openFileName(const QString& title, const QString&) override { return fileName(title); }
    QString saveFileName(const QString& title, const QString&) override { return fileName(title); }
    bool print(const QString&, const PrintJob&) override { return false; }
    void setUpPrinter(const QString&) override {}

private:
    Answer next(const QString& text, Answer fallback) {
        const QString answer = answers.isEmpty() ? QString() : answers.dequeue();
        errorOutput() << "Frage: " << text << " -> " << (answer.isEmpty() ? "(Standard)" : answer)
                      << Qt::endl;
        if (answer == QLatin1String("Ja"))
            return Answer::Yes;
        if (answer == QLatin1String("Nein"))
            return Answer::No;
        if (answer == QLatin1String("Abbrechen"))
            return Answer::Cancel;
        return fallback;
    }
    QString fileName(const QString& title) {
        const QString answer = answers.isEmpty() ? QString() : answers.dequeue();
        errorOutput() << "Frage: " << title << " -> " << answer << Qt::endl;
        return answer.isEmpty() ? answer : QFileInfo(answer).absoluteFilePath();
    }
};

// The child window of that object name while it is shown.
QWidget* shownWindow(FrmMain& window, const QString& name) {
    for (QWidget* w : window.findChildren<QWidget*>(name)) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

class ScriptRun {
public:
    ScriptRun(const QString& outputDir) : m_outputDir(outputDir) {
        m_window.resize(1024, 768);
        m_window.show();
        settle();
    }

    // An empty text when the line ran, else what went wrong.
    QString run(const QString& line) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString& verb = words.first();
        const auto rest = [&line](int skip) {
            return line.section(QLatin1Char(' '), skip, -1, QString::SectionSkipEmpty);
        };
        if (verb == QLatin1String("size") && words.size() == 3) {
            m_window.resize(words[1].toInt(), words[2].toInt());
        } else if (verb == QLatin1String("answer") && words.size() >= 2) {
            m_prompts.answers.enqueue(rest(1));
        } else if (verb == QLatin1String("start") && words.size() == 2) {
            auto* button = m_window.findChild<QAbstractButton*>(
                QStringLiteral("Anfangsauswahl%1").arg(words[1]));
            if (!button || !button->isEnabled())
                return QStringLiteral("kein Knopf ") + words[1];
            button->click();
        } else if (verb == QLatin1String("menu") && words.size() == 2) {
            QAction* action = m_window.action(words[1]);
            if (!action || !action->isEnabled())
                return QStringLiteral("kein Menüpunkt ") + words[1];
            action->trigger();
        } else if (verb == QLatin1String("click") && words.size() == 2) {
            Q_EMIT m_window.gleisbild()->cellClicked(words[1].toInt());
        } else if (verb == QLatin1String("press") && words.size() == 3) {
            QWidget* window = shownWindow(m_window, words[1]);
            auto* button = window ? window->findChild<QAbstractButton*>(words[2]) : nullptr;
            if (!button || !button->isEnabled())
                return QStringLiteral("kein Knopf ") + words[2];
            button->click();
        } else if (verb == QLatin1String("set") && words.size() >= 4) {
            return set(words[1], words[2], rest(3));
        } else if (verb == QLatin1String("resize") && words.size() == 4) {
            // A window that scrolls sideways shows its widest lines in a wider frame.
            QWidget* content = shownWindow(m_window, words[1]);
            QWidget* frame = content ? content->parentWidget() : nullptr;
            if (!frame)
                return QStringLiteral("kein Fenster ") + words[1];
            frame->resize(words[2].toInt(), words[3].toInt());
        } else if (verb == QLatin1String("tick")) {
            for (int n = words.size() > 1 ? words[1].toInt() : 1; n > 0; --n) m_program.tick();
        } else if (verb == QLatin1String("shot") && (words.size() <= 3 || words.size() == 7)) {
            const QRect part = words.size() == 7 ? QRect(words[3].toInt(), words[4].toInt(),
                                                         words[5].toInt(), words[6].toInt())
                                                 : QRect();
            return shot(words.value(1), words.value(2), part);
        } else {
            return QStringLiteral("unbekannte Zeile");
        }
        settle();
        return {};
    }

private:
    QString set(const QString& windowName, const QString& control, const QString& value) {
        if (Form* form = m_program.openForm(windowName))
            return form->set(control, value) ? QString() : QStringLiteral("nicht gesetzt");
        QWidget* window = shownWindow(m_window, windowName);
        QWidget* widget = window ? window->findChild<QWidget*>(control) : nullptr;
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->setText(value);
            Q_EMIT edit->textEdited(value);
        } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
            box->setCurrentText(value);
        } else {
            return QStringLiteral("kein Feld ") + control;
        }
        settle();
        return {};
    }

    QString shot(const QString& file, const QString& windowName, const QRect& part) {
        settle();
        QWidget* target = &m_window;
        if (!windowName.isEmpty()) {
            QWidget* content = shownWindow(m_window, windowName);
            target = content ? qobject_cast<QMdiSubWindow*>(content->parentWidget()) : nullptr;
            if (!target)
                return QStringLiteral("kein Fenster ") + windowName;
            // The picture shows the window as the user works in it, not faded behind another.
            m_window.mdiArea()->setActiveSubWindow(static_cast<QMdiSubWindow*>(target));
            settle();
        }
        const QString path = QDir(m_outputDir).filePath(file);
        const QPixmap picture =
            target->grab(part.isNull() ? QRect(QPoint(0, 0), QSize(-1, -1)) : part);
        return picture.save(path) ? QString() : QStringLiteral("nicht gespeichert: ") + path;
    }

    // Lets the windows lay themselves out and paint before the next gesture or picture.
    static void settle() {
        for (int round = 0; round < 5; ++round) QApplication::processEvents();
    }

    QString m_outputDir;
    ScriptedAnswers m_prompts;
    SystemClock m_clock;
    MemorySettingsStore m_settings;
    Program m_program{m_prompts, m_clock, m_settings};
    FrmMain m_window{m_program};
};

}  // namespace

int runScreenshotScript(const QString& script, const QString& outputDir) {
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        errorOutput() << script << ": " << file.errorString() << Qt::endl;
        return 1;
    }
    ScriptRun run(outputDir);
    int number = 0;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++number;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString failure = run.run(line);
        if (!failure.isEmpty()) {
            errorOutput() << script << ":" << number << ": " << failure << Qt::endl;
            return 1;
        }
    }
    return 0;
}

}  // namespace korvat
