#include "occupancy/occupancyeditorform.h"

#include "base/userprompts.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/schema.h"
#include "occupancy/occupancylines.h"
#include "occupancy/occupancyselection.h"

namespace korvat {

OccupancyEditorForm::OccupancyEditorForm(const QString& windowName, const QString& caption,
                                         const QString& endCaption, Cancel cancel,
                                         OccupancySelection& selection, AppState& state,
                                         LayoutDatabase& db, Grid& grid, UserPrompts& prompts,
                                         QObject* parent)
    : Form(windowName, parent),
      m_selection(selection),
      m_state(state),
      m_db(db),
      m_grid(grid),
      m_prompts(prompts) {
    setCaption(caption);
    declare(QStringLiteral("Gesamtzug"), Control::List);
    declare(QStringLiteral("Überschrift"), Control::Label,
            QStringLiteral("Zugliste mit den definierten Zügen für Ihre Modelleisenbahn"));
    declare(QStringLiteral("Auswahl"), Control::Button,
            QStringLiteral("den ausgewählten Zug aus der oberen Zugliste in die Gleisbelegung "
                           "darunter übertragen"));
    declare(QStringLiteral("Überschrift2"), Control::Label,
            QStringLiteral("belegtes Gleis vom Gleisbild     Charakterisierung des Zuges "
                           "(Zugart, Lok, Wagen)"));
    declare(QStringLiteral("GleisListe"), Control::List);
    declare(QStringLiteral("Löschen"), Control::Button,
            QStringLiteral("Gleisbelegung für dieses Gleis löschen"));
    declare(QStringLiteral("neuesGleis"), Control::Button,
            QStringLiteral("neues Gleis für eine Gleisbelegung auswählen"));
    declare(QStringLiteral("Ende"), Control::Button, endCaption);
    if (cancel == Cancel::Offered)
        declare(QStringLiteral("Abbruch"), Control::Button, QStringLiteral("Abbrechen"));
    declare(QStringLiteral("Aufford"), Control::Label);
}

void OccupancyEditorForm::setLines(const QStringList& lines) {
    Control& list = edit(QStringLiteral("GleisListe"));
    list.items = lines;
    list.selection.clear();
    list.text.clear();
    Q_EMIT changed();
}

void OccupancyEditorForm::setPrompt(const QString& text) {
    edit(QStringLiteral("Aufford")).caption = text;
    Q_EMIT changed();
}

bool OccupancyEditorForm::startPick(const QString& label) {
    if (m_selection.Gleisgewählt || !label.contains(QLatin1String("leis")))
        return false;
    Q_EMIT showRequested();
    edit(QStringLiteral("Aufford")).caption =
        QStringLiteral("Wählen Sie einen Zug für ") + label + QStringLiteral(" aus!");
    return true;
}

bool OccupancyEditorForm::refuseListedTrack(const QString& label) {
    for (const QString& line : control(QStringLiteral("GleisListe")).items) {
        if (trackOfLine(line) == label) {
            m_prompts.message(label + QStringLiteral(" existiert schon, bitte erst löschen!"));
            return true;
        }
    }
    return false;
}

bool OccupancyEditorForm::refuseTrainOnLine(const QString& line, const QString& train) {
    if (!line.contains(train))
        return false;
    m_prompts.message(QStringLiteral("Zug ") + train +
                      QStringLiteral(" existiert bereits, bitte erst löschen!"));
    return true;
}

void OccupancyEditorForm::finishPick() {
    m_selection.Gleisgewählt = true;
    Q_EMIT changed();
}

void OccupancyEditorForm::clearForLoad() {
    keineZüge = false;
    m_selection.Gleisgewählt = false;
    m_selection.gewähltesGleis.clear();
    for (const QString& name : {QStringLiteral("Gesamtzug"), QStringLiteral("GleisListe")}) {
        Control& list = edit(name);
        list.items.clear();
        list.selection.clear();
        list.text.clear();
    }
    edit(QStringLiteral("Aufford")).caption.clear();
}

bool OccupancyEditorForm::loadTrains(QList<Row>& rows) {
    if (!m_db.rows(tables::Zugdef, &rows)) {
        reportFileError();
        return false;
    }
    Control& trains = edit(QStringLiteral("Gesamtzug"));
    for (const Row& row : rows) trains.items << row.text(u"ZugArt");
    return true;
}

QString OccupancyEditorForm::chosenTrain() const {
    const Control& trains = control(QStringLiteral("Gesamtzug"));
    return trains.items.contains(trains.text) ? trains.text : QString();
}

int OccupancyEditorForm::selectedLine() const {
    const Control& list = control(QStringLiteral("GleisListe"));
    int first = -1;
    for (const int line : list.selection) {
        if (line >= 0 && line < list.items.size() && (first < 0 || line < first))
            first = line;
    }
    return first;
}

void OccupancyEditorForm::selectLines(const QList<int>& lines) {
    Control& list = edit(QStringLiteral("GleisListe"));
    list.selection = lines;
    list.text = lines.isEmpty() ? QString() : list.items.at(lines.first());
}

bool OccupancyEditorForm::lastTrackWaitsForTrain() {
    const QStringList& all = control(QStringLiteral("GleisListe")).items;
    // A picked track ends after its tabs; the line is complete once a train follows them.
    if (all.isEmpty() || !trainOfLine(all.last()).isEmpty())
        return false;
    m_prompts.message(kTrackWithoutTrain);
    return true;
}

void OccupancyEditorForm::pickNewTrack() {
    if (lastTrackWaitsForTrain())
        return;
    m_selection.Gleisgewählt = false;
    Q_EMIT hideRequested();
}

void OccupancyEditorForm::reportFileError() {
    showRuntimeError(m_prompts, m_db.lastError());
}

QStringList& OccupancyEditorForm::lines() {
    return edit(QStringLiteral("GleisListe")).items;
}

void OccupancyEditorForm::typed(const QString& name) {
    // A line chosen by hand (or by a script) is the one the buttons work on.
    if (name == QLatin1String("GleisListe")) {
        const Control& list = control(name);
        const int line = int(list.items.indexOf(list.text));
        edit(name).selection = line < 0 ? QList<int>{} : QList<int>{line};
    }
}

}  // namespace korvat
