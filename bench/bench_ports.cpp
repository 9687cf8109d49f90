// Throughput of the simulated line with the frame monitor attached: how many frames per second
// the program can hand to the simulator and have decoded for the Zentrale-Monitor, and how fast
// the decoder alone is. Prints the figures; no thresholds.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include "base/settingsstore.h"
#include "station/framedecoder.h"
#include "station/framemonitor.h"
#include "station/mappedserialport.h"
#include "station/portmapping.h"
#include "station/sim/simulator.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QList<QByteArray> frames{
        QByteArray::fromHex("52058DDA"),     QByteArray::fromHex("FFFE52058DDA"),
        QByteArray::fromHex("E412000318ED"), QByteArray::fromHex("E421000302C4"),
        QByteArray::fromHex("2181A0"),       QByteArray::fromHex("013F3FFC000000")};

    korvat::MemorySettingsStore store;
    korvat::PortMapping(store).setValue(1, QStringLiteral("Simulator"));
    korvat::sim::Simulator simulator;
    korvat::FrameMonitor monitor;
    korvat::MappedSerialPort port(1, store, &simulator, &monitor);
    port.setSettings(QStringLiteral("19200, N, 8, 1"));
    port.open(nullptr);

    constexpr int kRounds = 50000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRounds; ++i) {
        port.write(frames.at(i % frames.size()), nullptr);
        port.readAll();
    }
    const double lineMs = timer.nsecsElapsed() / 1e6;
    out << "Simulator line with monitor: " << kRounds << " frames in " << lineMs << " ms, "
        << qRound(kRounds / (lineMs / 1000.0)) << " frames/s (monitor keeps "
        << monitor.entries().size() << " entries)\n";

    timer.restart();
    qsizetype characters = 0;
    for (int i = 0; i < kRounds; ++i)
        characters += korvat::framedecoder::describeRequests(frames.at(i % frames.size()),
                                                             korvat::LineProtocol::XpressNet)
                          .size();
    const double decodeMs = timer.nsecsElapsed() / 1e6;
    out << "Decoder alone: " << kRounds << " frames in " << decodeMs << " ms ("
        << qRound(kRounds / (decodeMs / 1000.0)) << " frames/s, " << characters << " characters)\n";
    return 0;
}
