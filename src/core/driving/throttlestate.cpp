#include "driving/throttlestate.h"

#include <cmath>

#include "trains/trainkeypanel.h"

namespace korvat {

namespace {
QString entry(const QStringList& list, int slot) {
    return list.value(slot - 1);
}
}  // namespace

void loadThrottle(const TrainKeyPanel& panel, int slot, bool setDirection,
                  ThrottleState& throttle) {
    const TrainKeySlot& key = panel.slot(slot);
    throttle.shown = true;
    throttle.slot = slot;
    throttle.Zugnr = key.caption;
    throttle.Geschw = entry(panel.Geschwindigkeit, slot);
    throttle.Fahrstufe = entry(panel.Fahrstufen, slot).trimmed().toInt();
    throttle.Decodernr = entry(panel.Decoder, slot);
    throttle.Lokbild = entry(panel.Bilder, slot);
    throttle.Regler = static_cast<int>(std::lround(entry(panel.IstGeschw, slot).toDouble()));
    throttle.Licht = entry(panel.Lichtanaus, slot).trimmed() == QLatin1String("1");

    // The tag reads "train, locomotive, wagons": split at the first comma, then the rest again.
    const QString tag = key.tag;
    const qsizetype first = tag.indexOf(QLatin1Char(','));
    throttle.Zugbez = first < 0 ? tag : tag.left(first);
    const QString rest = first < 0 ? QString() : tag.mid(first + 1);
    const qsizetype second = rest.indexOf(QLatin1Char(','));
    throttle.Lokbez = second < 0 ? rest : rest.left(second);
    throttle.Wagenbez = second < 0 ? QString() : rest.mid(second + 1);

    if (setDirection)
        throttle.direction2 = entry(panel.RichtLR, slot).trimmed().toInt() != 0;
}

int loadDepartingTrain(TrainKeyPanel& panel, ThrottleState& throttle, const QString& trainText,
                       KeyColour colour, bool setDirection) {
    if (trainText.isEmpty())
        return 0;
    int matched = 0;
    for (int slot = 1; slot <= kTrainKeySlots; ++slot) {
        TrainKeySlot& key = panel.editSlot(slot);
        if (key.caption.isEmpty() || key.toolTip.isEmpty() || !trainText.contains(key.toolTip))
            continue;
        key.highlighted = colour == KeyColour::Highlight;
        loadThrottle(panel, slot, setDirection, throttle);
        ++matched;
    }
    if (matched > 0)
        panel.announceChange();
    return matched;
}

}  // namespace korvat
