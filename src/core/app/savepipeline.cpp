/*
 * Saves the diagram and every table compiled from it inside one database transaction, and puts the
 * screen back when any step fails. runSavePipeline snapshots the cells, lists and caption into a
 * ScreenState. It runs runSteps with a HeldReports in place of the user's prompts, so the steps'
 * messages wait, and then commits. The held reports reach the user only after a commit. runSteps
 * clears and rewrites the tables in a fixed order, asking every SaveStepObserver before each step,
 * and any observer can stop the save there.
 */
#include "app/savepipeline.h"
#include "layoutfile/interfacesettingsrow.h"

#include "base/appstate.h"
#include "base/forwardingprompts.h"
#include "base/userprompts.h"
#include "compiler/exclusions.h"
#include "compiler/outputtable.h"
#include "compiler/routefinder.h"
#include "compiler/sectionanalysis.h"
#include "diagram/diagramlists.h"
#include "diagram/diagramsaver.h"
#include "diagram/grid.h"
#include "layoutfile/layoutdatabase.h"

namespace korvat {

namespace {

// Holds back what the steps report until the save is committed; questions go straight through,
// since the steps need their answers.
class HeldReports : public ForwardingPrompts {
public:
    // Only message() is overridden; questions pass through the forwarding base to the user
    // unchanged.
    explicit HeldReports(UserPrompts& user) : ForwardingPrompts(user) {}

    void message(const QString& text, const QString& title, MessageIcon icon) override {
        m_held.append({text, title, icon});
    }

    // The informational reports go out together, a warning on its own; the order stays.
    void show() {
        QStringList group;
        const Held* first = nullptr;
        auto flush = [&] {
            if (!group.isEmpty())
                m_user.showReports(group, first->title, first->icon);
            group.clear();
        };
        for (const Held& h : std::as_const(m_held)) {
            const bool informational =
                h.icon == MessageIcon::None || h.icon == MessageIcon::Information;
            // A group ends at a warning or at a change of title or icon. For example, Info A and B
            // titled T, Warning W, then Info C titled T2 give showReports([A,B], T), message(W),
            // showReports([C], T2).
            if (!informational ||
                (first && !group.isEmpty() && (h.title != first->title || h.icon != first->icon)))
                flush();
            if (!informational) {
                m_user.message(h.text, h.title, h.icon);
                continue;
            }
            if (group.isEmpty())
                first = &h;
            group << h.text;
        }
        flush();
        // Cleared so that a second show() repeats nothing.
        m_held.clear();
    }

private:
    struct Held {
        QString text;
        QString title;
        MessageIcon icon;
    };
    QList<Held> m_held;
};

// What a save changes outside the file, so that a failed one can put it back.
struct ScreenState {
    QList<Cell> cells;
    DiagramLists lists;
    QString caption;

    ScreenState(const Grid& grid, const DiagramLists& diagramLists, const AppState& state)
        : lists(diagramLists), caption(state.caption()) {
        cells.reserve(kCellCount);
        // Kept in row-major order; restore() pairs each cell with its snapshot by visiting in that
        // same order.
        grid.forEachRowMajor([this](int, const Cell& cell) { cells << cell; });
    }

    void restore(Grid& grid, DiagramLists& diagramLists, AppState& state) const {
        int k = 0;
        grid.forEachRowMajor([&](int index, const Cell& now) {
            const Cell& before = cells[k++];
            // Only tag, label and picture are compared; a cell that differs in any other field is
            // not rewritten.
            if (now.tag != before.tag || now.label != before.label || now.picture != before.picture)
                grid.setCell(index, before);
        });
        diagramLists = lists;
        state.setCaption(caption);
    }
};

bool runSteps(SavePipelineContext& c, UserPrompts& prompts, RuntimeError* error) {
    // Every observer must agree; if one refuses without setting the error, a general save failure
    // is recorded.
    auto reached = [&](SaveStep step) {
        for (SaveStepObserver* observer : std::as_const(c.observers)) {
            if (!observer->stepStarting(step, error)) {
                if (!error->isSet())
                    *error = {errors::kDatabaseFailure,
                              QStringLiteral("Die Anlagendatei konnte nicht gespeichert werden.")};
                return false;
            }
        }
        return true;
    };
    auto dbFailed = [&] {
        *error = c.db.lastError();
        return false;
    };

    if (!c.db.clear(tables::Gleisbild))
        return dbFailed();
    if (!reached(SaveStep::ClearRegistry))
        return false;
    // Dropping the set routes changes the live lists, which ScreenState puts back if the save
    // fails.
    c.lists.clearSetRoutes();

    if (!reached(SaveStep::SaveDiagram))
        return false;
    if (c.showPalette)
        c.showPalette();
    if (!GleisbildSpeichen(c.grid, c.db, prompts, error))
        return false;

    if (!reached(SaveStep::Caption))
        return false;
    // Changes the caption before the commit; a failed save restores the snapshot's caption.
    c.state.setCaptionSuffix(QStringLiteral(" - ") + c.state.Anlagendatei);

    // The exclusions work on the routes just written instead of reading the table back.
    QList<Row> routeRows;
    // The observer is asked first, so a refusal skips Zugfahrstraßen; routeRows it fills are
    // reused by the exclusions below.
    if (!reached(SaveStep::Routes) ||
        !Zugfahrstraßen(c.grid, c.db, c.lists, prompts, error, &routeRows))
        return false;
    if (!reached(SaveStep::Sections) || !GleisbildBelegung(c.grid, c.db, c.lists, prompts, error))
        return false;

    if (!reached(SaveStep::ClearExclusions))
        return false;
    if (!c.db.clear(tables::Ausschlüsse))
        return dbFailed();
    // Without computeExclusions the exclusion table is still cleared, so the saved file then holds
    // no exclusions.
    if (c.computeExclusions) {
        if (!reached(SaveStep::Exclusions) ||
            !FahrstrAusschluß(c.db, c.lists, prompts, c.progress, error, &routeRows))
            return false;
    }

    if (!reached(SaveStep::Outputs) ||
        !IN_OUT_Erstell(c.db, c.formatLetter, prompts, error,
                        c.keepAddresses ? EnteredAddresses::Keep : EnteredAddresses::Defaults))
        return false;

    if (!reached(SaveStep::InterfaceSettings) ||
        !storeInterfaceSettings(c.db, c.state.interface, error))
        return false;
    // A missing alsoWrite counts as success.
    return !c.alsoWrite || c.alsoWrite(error);
}

}  // namespace

bool runSavePipeline(SavePipelineContext& context, RuntimeError* error) {
    const ScreenState before(context.grid, context.lists, context.state);
    HeldReports reports(context.prompts);
    RuntimeError failure;
    bool ok;
    {
        // The block ends the transaction object before the screen is restored or any report is
        // shown.
        LayoutTransaction transaction(context.db);
        ok = transaction.isActive();
        // An inactive transaction runs no step at all.
        if (!ok)
            failure = context.db.lastError();
        else
            ok = runSteps(context, reports, &failure) && transaction.commit();
    }
    if (!ok) {
        before.restore(context.grid, context.lists, context.state);
        // The step's own error is preferred, then the database's last error, then a general save
        // failure.
        if (!failure.isSet())
            failure = context.db.lastError();
        if (!failure.isSet())
            failure = {errors::kDatabaseFailure,
                       QStringLiteral("Die Anlagendatei konnte nicht gespeichert werden.")};
        // The screen is restored even when the caller passes no error to fill.
        if (error)
            *error = failure;
        return false;
    }
    reports.show();
    return true;
}

void showSaveError(UserPrompts& prompts, const RuntimeError& error) {
    // The compiler's limit is shown as a plain warning with its own description; every other error
    // goes through showRuntimeError.
    if (error.number == errors::kCompilerLimit)
        prompts.message(error.description, {}, MessageIcon::Warning);
    else
        showRuntimeError(prompts, error);
}

}  // namespace korvat
