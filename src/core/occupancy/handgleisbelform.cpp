#include "occupancy/handgleisbelform.h"

#include "occupancy/occupancylines.h"
#include "occupancy/occupancyselection.h"

namespace korvat {

namespace {
const QString kTurntableTrack = QStringLiteral("Drehscheibengleis");
}  // namespace

HandGleisbelForm::HandGleisbelForm(OccupancySelection& selection, UserPrompts& prompts,
                                   QObject* parent)
    : OccupancyEditorForm(
          kWindowName, QStringLiteral("Auswahl von Zugen aus der Zugliste für die Gleisbelegung"),
          selection, prompts, parent) {
    declare(QStringLiteral("xyFeld"), Control::TextBox);
    declare(QStringLiteral("xyText"), Control::TextBox);
    setVisible({QStringLiteral("xyFeld"), QStringLiteral("xyText")}, false);
}

void HandGleisbelForm::pickTrack(int cell, const QString& label) {
    if (!startPick(label))
        return;
    m_selection.gewähltesGleis = label;
    edit(QStringLiteral("xyFeld")).text = QString::number(cell);
    edit(QStringLiteral("xyText")).text = label;
    const bool listed = refuseListedTrack(label);
    selectLines({});
    if (!listed && !namesTrain(label)) {
        const bool twoTabs =
            label.contains(QLatin1String("Abstell")) || label.contains(kTurntableTrack);
        Control& list = edit(QStringLiteral("GleisListe"));
        list.items.append(lineForPickedTrack(label, twoTabs));
        selectLines({int(list.items.size()) - 1});
    } else if (!listed) {
        selectLines(linesOfTrainLabel(label));
    }
    finishPick();
}

QList<int> HandGleisbelForm::linesOfTrainLabel(const QString& label) const {
    const QStringList& lines = control(QStringLiteral("GleisListe")).items;
    QList<int> found;
    // All turntable tracks share one name, so the name alone would also select the lines of
    // the trains on the other turntable tracks, and deleting the selected line could then take
    // another train off the list. The train tells this track's line.
    const bool turntable = label.contains(kTurntableTrack);
    const QString track = label.section(QLatin1Char(';'), 0, 0);
    const QString train = trainOfLabel(label);
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const bool match = turntable ? line.contains(kTurntableTrack) && !train.isEmpty() &&
                                           trainOfLine(line) == train
                                     : trackOfLine(line) == track;
        if (match)
            found.append(i);
    }
    return found;
}

void HandGleisbelForm::selectLines(const QList<int>& lines) {
    Control& list = edit(QStringLiteral("GleisListe"));
    list.selection = lines;
    list.text = lines.isEmpty() ? QString() : list.items.at(lines.first());
}

}  // namespace korvat
