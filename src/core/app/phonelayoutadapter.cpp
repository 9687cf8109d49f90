#include "app/phonelayoutadapter.h"

#include <QSet>

#include "app/mainwindowview.h"
#include "app/modecommand.h"
#include "app/program.h"
#include "app/windowplacement.h"
#include "base/forwardingprompts.h"
#include "base/layoutguard.h"
#include "base/menuitems.h"
#include "base/userprompts.h"
#include "layoutfile/layoutdatabase.h"
#include "routes/routerows.h"
#include "routes/routescene.h"
#include "routes/routesetting.h"
#include "routes/strbildenform.h"
#include "switching/elementrows.h"
#include "switching/positioncaptions.h"
#include "switching/singleswitching.h"

namespace korvat {

namespace {

const QString kElementPrefix = QStringLiteral("KT");
const QString kTrainRoutePrefix = QStringLiteral("KRZ");
const QString kShuntingRoutePrefix = QStringLiteral("KRR");
const QString kEditorOn =
    QStringLiteral("Der Gleisbild-Editor ist eingeschaltet: vom Handy aus wird nichts geschaltet");

// Collects what the program tells the user, for the phone; the rest goes to the real user,
// though neither single switching nor the route setting asks anything.
class CapturedPrompts final : public ForwardingPrompts {
public:
    explicit CapturedPrompts(UserPrompts& user) : ForwardingPrompts(user) {}
    QStringList messages;

    void message(const QString& text, const QString&, MessageIcon) override { messages << text; }
};

// A route as the route list shows it: its kind and number, and the elements it starts and
// ends at, by the names they had when the routes were computed.
struct RouteLine {
    PhoneLayout::Entry entry;
    QString kind;
    int start = 0;
    int target = 0;
};

QList<RouteLine> routeLines(Program& program) {
    QList<RouteLine> lines;
    if (!program.state.layoutLoaded())
        return lines;
    QList<Row> rows;
    if (!program.db.rows(tables::Fahrstr, &rows))
        return lines;
    const QSet<QString> set(program.lists.eingFahrstrListe.cbegin(),
                            program.lists.eingFahrstrListe.cend());
    RouteLine open;
    bool opened = false;
    for (const Row& row : std::as_const(rows)) {
        const QString kind = row.text(u"ZugFahrRaWeg");
        const int number = row.integer(u"FahrstrNr");
        if (isRouteFirstRow(row)) {
            open = {};
            open.kind = kind;
            open.start = row.integer(u"xyneu");
            open.entry.userName = QStringLiteral("%1 %2: %3")
                                      .arg(kind)
                                      .arg(number)
                                      .arg(row.text(u"SigArt").mid(7).trimmed());
            opened = true;
        } else if (opened && isRouteLastRow(row) && kind == open.kind) {
            open.target = row.integer(u"xyneu");
            open.entry.userName += QStringLiteral(" - ") + row.text(u"SigArt").mid(3).trimmed();
            open.entry.systemName =
                (kind == kShuntingRoute ? kShuntingRoutePrefix : kTrainRoutePrefix) +
                QString::number(number);
            open.entry.state = set.contains(routeKey(kind, number)) ? 1 : 0;
            lines << open;
            opened = false;
        }
    }
    return lines;
}

// Where a phone may act: the layout open as the windows need it, and the diagram not being
// edited, which the phone must not end under the user's hands.
bool mayAct(Program& program, const QString& item, UserPrompts& prompts) {
    if (program.state.marks.isChecked(items::mnuEditEditor)) {
        prompts.message(kEditorOn);
        return false;
    }
    const ModeCommand command = ModeCommand::forItem(item);
    return checkLayoutGuard(program.state, prompts, command.guardName, command.guard);
}

}  // namespace

QList<PhoneLayout::Entry> ProgramPhoneLayout::elements() {
    QList<Entry> entries;
    if (!m_program.state.layoutLoaded())
        return entries;
    // Only elements with rows in IN_OUT can be switched at all.
    QList<Row> inOut;
    if (!m_program.db.rows(tables::IN_OUT, &inOut))
        return entries;
    QSet<QString> wired;
    for (const ElementRows& element : elementsOf(inOut)) wired.insert(element.name);
    QSet<QString> seen;
    m_program.grid.forEachRowMajor([&](int index, const Cell& cell) {
        const QString name = elementNameOfLabel(cell.label);
        if (name.isEmpty() || seen.contains(name) || !wired.contains(name) ||
            !positionCaptions(name).switchable())
            return;
        seen.insert(name);
        entries << Entry{kElementPrefix + QString::number(index), name,
                         shownPosition(name, cell.picture.kind)};
    });
    return entries;
}

QList<PhoneLayout::Entry> ProgramPhoneLayout::routes() {
    QList<Entry> entries;
    for (const RouteLine& line : routeLines(m_program)) entries << line.entry;
    return entries;
}

PhoneLayout::Outcome ProgramPhoneLayout::switchElement(const QString& systemName, int position) {
    CapturedPrompts prompts(m_program.prompts);
    Outcome outcome;
    if (mayAct(m_program, items::mnuExtrasEinzelstellung, prompts)) {
        bool isNumber = false;
        const int cell = systemName.mid(kElementPrefix.size()).toInt(&isNumber);
        if (systemName.startsWith(kElementPrefix) && isNumber && isCellIndex(cell)) {
            const Cell& shown = m_program.grid.cell(cell);
            m_program.station.station.makeReady();
            outcome.done =
                switchElementByHand(m_program.db, m_program.grid, m_program.station, prompts,
                                    elementNameOfLabel(shown.label), cell, shown.tag,
                                    position) == SingleSwitchOutcome::Switched;
        }
    }
    outcome.messages = prompts.messages;
    return outcome;
}

PhoneLayout::Outcome ProgramPhoneLayout::setRoute(const QString& systemName) {
    CapturedPrompts prompts(m_program.prompts);
    Outcome outcome;
    const bool shunting = systemName.startsWith(kShuntingRoutePrefix);
    const QString item =
        shunting ? items::mnuSteuernRangierwegbilden : items::mnuSteuernFahrstraßebilden;
    if (!mayAct(m_program, item, prompts)) {
        outcome.messages = prompts.messages;
        return outcome;
    }
    const QList<RouteLine> lines = routeLines(m_program);
    const auto line = std::find_if(lines.cbegin(), lines.cend(), [&](const RouteLine& candidate) {
        return candidate.entry.systemName == systemName;
    });
    if (line == lines.cend())
        return outcome;
    // The window of its own, filled by the clicks the user would make on start and target, so
    // the user's route window keeps what it shows.
    StrBildenForm form;
    form.load(line->kind);
    for (const int cell : {line->start, line->target}) {
        const QString label = isCellIndex(cell) ? m_program.grid.cell(cell).label : QString();
        if (shunting)
            form.clickShuntingRoute(cell, label);
        else
            form.clickTrainRoute(cell, label);
    }
    RouteScene scene{m_program.state,
                     m_program.db,
                     m_program.grid,
                     m_program.lists,
                     m_program.station.station,
                     m_program.clock,
                     m_program.trainKeys,
                     m_program.throttle,
                     prompts};
    const RouteSettingResult result = Fahrstraßenbildung(scene, form, m_program.zugauswahl);
    outcome.done = result.outcome == RouteSettingOutcome::Set;
    // The train that enters over the route is chosen on this computer, as after the window.
    if (result.trainChoice && m_program.hasView()) {
        m_program.zugauswahl.setOpen(true);
        m_program.view().showFormWindow(m_program.zugauswahl, placements::FahrstrBildungZugbeleg);
    }
    outcome.messages = prompts.messages;
    return outcome;
}

}  // namespace korvat
