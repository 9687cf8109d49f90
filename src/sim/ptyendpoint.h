#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "station/linesettings.h"

class QSocketNotifier;

namespace korvat::sim {

class Simulator;

// Serves the simulator on a pseudo-terminal: the program opens the printed path as if it were
// the command station's serial port. The line settings the program sets on its end say whether
// the Märklin interface (2400 baud, two stop bits) or XpressNet is spoken.
class PtyEndpoint : public QObject {
    Q_OBJECT
public:
    explicit PtyEndpoint(Simulator& simulator, QObject* parent = nullptr);
    ~PtyEndpoint() override;

    bool start(QString* error);
    // "/dev/pts/5"
    QString path() const { return m_path; }
    // A line that speaks one protocol whatever its settings (DCC-EX shares its rate with
    // XpressNet, so the settings cannot tell).
    void setProtocol(LineProtocol protocol) { m_protocol = protocol; }

private:
    void readAvailable();

    Simulator& m_simulator;
    int m_master = -1;
    // Held open so that the line survives the program closing and reopening its end.
    int m_slave = -1;
    QString m_path;
    std::optional<LineProtocol> m_protocol;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace korvat::sim
