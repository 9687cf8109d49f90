#include "trains/trainkeypanel.h"

#include <stdexcept>

namespace korvat {

namespace {
QStringList perSlot(const QString& value) {
    return QStringList(kTrainKeySlots, value);
}
}  // namespace

TrainKeyPanel::TrainKeyPanel(QObject* parent) : QObject(parent) {
    clear();
}

const TrainKeySlot& TrainKeyPanel::slot(int number) const {
    if (number < 1 || number > kTrainKeySlots)
        throw std::out_of_range("train key slot out of range");
    return m_slots[number - 1];
}

TrainKeySlot& TrainKeyPanel::editSlot(int number) {
    return const_cast<TrainKeySlot&>(std::as_const(*this).slot(number));
}

void TrainKeyPanel::clear() {
    m_slots.fill(TrainKeySlot{});
    Zugart.clear();
    Geschwindigkeit = perSlot(QString());
    Decoder = perSlot(QString());
    Fahrstufen = perSlot(QString());
    RichtLR = perSlot(QString());
    Bilder = perSlot(QString());
    IstGeschw = perSlot(QStringLiteral("0"));
    Lichtanaus = perSlot(QStringLiteral("0"));
    for (QStringList& function : Fanaus) function = perSlot(QStringLiteral("0"));
    ListNr.clear();
    FNr.clear();
    shown = false;
}

}  // namespace korvat
