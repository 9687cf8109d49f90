#include "base/clock.h"

#include <QElapsedTimer>
#include <QThread>

namespace korvat {

QTime SystemClock::timeOfDay() const {
    return QTime::currentTime();
}

qint64 SystemClock::monotonicMs() const {
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

void SystemClock::pause(int milliseconds) {
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

}  // namespace korvat
