#include "playscript.h"

#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>
#include <chrono>

#include "app/program.h"
#include "base/form.h"
#include "diagram/grid.h"
#include "headlessview.h"
#include "playclock.h"
#include "playprompts.h"

namespace korvat::cli {

namespace {

// What each action takes before the rest of its line.
struct Verb {
    QString name;
    int minArgs;
    int maxArgs;
    bool rest;  // the rest of the line is one argument (a value or an answer)
};

const QList<Verb>& verbs() {
    static const QList<Verb> list = {
        {QStringLiteral("menu"), 1, 1, false},    {QStringLiteral("click"), 1, 1, false},
        {QStringLiteral("press"), 2, 2, false},   {QStringLiteral("set"), 2, 2, true},
        {QStringLiteral("answer"), 0, 0, true},   {QStringLiteral("wait"), 1, 1, false},
        {QStringLiteral("print"), 1, 2, false},   {QStringLiteral("tick"), 0, 1, false},
        {QStringLiteral("contact"), 1, 1, false}, {QStringLiteral("key"), 2, 2, false},
    };
    return list;
}

// Splits "verb a b rest of line" into count words and what follows them, as typed.
bool takeWords(const QString& text, int count, QStringList* words, QString* rest) {
    qsizetype at = 0;
    for (int n = 0; n < count; ++n) {
        while (at < text.size() && text[at].isSpace()) ++at;
        if (at == text.size())
            return false;
        const qsizetype start = at;
        while (at < text.size() && !text[at].isSpace()) ++at;
        words->append(text.mid(start, at - start));
    }
    // One blank separates the words from the value; any further blank belongs to the value.
    if (count > 0 && at < text.size())
        ++at;
    *rest = text.mid(at);
    return true;
}

bool cellNumber(const QString& text, int* cell) {
    bool ok = false;
    *cell = text.toInt(&ok);
    return ok && isCellIndex(*cell);
}

// The main window's timer interval.
constexpr int kTickMs = 1300;

bool numberIn(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

bool printable(const QStringList& args) {
    int cell = 0;
    if (args[0] == QLatin1String("label"))
        return args.size() == 2 && cellNumber(args[1], &cell);
    if (args[0] == QLatin1String("registry"))
        return args.size() == 1;
    // A window and one of its controls.
    return args.size() == 2;
}

// The keys a window takes from the keyboard, by the names on the keys; 0 for any other.
int keyCode(const QString& name) {
    if (name == QLatin1String("Up"))
        return Qt::Key_Up;
    if (name == QLatin1String("Down"))
        return Qt::Key_Down;
    if (name == QLatin1String("Space"))
        return Qt::Key_Space;
    if (name.startsWith(QLatin1Char('F')) && name.size() <= 3 && numberIn(name.mid(1), 1, 12))
        return Qt::Key_F1 + name.mid(1).toInt() - 1;
    return 0;
}

// What a control shows: a check box or option "an" or "aus", a text box or list its text, any
// other control its caption.
QString shownText(const Control& control) {
    switch (control.kind) {
        case Control::CheckBox:
        case Control::Option:
            return control.checked ? QStringLiteral("an") : QStringLiteral("aus");
        case Control::TextBox:
        case Control::List:
            return control.text;
        case Control::Label:
        case Control::Button:
            break;
    }
    return control.caption;
}

bool seconds(const QString& text, double* value) {
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && *value >= 0 && *value <= 24 * 3600;
}

}  // namespace

LineKind parsePlayLine(const QString& text, int number, PlayLine* line, QTextStream& err) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
        return LineKind::Nothing;
    *line = PlayLine();
    line->number = number;
    QStringList first;
    QString afterVerb;
    takeWords(text, 1, &first, &afterVerb);
    line->verb = first.front();
    const auto verb = std::find_if(verbs().begin(), verbs().end(),
                                   [&](const Verb& v) { return v.name == line->verb; });
    bool understood = verb != verbs().end();
    if (understood && verb->rest) {
        understood = takeWords(afterVerb, verb->maxArgs, &line->args, &line->rest);
    } else if (understood) {
        line->args =
            afterVerb.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        understood = line->args.size() >= verb->minArgs && line->args.size() <= verb->maxArgs;
    }
    int cell = 0;
    double value = 0;
    if (understood && line->verb == QLatin1String("click"))
        understood = cellNumber(line->args[0], &cell);
    if (understood && line->verb == QLatin1String("wait"))
        understood = seconds(line->args[0], &value);
    if (understood && line->verb == QLatin1String("print"))
        understood = printable(line->args);
    if (understood && line->verb == QLatin1String("tick") && !line->args.isEmpty())
        understood = numberIn(line->args[0], 1, 100000);
    if (understood && line->verb == QLatin1String("key"))
        understood = keyCode(line->args[1]) != 0;
    if (understood && line->verb == QLatin1String("contact"))
        understood = numberIn(line->args[0], 1, Autoauflösung::kContacts);
    if (!understood) {
        err << "Zeile " << number << " nicht verstanden: " << trimmed << '\n';
        return LineKind::Refused;
    }
    return LineKind::Action;
}

PlayRunner::PlayRunner(Program& program, HeadlessView& view, PlayPrompts& prompts,
                       PlayClock* fakeClock, QTextStream& out, QTextStream& err)
    : m_program(program),
      m_view(view),
      m_prompts(prompts),
      m_fakeClock(fakeClock),
      m_out(out),
      m_err(err),
      m_nextTickMs(program.clock.monotonicMs() + kTickMs) {}

// In real time the program goes on meanwhile, as it does between the user's actions: servers
// answer, ports deliver their data, timers fire.
void PlayRunner::moveClockTo(qint64 monotonicMs) {
    if (m_fakeClock) {
        const qint64 ahead = monotonicMs - m_program.clock.monotonicMs();
        if (ahead > 0)
            m_fakeClock->advance(ahead);
        return;
    }
    for (qint64 left = monotonicMs - m_program.clock.monotonicMs(); left > 0;
         left = monotonicMs - m_program.clock.monotonicMs()) {
        QEventLoop loop;
        QTimer::singleShot(std::chrono::milliseconds(left), Qt::PreciseTimer, &loop,
                           &QEventLoop::quit);
        loop.exec();
    }
}

// The ticks fall where the timer would have fired meanwhile; a tick that took long (the contact
// module's pauses) makes the next one follow at once, as a timer that fell behind does.
void PlayRunner::waitRunningTicks(qint64 milliseconds) {
    const qint64 end = m_program.clock.monotonicMs() + milliseconds;
    while (m_nextTickMs <= end) {
        moveClockTo(m_nextTickMs);
        m_program.tick();
        m_nextTickMs += kTickMs;
    }
    moveClockTo(end);
}

void PlayRunner::runTicks(int count) {
    for (int n = 0; n < count; ++n) {
        if (m_fakeClock)
            m_fakeClock->advance(kTickMs);
        m_program.tick();
    }
    m_nextTickMs = m_program.clock.monotonicMs() + kTickMs;
}

bool PlayRunner::finished() const {
    return m_view.exitChosen();
}

bool PlayRunner::fail(const PlayLine& line, const QString& why) {
    m_err << "Zeile " << line.number << ": " << why << '\n';
    return false;
}

bool PlayRunner::run(const PlayLine& line) {
    const QString& verb = line.verb;
    if (verb == QLatin1String("answer")) {
        m_prompts.queueAnswer(line.rest);
        return true;
    }
    if (verb == QLatin1String("menu")) {
        if (!m_program.runMenuItem(line.args[0]) && !m_view.runItem(line.args[0]))
            return fail(line, QStringLiteral("Menüpunkt %1 gibt es hier nicht").arg(line.args[0]));
        return true;
    }
    if (verb == QLatin1String("click")) {
        m_program.clicks.dispatch(m_program.state.marks, line.args[0].toInt());
        return true;
    }
    if (verb == QLatin1String("wait")) {
        waitRunningTicks(static_cast<qint64>(line.args[0].toDouble() * 1000));
        return true;
    }
    if (verb == QLatin1String("tick")) {
        runTicks(line.args.isEmpty() ? 1 : line.args[0].toInt());
        return true;
    }
    if (verb == QLatin1String("contact")) {
        m_program.station.simulator.contacts().trigger(line.args[0].toInt());
        return true;
    }
    if (verb == QLatin1String("print") && line.args[0] == QLatin1String("registry")) {
        const DiagramLists& lists = m_program.lists;
        for (qsizetype k = 0; k < lists.eingFahrstrListe.size(); ++k)
            m_out << lists.eingFahrstrListe[k] << " | " << lists.FahrstrZeit.value(k) << " | "
                  << lists.Koordinaten.value(k) << '\n';
        m_out.flush();
        return true;
    }
    if (verb == QLatin1String("print") && line.args[0] == QLatin1String("label")) {
        m_out << m_program.grid.cell(line.args[1].toInt()).label << '\n';
        m_out.flush();
        return true;
    }
    // print, key, press and set: an open window.
    Form* form = m_program.openForm(line.args[0]);
    if (!form)
        form = m_view.openWindow(line.args[0]);
    if (!form)
        return fail(line, QStringLiteral("Fenster %1 ist nicht offen").arg(line.args[0]));
    if (verb == QLatin1String("key")) {
        // Only the throttle answers keys of its own.
        if (form != &m_program.fahrregler ||
            !m_program.fahrregler.keyPressed(keyCode(line.args[1])))
            return fail(
                line,
                QStringLiteral("%1 nimmt die Taste %2 nicht an").arg(line.args[0], line.args[1]));
        return true;
    }
    const QString& control = line.args[1];
    if (!form->hasControl(control))
        return fail(line, QStringLiteral("%1 hat kein Element %2").arg(line.args[0], control));
    if (verb == QLatin1String("print")) {
        m_out << shownText(form->control(control)) << '\n';
        m_out.flush();
        return true;
    }
    const bool done =
        verb == QLatin1String("press") ? form->press(control) : form->set(control, line.rest);
    if (!done)
        return fail(line, QStringLiteral("%1 in %2 lässt das nicht zu (verborgen, gesperrt oder "
                                         "kein solcher Eintrag)")
                              .arg(control, line.args[0]));
    return true;
}

}  // namespace korvat::cli
