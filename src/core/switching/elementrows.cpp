#include "switching/elementrows.h"

#include "station/commandstationsession.h"

namespace korvat {

QList<ElementRows> elementsOf(const QList<Row>& inOut) {
    QList<ElementRows> elements;
    for (const Row& row : inOut) {
        const QString name = row.text(u"ElementNr");
        if (!name.trimmed().isEmpty())
            elements.append({name, {row}});
        else if (!elements.isEmpty())
            elements.last().rows.append(row);
    }
    return elements;
}

SwitchOutcome switchPosition(CommandStationSession& station, const ElementRows& element,
                             int position) {
    Row row = element.rows.at(position - 1);
    row.set(u"ElementNr", element.name);
    switch (station.station.switchAccessory(row)) {
        case Delivery::Sent:
            return SwitchOutcome::Sent;
        case Delivery::Refused:
            return SwitchOutcome::Refused;
        case Delivery::Unreachable:
            break;
    }
    return SwitchOutcome::Unreachable;
}

}  // namespace korvat
