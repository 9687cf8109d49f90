#pragma once

#include <QList>

#include "base/clock.h"

namespace korvat::test {

// A clock that only moves when told to or when the program pauses; pauses are recorded.
class FakeClock final : public Clock {
public:
    QTime now = QTime(12, 0);
    QDate date = QDate(2026, 3, 7);
    qint64 monotonic = 0;
    QList<int> pauses;

    QTime timeOfDay() const override { return now; }
    qint64 monotonicMs() const override { return monotonic; }
    QDate today() const override { return date; }
    void pause(int milliseconds) override {
        pauses.append(milliseconds);
        advance(milliseconds);
    }
    void advance(int milliseconds) {
        monotonic += milliseconds;
        now = now.addMSecs(milliseconds);
    }
};

}  // namespace korvat::test
