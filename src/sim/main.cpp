// korvat4w-sim: the simulated command station and contact module on a pseudo-terminal or a TCP
// port, for trying the program (or any XpressNet software) without a layout.
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTime>
#include <cstdio>

#include "sim/ptyendpoint.h"
#include "sim/tcpendpoint.h"
#include "sim/udpendpoint.h"
#include "station/framebytes.h"
#include "station/sim/simulator.h"

namespace {

using korvat::sim::Simulator;

QString stateSummary(const Simulator& simulator) {
    QString contacts;
    for (int contact = 1; contact <= 17; ++contact) {
        if (simulator.contacts().contact(contact))
            contacts += QStringLiteral(" %1").arg(contact);
    }
    return QStringLiteral("Gleisspannung %1, Nothalt %2, gemeldete Kontakte:%3")
        .arg(simulator.station().trackPower() ? QStringLiteral("ein") : QStringLiteral("aus"),
             simulator.station().allLocosStopped() ? QStringLiteral("ja") : QStringLiteral("nein"),
             contacts.isEmpty() ? QStringLiteral(" keine") : contacts);
}

// One line typed on the console: "k 3" (or "kontakt 3") lets a train pass contact 3,
// "status" shows the state, "hilfe" the commands.
void runConsoleCommand(Simulator& simulator, const QString& line, QTextStream& out) {
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    const QString command = words.first().toLower();
    if ((command == QLatin1String("k") || command == QLatin1String("kontakt")) &&
        words.size() == 2) {
        bool ok = false;
        const int contact = words.at(1).toInt(&ok);
        if (ok && contact >= 1 && contact <= 17) {
            simulator.contacts().trigger(contact);
            out << "Kontakt " << contact << " gemeldet" << Qt::endl;
            return;
        }
    } else if (command == QLatin1String("status")) {
        out << stateSummary(simulator) << Qt::endl;
        return;
    }
    out << "Befehle: k NR (Kontakt 1-17 melden), status, hilfe" << Qt::endl;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvat4w-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVAT_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulierte Digitalzentrale (XpressNet, Märklin-Interface, Z21) mit "
                       "ABACOM-Kontaktbaustein.\n"
                       "Ohne Option auf einem Pseudo-Terminal, dessen Pfad ausgegeben wird."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption tcpOption(QStringLiteral("tcp"),
                                       QStringLiteral("Als LAN-Schnittstelle auf TCP-Port PORT."),
                                       QStringLiteral("PORT"));
    parser.addOption(tcpOption);
    const QCommandLineOption z21Option(QStringLiteral("z21"),
                                       QStringLiteral("Als Z21 auf UDP-Port PORT (21105)."),
                                       QStringLiteral("PORT"));
    parser.addOption(z21Option);
    const QCommandLineOption dccexOption(
        QStringLiteral("dccex"), QStringLiteral("Als DCC-EX-Zentrale auf einem Pseudo-Terminal."));
    parser.addOption(dccexOption);
    const QCommandLineOption dccexTcpOption(
        QStringLiteral("dccex-tcp"), QStringLiteral("Als DCC-EX-Zentrale auf TCP-Port PORT."),
        QStringLiteral("PORT"));
    parser.addOption(dccexTcpOption);
    parser.process(app);
    const bool dccex = parser.isSet(dccexOption) || parser.isSet(dccexTcpOption);
    const QCommandLineOption& tcpChoice = parser.isSet(dccexTcpOption) ? dccexTcpOption : tcpOption;

    QTextStream out(stdout);
    QTextStream err(stderr);
    Simulator simulator;
    simulator.setExchangeObserver([&out, dccex](const Simulator::Exchange& exchange) {
        // DCC-EX speaks text: it is shown as written, one reply line after the other.
        const auto shown = [dccex](const QByteArray& bytes) {
            return dccex ? QString::fromLatin1(bytes.trimmed()).replace(u'\n', u' ')
                         : korvat::frameToString(bytes);
        };
        out << QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")) << "  "
            << shown(exchange.request) << "  " << exchange.requestText;
        if (!exchange.answer.isEmpty())
            out << "  ->  " << shown(exchange.answer) << "  " << exchange.answerText;
        out << Qt::endl;
    });

    korvat::sim::PtyEndpoint pty(simulator);
    korvat::sim::TcpEndpoint tcp(simulator);
    korvat::sim::UdpEndpoint udp(simulator);
    if (dccex) {
        pty.setProtocol(korvat::LineProtocol::DccEx);
        tcp.setProtocol(korvat::LineProtocol::DccEx);
    }
    QString error;
    if (parser.isSet(z21Option)) {
        bool ok = false;
        const uint port = parser.value(z21Option).toUInt(&ok);
        if (!ok || port > 65535 || !udp.listen(static_cast<quint16>(port), &error)) {
            err << "UDP-Port " << parser.value(z21Option) << " nicht verwendbar: " << error
                << Qt::endl;
            return 1;
        }
        out << "Z21-Simulator bereit auf UDP-Port " << udp.port() << Qt::endl;
    } else if (parser.isSet(tcpChoice)) {
        bool ok = false;
        const uint port = parser.value(tcpChoice).toUInt(&ok);
        if (!ok || port > 65535 || !tcp.listen(static_cast<quint16>(port), &error)) {
            err << "TCP-Port " << parser.value(tcpChoice) << " nicht verwendbar: " << error
                << Qt::endl;
            return 1;
        }
        out << "Simulator bereit auf TCP-Port " << tcp.port() << Qt::endl;
    } else {
        if (!pty.start(&error)) {
            err << "Kein Pseudo-Terminal: " << error << Qt::endl;
            return 1;
        }
        out << "Simulator bereit: " << pty.path() << Qt::endl;
    }
    out << "Eingabe: k NR meldet Kontakt NR, status zeigt den Zustand." << Qt::endl;

    QSocketNotifier console(STDIN_FILENO, QSocketNotifier::Read);
    QTextStream in(stdin);
    QObject::connect(&console, &QSocketNotifier::activated, &app, [&] {
        QString line;
        if (!in.readLineInto(&line)) {
            console.setEnabled(false);  // end of input: keep serving the line
            return;
        }
        runConsoleCommand(simulator, line, out);
    });
    return app.exec();
}
