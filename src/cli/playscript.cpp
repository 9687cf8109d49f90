#include "playscript.h"

#include <QRegularExpression>

#include "app/program.h"
#include "base/form.h"
#include "diagram/grid.h"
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
        {QStringLiteral("menu"), 1, 1, false},  {QStringLiteral("click"), 1, 1, false},
        {QStringLiteral("press"), 2, 2, false}, {QStringLiteral("set"), 2, 2, true},
        {QStringLiteral("answer"), 0, 0, true}, {QStringLiteral("wait"), 1, 1, false},
        {QStringLiteral("print"), 2, 2, false},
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

bool seconds(const QString& text, double* value) {
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && *value >= 0 && *value <= 24 * 3600;
}

}  // namespace

bool parsePlayScript(const QString& script, QList<PlayLine>* lines, QTextStream& err) {
    const QStringList raw = script.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QString text = raw[i];
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        PlayLine line;
        line.number = static_cast<int>(i + 1);
        QStringList first;
        QString afterVerb;
        takeWords(text, 1, &first, &afterVerb);
        line.verb = first.front();
        const auto verb = std::find_if(verbs().begin(), verbs().end(),
                                       [&](const Verb& v) { return v.name == line.verb; });
        bool understood = verb != verbs().end();
        if (understood && verb->rest) {
            understood = takeWords(afterVerb, verb->maxArgs, &line.args, &line.rest);
        } else if (understood) {
            line.args =
                afterVerb.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            understood = line.args.size() >= verb->minArgs && line.args.size() <= verb->maxArgs;
        }
        int cell = 0;
        double value = 0;
        if (understood && line.verb == QLatin1String("click"))
            understood = cellNumber(line.args[0], &cell);
        if (understood && line.verb == QLatin1String("wait"))
            understood = seconds(line.args[0], &value);
        if (understood && line.verb == QLatin1String("print"))
            understood = line.args[0] == QLatin1String("label") && cellNumber(line.args[1], &cell);
        if (!understood) {
            err << "Zeile " << line.number << " nicht verstanden: " << trimmed << '\n';
            return false;
        }
        lines->append(line);
    }
    return true;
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
        if (!m_program.runMenuItem(line.args[0]))
            return fail(line, QStringLiteral("Menüpunkt %1 gibt es hier nicht").arg(line.args[0]));
        return true;
    }
    if (verb == QLatin1String("click")) {
        m_program.clicks.dispatch(m_program.state.marks, line.args[0].toInt());
        return true;
    }
    if (verb == QLatin1String("wait")) {
        const auto ms = static_cast<qint64>(line.args[0].toDouble() * 1000);
        if (m_fakeClock)
            m_fakeClock->advance(ms);
        else
            m_program.clock.pause(static_cast<int>(ms));
        return true;
    }
    if (verb == QLatin1String("print")) {
        m_out << m_program.grid.cell(line.args[1].toInt()).label << '\n';
        m_out.flush();
        return true;
    }
    // press and set: a control of an open window.
    Form* form = m_program.openForm(line.args[0]);
    if (!form)
        return fail(line, QStringLiteral("Fenster %1 ist nicht offen").arg(line.args[0]));
    const QString& control = line.args[1];
    if (!form->hasControl(control))
        return fail(line, QStringLiteral("%1 hat kein Element %2").arg(line.args[0], control));
    const bool done =
        verb == QLatin1String("press") ? form->press(control) : form->set(control, line.rest);
    if (!done)
        return fail(line, QStringLiteral("%1 in %2 lässt das nicht zu (verborgen, gesperrt oder "
                                         "kein solcher Eintrag)")
                              .arg(control, line.args[0]));
    return true;
}

}  // namespace korvat::cli
