#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTime>
#include <functional>

#include "station/linesettings.h"

namespace korvat {

class Clock;

// Collects every frame the program sends to or receives from its ports, with the time and a
// decoded German line, for the window "Zentrale-Monitor". The ports report here; nothing else
// depends on it, so a missing monitor changes nothing that is sent.
class FrameMonitor : public QObject {
    Q_OBJECT
public:
    enum class Direction { Sent, Received, Note };

    struct Entry {
        QTime time;
        Direction direction = Direction::Sent;
        int portNumber = 0;
        QString port;  // "Com1 (Simulator)"
        QByteArray bytes;
        QString text;
    };

    explicit FrameMonitor(const Clock* clock = nullptr, QObject* parent = nullptr);

    void recordSent(int portNumber, const QString& port, const QByteArray& bytes,
                    LineProtocol protocol);
    // Received bytes are decoded by what was last sent on the same port: the contact module's
    // levels after a module frame, Märklin interface bytes or XpressNet answers otherwise.
    void recordReceived(int portNumber, const QString& port, const QByteArray& bytes);
    // A line without bytes, for example why a port could not be opened.
    void recordNote(int portNumber, const QString& port, const QString& text);

    const QList<Entry>& entries() const { return m_entries; }
    // The oldest entries are dropped beyond this many.
    void setCapacity(int capacity);
    int capacity() const { return m_capacity; }
    void clear();

    static QString directionText(Direction direction);

Q_SIGNALS:
    void entryAdded(const korvat::FrameMonitor::Entry& entry);
    void cleared();

private:
    enum class LastSent { XpressNet, Maerklin, ContactModule, Z21, DccEx };

    // False on the monitor's own thread; otherwise record runs there later.
    bool handOver(std::function<void()> record);
    void add(Entry entry);

    const Clock* m_clock;
    QList<Entry> m_entries;
    QHash<int, LastSent> m_lastSent;
    int m_capacity = 5000;
};

}  // namespace korvat
