#include "driving/zuegeform.h"

#include "driving/fahrreglerform.h"
#include "driving/throttlestate.h"
#include "layoutfile/installeddata.h"
#include "trains/trainkeypanel.h"

namespace korvat {

ZuegeForm::ZuegeForm(TrainKeyPanel& panel, ThrottleState& throttle, FahrreglerForm& fahrregler,
                     std::function<void()> closeThrottle, std::function<void()> openThrottle,
                     QObject* parent)
    : Form(kWindowName, parent),
      m_panel(panel),
      m_throttle(throttle),
      m_fahrregler(fahrregler),
      m_closeThrottle(std::move(closeThrottle)),
      m_openThrottle(std::move(openThrottle)) {
    setCaption(QStringLiteral("Loktastenfeld"));
    for (int slot = 1; slot <= kTrainKeySlots; ++slot) {
        declare(frame(slot), Control::Label);
        declare(image(slot), Control::Label);
        declare(key(slot), Control::Button);
    }
    connect(&m_panel, &TrainKeyPanel::changed, this, &ZuegeForm::refresh);
    refresh();
}

QString ZuegeForm::key(int slot) {
    return QStringLiteral("Zugicon(%1)").arg(slot);
}

QString ZuegeForm::image(int slot) {
    return QStringLiteral("Image1(%1)").arg(slot);
}

QString ZuegeForm::frame(int slot) {
    return QStringLiteral("Shape1(%1)").arg(slot);
}

ZuegeForm::KeyFace ZuegeForm::keyFace(int slot) const {
    const TrainKeySlot& key = m_panel.slot(slot);
    if (key.highlighted)
        return KeyFace::Highlight;
    if (!key.caption.isEmpty() && !key.onLayout)
        return KeyFace::Workspace;
    return KeyFace::Button;
}

void ZuegeForm::refresh() {
    for (int slot = 1; slot <= kTrainKeySlots; ++slot) {
        const TrainKeySlot& data = m_panel.slot(slot);
        Control& button = edit(key(slot));
        button.caption = data.caption;
        button.tag = data.tag;
        button.toolTip = data.toolTip;
        button.text = data.keyPicture > 0 ? QString::number(data.keyPicture) : QString();
        Control& picture = edit(image(slot));
        picture.tag = installed::shownLocomotivePicture(data.iconPicture);
        picture.toolTip = data.iconToolTip;
        // Every moving train is framed yellow, the train in the throttle green.
        Control& border = edit(frame(slot));
        if (m_throttle.shown && m_throttle.slot == slot)
            border.text = kGreen;
        else if (m_panel.IstGeschw.value(slot - 1).trimmed().toDouble() > 0)
            border.text = kYellow;
        else
            border.text.clear();
        border.visible = !border.text.isEmpty();
    }
    Q_EMIT changed();
}

void ZuegeForm::pressed(const QString& name) {
    int slot = 0;
    for (int i = 1; i <= kTrainKeySlots && slot == 0; ++i) {
        if (name == key(i))
            slot = i;
    }
    if (slot == 0)
        return;
    m_closeThrottle();
    const TrainKeySlot& data = m_panel.slot(slot);
    if (data.caption.isEmpty() || data.iconToolTip.endsWith(kNotOnLayout)) {
        refresh();
        return;
    }
    m_fahrregler.showTrain(slot);
    m_openThrottle();
    refresh();
}

}  // namespace korvat
