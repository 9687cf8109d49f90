#pragma once

#include "base/clock.h"

namespace korvat {

class StationQueue;

// The clock of the station thread: time comes from the program's clock, and a pause waits on the
// queue, so that an emergency stop posted meanwhile goes out at once instead of after it.
class StationThreadClock final : public Clock {
public:
    StationThreadClock(const Clock& time, StationQueue& queue) : m_time(time), m_queue(queue) {}

    QTime timeOfDay() const override { return m_time.timeOfDay(); }
    qint64 monotonicMs() const override { return m_time.monotonicMs(); }
    void pause(int milliseconds) override;

private:
    const Clock& m_time;
    StationQueue& m_queue;
};

}  // namespace korvat
