#include "routes/operatingtick.h"

#include <memory>

#include "base/appstate.h"
#include "base/clock.h"
#include "diagram/diagramlists.h"
#include "routes/autoaufloesung.h"
#include "routes/defautoauflform.h"
#include "routes/routerows.h"
#include "routes/straufloesenform.h"
#include "station/commandstation.h"
#include "station/contactcheck.h"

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
    bool askContacts = false;
    if (periodicRoutine(releaseSeconds, &askContacts)) {
        if (release)
            release();
    } else if (askContacts) {
        checkContacts(release);
    }
}

bool OperatingTick::periodicRoutine(int releaseSeconds, bool* askContacts) {
    // The registry lists the routes in the order they were set: the first train route in it is
    // the oldest, and the only one that can be due before the others.
    const QStringList& keys = m_lists.eingFahrstrListe;
    qsizetype oldest = 0;
    while (oldest < keys.size() && keys[oldest].startsWith(QLatin1String("Rangi"))) ++oldest;
    if (oldest == keys.size())
        return false;

    const qint64 setSeconds = m_lists.FahrstrZeit.value(oldest).toLongLong();
    if (m_clock.monotonicMs() / 1000 < setSeconds + releaseSeconds) {
        *askContacts = m_state.Autoaufl == kContactReleaseOn;
        return false;
    }
    m_release.setReleaseTarget(m_lists.Koordinaten.value(oldest).toInt(),
                               routeKindOfKey(keys[oldest]));
    return true;
}

void OperatingTick::checkContacts(const std::function<void()>& release) {
    // A slow module answers after the next tick; that tick must not ask a second time.
    if (m_checking)
        return;
    m_checking = true;
    auto check = std::make_shared<ContactCheck>();
    const quint32 waiting = m_autoauflösung.waitingContacts();
    m_station.perform(
        Urgency::InOrder,
        [check, waiting](CommandStation& station) {
            RuntimeError error;
            if (station.pollContactModule(waiting, check.get(), &error))
                return true;
            station.reportFailure(error);
            return false;
        },
        [this, check, release](bool checked) {
            m_checking = false;
            if (!checked)
                return;
            const Autoauflösung::Release contact =
                m_autoauflösung.Autoaufl(*check, m_contacts.assignedCells());
            if (!contact.requested)
                return;
            m_release.setReleaseTarget(contact.cell, kTrainRoute);
            if (release)
                release();
        });
}

}  // namespace korvat
