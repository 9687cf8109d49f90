#include "station/monitorform.h"

#include "station/framebytes.h"

namespace korvat {

namespace {

const QString kList = QStringLiteral("Rahmenliste");
const QString kClear = QStringLiteral("Leeren");

QString contactKey(int contact) {
    return QStringLiteral("Kontakt%1").arg(contact);
}

}  // namespace

MonitorForm::MonitorForm(FrameMonitor& monitor, std::function<void(int)> reportContact,
                         QObject* parent)
    : Form(kWindowName, parent), m_monitor(monitor), m_reportContact(std::move(reportContact)) {
    setCaption(QStringLiteral("Zentrale-Monitor"));
    declare(kList, Control::List);
    if (m_reportContact) {
        declare(QStringLiteral("Kontaktmeldung"), Control::Label,
                QStringLiteral("Simulator, Kontakt melden:"));
        for (int contact = 1; contact <= kContacts; ++contact)
            declare(contactKey(contact), Control::Button, QString::number(contact));
    }
    declare(kClear, Control::Button, kClear);
    for (const FrameMonitor::Entry& entry : m_monitor.entries()) append(entry);
    connect(&m_monitor, &FrameMonitor::entryAdded, this, &MonitorForm::append);
    connect(&m_monitor, &FrameMonitor::cleared, this, [this] {
        edit(kList).items.clear();
        edit(kList).text.clear();
        Q_EMIT changed();
    });
}

QString MonitorForm::lineOf(const FrameMonitor::Entry& entry) {
    return QStringList{entry.time.toString(QStringLiteral("HH:mm:ss.zzz")),
                       FrameMonitor::directionText(entry.direction), entry.port,
                       frameToString(entry.bytes), entry.text}
        .join(QLatin1Char('\t'));
}

void MonitorForm::append(const FrameMonitor::Entry& entry) {
    // The newest line is the selected one, as the window follows the newest frame.
    Control& list = edit(kList);
    list.items << lineOf(entry);
    list.text = list.items.constLast();
    Q_EMIT changed();
}

void MonitorForm::pressed(const QString& name) {
    if (name == kClear) {
        m_monitor.clear();
        return;
    }
    for (int contact = 1; contact <= kContacts; ++contact) {
        if (name == contactKey(contact) && m_reportContact)
            m_reportContact(contact);
    }
}

}  // namespace korvat
