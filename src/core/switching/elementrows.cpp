#include "switching/elementrows.h"

#include "base/appstate.h"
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
    const StationLink& link = station.link;
    const QString& format = station.link.state().interface.Formatfeld;
    const bool knownFormat = link.isDcc() || format == QLatin1String("M");
    const int failuresBefore = link.portFailures();
    if (station.station.switchAccessory(row))
        return SwitchOutcome::Sent;
    return !knownFormat || link.portFailures() != failuresBefore ? SwitchOutcome::Unreachable
                                                                 : SwitchOutcome::Refused;
}

}  // namespace korvat
