#pragma once

#include <QDate>
#include <QTime>
#include <QtGlobal>

namespace korvat {

// Time of day, a monotonic clock and pauses; tests replace it so they never sleep.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QTime timeOfDay() const = 0;
    virtual qint64 monotonicMs() const = 0;
    virtual void pause(int milliseconds) = 0;
    // The day printed on the lists; a clock of its own time of day may keep the real one.
    virtual QDate today() const { return QDate::currentDate(); }

    int secondsSinceMidnight() const { return timeOfDay().msecsSinceStartOfDay() / 1000; }
};

class SystemClock final : public Clock {
public:
    QTime timeOfDay() const override;
    qint64 monotonicMs() const override;
    void pause(int milliseconds) override;
};

}  // namespace korvat
