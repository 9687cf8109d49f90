#include "routes/operatingtick.h"

#include "base/appstate.h"
#include "base/clock.h"
#include "diagram/diagramlists.h"
#include "routes/autoaufloesung.h"
#include "routes/defautoauflform.h"
#include "routes/routerows.h"
#include "routes/straufloesenform.h"
#include "station/commandstation.h"

namespace korvat {

namespace {
const QString kContactReleaseOn = QStringLiteral("Auto");
}  // namespace

OperatingTick::OperatingTick(AppState& state, DiagramLists& lists, StrAuflösenForm& release,
                             DefAutoauflForm& contacts, Autoauflösung& autoauflösung,
                             CommandStation& station, Clock& clock)
    : m_state(state),
      m_lists(lists),
      m_release(release),
      m_contacts(contacts),
      m_autoauflösung(autoauflösung),
      m_station(station),
      m_clock(clock) {}

void OperatingTick::run(int releaseSeconds, const std::function<void()>& release) {
    RuntimeError error;
    if (!periodicRoutine(releaseSeconds, &error)) {
        m_station.reportFailure(error);
        return;
    }
    if (!m_releaseRequested)
        return;
    m_releaseRequested = false;
    if (release)
        release();
}

bool OperatingTick::periodicRoutine(int releaseSeconds, RuntimeError* error) {
    m_releaseRequested = false;
    // The registry lists the routes in the order they were set: the first train route in it is
    // the oldest, and the only one that can be due before the others.
    const QStringList& keys = m_lists.eingFahrstrListe;
    qsizetype oldest = 0;
    while (oldest < keys.size() && keys[oldest].startsWith(QLatin1String("Rangi"))) ++oldest;
    if (oldest == keys.size())
        return true;

    const qint64 setSeconds = m_lists.FahrstrZeit.value(oldest).toLongLong();
    if (m_clock.monotonicMs() / 1000 < setSeconds + releaseSeconds) {
        if (m_state.Autoaufl != kContactReleaseOn)
            return true;
        Autoauflösung::Release contact;
        if (!m_autoauflösung.Autoaufl(m_state.interface, m_contacts.assignedCells(), &contact,
                                      error))
            return false;
        if (contact.requested) {
            m_release.setReleaseTarget(contact.cell, kTrainRoute);
            m_releaseRequested = true;
        }
        return true;
    }
    m_release.setReleaseTarget(m_lists.Koordinaten.value(oldest).toInt(),
                               routeKindOfKey(keys[oldest]));
    m_releaseRequested = true;
    return true;
}

}  // namespace korvat
