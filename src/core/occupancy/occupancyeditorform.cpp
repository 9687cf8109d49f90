#include "occupancy/occupancyeditorform.h"

#include "base/userprompts.h"
#include "occupancy/occupancylines.h"
#include "occupancy/occupancyselection.h"

namespace korvat {

OccupancyEditorForm::OccupancyEditorForm(const QString& windowName, const QString& caption,
                                         OccupancySelection& selection, UserPrompts& prompts,
                                         QObject* parent)
    : Form(windowName, parent), m_selection(selection), m_prompts(prompts) {
    setCaption(caption);
    declare(QStringLiteral("Aufford"), Control::Label);
    declare(QStringLiteral("GleisListe"), Control::List);
}

void OccupancyEditorForm::setLines(const QStringList& lines) {
    Control& list = edit(QStringLiteral("GleisListe"));
    list.items = lines;
    list.selection.clear();
    list.text.clear();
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

void OccupancyEditorForm::finishPick() {
    m_selection.Gleisgewählt = true;
    Q_EMIT changed();
}

}  // namespace korvat
