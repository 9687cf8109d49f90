// How long one accessory switching takes with no pause (Warte 0) on a pseudo-terminal, against
// the time its bytes need on the line. The ratio is the program's own overhead per switching.
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include "base/appstate.h"
#include "base/clock.h"
#include "layoutfile/layoutdatabase.h"
#include "silentprompts.h"
#include "station/deviceserialport.h"
#include "station/stationlink.h"

using namespace korvat;

namespace {

qint64 drain(int master) {
    char buffer[4096];
    qint64 total = 0;
    for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            return total;
        total += n;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        out << "no pseudo-terminal available\n";
        return 1;
    }
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

    Row row = LayoutDatabase::newRow(tables::IN_OUT);
    row.set(u"Ausgang", 1).set(u"DecoderNr", 5).set(u"DecoderAusgang", 3);
    row.set(u"DecAusgStellung", QStringLiteral("1"));

    for (const char* usb : {"0", "1"}) {
        for (const char* rate : {"19200", "115200"}) {
            AppState state;
            state.interface.comfeld = QStringLiteral("1");
            state.interface.Formatfeld = QStringLiteral("D");
            state.interface.Ratenfeld2 = QString::fromLatin1(rate);
            state.interface.deriveRatenfeld();
            state.interface.Warte = QStringLiteral("0");
            state.interface.USBfeld = QString::fromLatin1(usb);
            DeviceSerialPort port(QString::fromLocal8Bit(name));
            SystemClock clock;
            bench::SilentPrompts prompts;
            StationLink link(state, port, clock, prompts);
            link.Schnittstelle_einrichten();

            const int rounds = 200;
            qint64 bytes = 0;
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < rounds; ++i) {
                link.Schaltbefehl(row);
                bytes += drain(master);
            }
            const double perSwitching = double(timer.nsecsElapsed()) / 1e6 / rounds;
            const double frameBytes = usb[0] == '1' ? 6 : 4;
            const double lineMs =
                2 * frameBytes * 10 * 1000.0 / QString::fromLatin1(rate).toDouble();
            out << "USB " << usb << ", " << rate << " Bd: " << QString::number(perSwitching, 'f', 3)
                << " ms per switching, line " << QString::number(lineMs, 'f', 3) << " ms, ratio "
                << QString::number(perSwitching / lineMs, 'f', 2) << " (" << bytes << " bytes, "
                << prompts.messages << " messages)\n";
        }
    }
    ::close(slave);
    ::close(master);
    return 0;
}
