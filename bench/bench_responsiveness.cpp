// How long the windows' event loop stands still while a route is switched on a pseudo-terminal
// (twenty XpressNet outputs at Warten 105, five Märklin-Motorola outputs), once with the port on
// the windows' thread as before and once on the station thread; and how soon "Alles aus" is on
// the wire while such a route is being sent. Prints the figures; no thresholds.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "base/appstate.h"
#include "base/clock.h"
#include "base/settingsstore.h"
#include "layoutfile/layoutdatabase.h"
#include "silentprompts.h"
#include "station/commandstationsession.h"
#include "station/portmapping.h"

namespace {

using namespace korvat;
using Steady = std::chrono::steady_clock;

// The device side of a pseudo-terminal: collects what the program writes, with the moment a
// looked-for sequence first arrived.
class Wire {
public:
    Wire() {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(m_master);
        unlockpt(m_master);
        m_path = QString::fromLocal8Bit(ptsname(m_master));
        // Held open so that the line stays up between the program's opens.
        m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
        m_reader = std::thread([this] { read(); });
    }
    ~Wire() {
        m_stop = true;
        m_reader.join();
        ::close(m_slave);
        ::close(m_master);
    }
    QString path() const { return m_path; }
    void lookFor(const QByteArray& bytes) {
        std::lock_guard lock(m_mutex);
        m_wanted = bytes;
        m_found = {};
        m_bytes.clear();
    }
    Steady::time_point found() {
        std::lock_guard lock(m_mutex);
        return m_found;
    }

private:
    void read() {
        while (!m_stop) {
            pollfd fd{m_master, POLLIN, 0};
            if (poll(&fd, 1, 20) <= 0)
                continue;
            char buffer[256];
            const ssize_t got = ::read(m_master, buffer, sizeof buffer);
            if (got <= 0)
                continue;
            const Steady::time_point now = Steady::now();
            std::lock_guard lock(m_mutex);
            m_bytes.append(buffer, got);
            if (!m_wanted.isEmpty() && m_found == Steady::time_point{} &&
                m_bytes.contains(m_wanted)) {
                m_found = now;
                m_bytes.clear();
            }
            if (m_bytes.size() > 4096)
                m_bytes.remove(0, m_bytes.size() - 64);
        }
    }

    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    std::atomic<bool> m_stop{false};
    std::thread m_reader;
    std::mutex m_mutex;
    QByteArray m_bytes;
    QByteArray m_wanted;
    Steady::time_point m_found{};
};

QList<Row> outputs(int count) {
    QList<Row> rows;
    for (int decoder = 1; decoder <= count; ++decoder) {
        Row row = LayoutDatabase::newRow(tables::IN_OUT);
        row.set(u"Ausgang", decoder).set(u"DecoderNr", decoder).set(u"DecoderAusgang", 1);
        row.set(u"MM_Ausgang", decoder).set(u"DecAusgStellung", 1);
        rows << row;
    }
    return rows;
}

struct Station {
    AppState state;
    SystemClock clock;
    bench::SilentPrompts prompts;
    MemorySettingsStore store;
    CommandStationSession session{state, store, clock, prompts};

    Station(const QString& port, const QString& format, bool ownThread) {
        state.Anlagendatei = QStringLiteral("/tmp/bench.MDB");
        state.diagramVisible = true;
        state.interface.comfeld = QStringLiteral("1");
        state.interface.Formatfeld = format;
        state.interface.Ratenfeld = QStringLiteral("19200, N, 8, 1");
        state.interface.Warte = QStringLiteral("105");
        state.interface.USBfeld = QStringLiteral("1");
        PortMapping(store).setValue(1, port);
        if (ownThread)
            session.runOnStationThread();
    }
};

// The longest stand-still of the event loop, in ms, while the route is switched: a timer ticks
// every millisecond and the largest gap between two ticks is kept.
double longestStandStill(Station& station, const QList<Row>& rows, double* totalMs) {
    QEventLoop loop;
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer ticks;
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    QElapsedTimer total;
    QTimer::singleShot(10, [&] {
        total.start();
        station.session.station.switchRows(rows, RowBatch::Release);
        station.session.station.perform(
            Urgency::InOrder, [](CommandStation&) { return true; }, [&](bool) { loop.quit(); });
    });
    sinceTick.start();
    ticks.start();
    loop.exec();
    // A call that blocked until the end keeps the last tick from ever coming.
    longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
    *totalMs = total.nsecsElapsed() / 1e6;
    return longest;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    Wire wire;

    struct Route {
        const char* name;
        const char* format;
        int outputs;
    };
    for (const Route& route : {Route{"XpressNet, 20 outputs, Warten 105", "D", 20},
                               Route{"Märklin-Motorola, 5 outputs", "M", 5}}) {
        for (const bool ownThread : {false, true}) {
            Station station(wire.path(), QString::fromLatin1(route.format), ownThread);
            double totalMs = 0;
            const double longest = longestStandStill(station, outputs(route.outputs), &totalMs);
            out << route.name << (ownThread ? ", station thread" : ", windows' thread")
                << ": event loop blocked at most " << QString::number(longest, 'f', 1)
                << " ms while switching for " << QString::number(totalMs, 'f', 0) << " ms\n";
            out.flush();
        }
    }

    // "Alles aus" while the twenty outputs are being sent: from the call to its first frame on
    // the wire. One frame of the route may be on its way; its line time is part of the figure.
    Station station(wire.path(), QStringLiteral("D"), true);
    double worstMs = 0;
    double sumMs = 0;
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        wire.lookFor(QByteArray::fromHex("FFFE2180A1"));
        station.session.station.switchRows(outputs(20), RowBatch::Release);
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + 71 * round));
        const Steady::time_point asked = Steady::now();
        station.session.power.allesAus();
        station.session.waitUntilSent();
        QCoreApplication::sendPostedEvents();
        const double ms = std::chrono::duration<double, std::milli>(wire.found() - asked).count();
        worstMs = std::max(worstMs, ms);
        sumMs += ms;
    }
    out << "Alles aus during the route: on the wire after "
        << QString::number(sumMs / kRounds, 'f', 2) << " ms on average, at most "
        << QString::number(worstMs, 'f', 2) << " ms (" << kRounds << " rounds)\n";
    return 0;
}
