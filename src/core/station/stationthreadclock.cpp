#include "station/stationthreadclock.h"

#include "station/stationqueue.h"

namespace korvat {

void StationThreadClock::pause(int milliseconds) {
    m_queue.pause(milliseconds);
}

}  // namespace korvat
