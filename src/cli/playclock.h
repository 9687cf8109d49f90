#pragma once

#include <QTime>

#include "base/clock.h"

namespace korvat::cli {

// The clock of `play --fake-clock`: the time of day stands still except when the script moves
// it, and the link's pauses return at once. They still count on the monotonic clock, so that a
// wait for the interface that measures itself in pauses ends as it would in real time.
class PlayClock final : public Clock {
public:
    explicit PlayClock(QTime start) : m_now(start) {}

    QTime timeOfDay() const override { return m_now; }
    qint64 monotonicMs() const override { return m_monotonic; }
    void pause(int milliseconds) override {
        if (milliseconds > 0)
            m_monotonic += milliseconds;
    }
    // The script's `wait`: both clocks move.
    void advance(qint64 milliseconds) {
        m_monotonic += milliseconds;
        m_now = m_now.addMSecs(static_cast<int>(milliseconds % (24 * 3600 * 1000)));
    }

private:
    QTime m_now;
    qint64 m_monotonic = 0;
};

}  // namespace korvat::cli
