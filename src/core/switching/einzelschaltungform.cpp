#include "switching/einzelschaltungform.h"

#include "base/appstate.h"
#include "base/userprompts.h"
#include "diagram/grid.h"
#include "layoutfile/layoutdatabase.h"
#include "station/commandstationsession.h"
#include "switching/positioncaptions.h"
#include "switching/singleswitching.h"

namespace korvat {

namespace {

const QString kHeading = QStringLiteral("Überschrift");
const QString kTestfeld = QStringLiteral("Testfeld");
const QString kXyText = QStringLiteral("xyText");
const QString kOk = QStringLiteral("ok");
const QString kEnde = QStringLiteral("Ende");

}  // namespace

EinzelschaltungForm::EinzelschaltungForm(AppState& state, LayoutDatabase& db, Grid& grid,
                                         CommandStationSession& station, UserPrompts& prompts,
                                         QObject* parent)
    : Form(kWindowName, parent),
      m_state(state),
      m_db(db),
      m_grid(grid),
      m_station(station),
      m_prompts(prompts) {
    setCaption(kWindowName);
    declare(kHeading, Control::Label, kPrompt);
    declare(kTestfeld, Control::Label);
    declare(kXyText, Control::Label);
    setVisible({kTestfeld, kXyText}, false);
    for (int position = 1; position <= kPositions.size(); ++position)
        declare(kPositions.at(position - 1), Control::Option,
                QStringLiteral("Stellung %1").arg(position));
    setVisible(kPositions, false);
    declare(kOk, Control::Button, QStringLiteral("OK"));
    declare(kEnde, Control::Button, QStringLiteral("Beenden"));
}

void EinzelschaltungForm::load() {
    for (const QString& name : {kTestfeld, kXyText}) {
        Control& label = edit(name);
        label.caption.clear();
        label.tag.clear();
        label.toolTip.clear();
    }
    for (const QString& option : kPositions) edit(option).checked = false;
    setVisible(kPositions, false);
    edit(kHeading).caption = kPrompt;
    Q_EMIT changed();

    m_station.station.makeReady();
}

void EinzelschaltungForm::selectElement(int cell) {
    if (!isCellIndex(cell))
        return;
    const Cell& clicked = m_grid.cell(cell);
    const QString name = elementNameOfLabel(clicked.label);
    const PositionCaptions offered = positionCaptions(name);
    if (!offered.switchable())
        return;
    for (const QString& field : {kTestfeld, kXyText}) {
        Control& label = edit(field);
        label.caption = name;
        label.tag = QString::number(cell);
        label.toolTip = QString::number(clicked.tag);
    }
    // A position chosen for the previous element must not carry over: a hidden fourth option
    // would otherwise send a row of the element after this one.
    for (int index = 0; index < kPositions.size(); ++index) {
        Control& option = edit(kPositions.at(index));
        option.visible = index < offered.positions;
        option.checked = false;
        if (index < offered.captions.size() && !offered.captions.at(index).isNull())
            option.caption = offered.captions.at(index);
    }
    edit(kHeading).caption = name + QStringLiteral(" mit >ok< schalten");
    Q_EMIT changed();
}

void EinzelschaltungForm::pressed(const QString& name) {
    if (kPositions.contains(name))
        selectOption(name, kPositions);
    else if (name == kOk)
        switchSelected();
    else if (name == kEnde)
        Q_EMIT closeRequested();
}

int EinzelschaltungForm::selectedPosition() const {
    for (int index = 0; index < kPositions.size(); ++index) {
        const Control& option = control(kPositions.at(index));
        if (option.visible && option.checked)
            return index + 1;
    }
    return 0;
}

void EinzelschaltungForm::switchSelected() {
    const Control& chosen = control(kXyText);
    const int position = selectedPosition();
    if (control(kTestfeld).caption.isEmpty() || position == 0)
        return;
    switchElementByHand(m_db, m_grid, m_station, m_prompts, chosen.caption, chosen.tag.toInt(),
                        chosen.toolTip.toInt(), position);
}

}  // namespace korvat
