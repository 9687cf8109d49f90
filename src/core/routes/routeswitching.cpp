#include "routes/routeswitching.h"

#include "base/appstate.h"
#include "base/clock.h"
#include "layoutfile/row.h"
#include "station/serialport.h"
#include "station/stationlink.h"

namespace korvat {

namespace {

// The DCC passes: turnouts first so that no signal shows a clear aspect over a moving blade,
// tracks last so that power comes when the way is laid.
const QStringList& dccPassWords() {
    static const QStringList words = {QStringLiteral("Strang"), QStringLiteral("elem"),
                                      QStringLiteral("sign"), QStringLiteral("leis")};
    return words;
}

bool inPass(const Row& row, const QString& word) {
    return word.isEmpty() || row.text(u"ElementNr").contains(word) ||
           row.text(u"Stellung").contains(word);
}

enum class Sent { Yes, Refused, PortFailed };

Sent sendRow(StationLink& link, const Row& row, bool marklin) {
    const int failuresBefore = link.portFailures();
    bool sent = false;
    if (marklin) {
        sent = link.MM_Schaltbefehl(row);
        // The interface needs a rest after the solenoids are off before the next command.
        if (sent) {
            link.clock().pause(StationLink::kMarklinPauseMs);
            link.port().clearBuffers();
        }
    } else {
        sent = link.Schaltbefehl(row);
    }
    if (sent)
        return Sent::Yes;
    return link.portFailures() > failuresBefore ? Sent::PortFailed : Sent::Refused;
}

}  // namespace

bool switchRouteOutputs(StationLink& link, const QList<Row>& inOut,
                        const QStringList& ausgangsListe, RouteSwitching how) {
    const QString& format = link.state().interface.Formatfeld;
    const bool marklin = format == QLatin1String("M");
    if (!marklin && !link.isDcc())
        return true;
    if (marklin ? !link.prepareMarklin() : !link.Schnittstelle_einrichten())
        return false;

    // Motorola and the switching back go in one pass over everything.
    const QStringList passes =
        marklin || how == RouteSwitching::Release ? QStringList{QString()} : dccPassWords();
    const bool keepMainSignals = !marklin && how == RouteSwitching::SetShuntingRoute;

    for (const QString& word : passes) {
        // Each pass starts afresh: carried over from the pass before, the list's last entry
        // would hide its first one whenever both are the same output (a route with a single
        // output would never show its signal).
        QString previous;
        for (const QString& entry : ausgangsListe) {
            const bool repeated = entry == previous;
            previous = entry;
            const int output = entry.trimmed().toInt();
            if (repeated || output == 0)
                continue;
            for (const Row& row : inOut) {
                if (row.integer(u"Ausgang") != output || !inPass(row, word))
                    continue;
                if (keepMainSignals &&
                    row.text(u"ElementNr").contains(QStringLiteral("Hauptsignal")))
                    continue;
                if (sendRow(link, row, marklin) == Sent::PortFailed)
                    return false;
            }
        }
    }
    return true;
}

}  // namespace korvat
