#include "station/monitorwindow.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "station/framebytes.h"

namespace korvat {

MonitorWindow::MonitorWindow(FrameMonitor& monitor, std::function<void(int)> reportContact,
                             QWidget* parent)
    : QWidget(parent), m_monitor(monitor), m_list(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("ZentraleMonitor"));
    setWindowTitle(QStringLiteral("Zentrale-Monitor"));

    m_list->setObjectName(QStringLiteral("Rahmenliste"));
    m_list->setHeaderLabels({QStringLiteral("Zeit"), QStringLiteral("Richtung"),
                             QStringLiteral("Schnittstelle"), QStringLiteral("Bytes"),
                             QStringLiteral("Bedeutung")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    // A meaning longer than the window scrolls sideways instead of ending in "...".
    m_list->header()->setStretchLastSection(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_fixedFont = m_list->font();
    m_fixedFont.setFamily(QStringLiteral("Monospace"));
    m_fixedFont.setStyleHint(QFont::TypeWriter);

    auto* clearButton = new QPushButton(QStringLiteral("Leeren"), this);
    clearButton->setObjectName(QStringLiteral("Leeren"));
    connect(clearButton, &QPushButton::clicked, &m_monitor, &FrameMonitor::clear);

    // The caption stands above the contact keys, so that all seventeen fit beside each other
    // and the clear button in the window's standard width.
    auto* buttons = new QHBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(m_list);
    if (reportContact) {
        auto* caption = new QLabel(QStringLiteral("Simulator, Kontakt melden:"), this);
        caption->setObjectName(QStringLiteral("Kontaktmeldung"));
        layout->addWidget(caption);
        buttons->setSpacing(1);
        for (int contact = 1; contact <= 17; ++contact) {
            auto* button = new QToolButton(this);
            button->setObjectName(QStringLiteral("Kontakt%1").arg(contact));
            button->setText(QString::number(contact));
            button->setToolTip(QStringLiteral("Kontakt %1 melden").arg(contact));
            connect(button, &QToolButton::clicked, this,
                    [reportContact, contact] { reportContact(contact); });
            buttons->addWidget(button);
        }
    }
    buttons->addStretch();
    buttons->addWidget(clearButton);
    layout->addLayout(buttons);

    for (const FrameMonitor::Entry& entry : m_monitor.entries()) addEntry(entry);
    // Fixed widths from typical contents: measuring thousands of rows on every frame would slow
    // the program down exactly when the layout is busy.
    const QFontMetrics metrics(m_list->font());
    const int padding = metrics.horizontalAdvance(QStringLiteral("MM"));
    m_list->setColumnWidth(TimeColumn,
                           metrics.horizontalAdvance(QStringLiteral("00:00:00.000")) + padding);
    m_list->setColumnWidth(DirectionColumn,
                           metrics.horizontalAdvance(QStringLiteral("empfangen")) + padding);
    m_list->setColumnWidth(PortColumn,
                           metrics.horizontalAdvance(QStringLiteral("Com1 (Simulator)")) + padding);
    m_list->setColumnWidth(
        BytesColumn,
        QFontMetrics(m_fixedFont).horizontalAdvance(QStringLiteral("FF FE E4 12 00 03 18 ED")) +
            padding);

    fitTextColumn();

    QScrollBar* scrollBar = m_list->verticalScrollBar();
    connect(scrollBar, &QScrollBar::valueChanged, this,
            [this, scrollBar](int value) { m_following = value == scrollBar->maximum(); });
    connect(scrollBar, &QScrollBar::rangeChanged, this, [this, scrollBar](int, int maximum) {
        if (m_following)
            scrollBar->setValue(maximum);
    });
    connect(&m_monitor, &FrameMonitor::entryAdded, this, &MonitorWindow::addEntry);
    connect(&m_monitor, &FrameMonitor::cleared, this, [this] {
        m_list->clear();
        m_widestText = 0;
        m_following = true;
        fitTextColumn();
    });
    resize(900, 400);
}

void MonitorWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTextColumn();
}

void MonitorWindow::fitTextColumn() {
    int others = 0;
    for (int column = TimeColumn; column < TextColumn; ++column)
        others += m_list->columnWidth(column);
    const int padding = m_list->fontMetrics().horizontalAdvance(QStringLiteral("MM"));
    const int room = m_list->viewport()->width() - others;
    m_list->setColumnWidth(TextColumn, qMax(room, m_widestText + padding));
}

void MonitorWindow::addEntry(const FrameMonitor::Entry& entry) {
    auto* item = new QTreeWidgetItem({entry.time.toString(QStringLiteral("HH:mm:ss.zzz")),
                                      FrameMonitor::directionText(entry.direction), entry.port,
                                      frameToString(entry.bytes), entry.text});
    item->setFont(BytesColumn, m_fixedFont);
    if (entry.direction == FrameMonitor::Direction::Received)
        item->setForeground(BytesColumn, QColor(0, 0, 160));
    else if (entry.direction == FrameMonitor::Direction::Note)
        item->setForeground(TextColumn, QColor(160, 0, 0));
    item->setToolTip(TextColumn, entry.text);
    m_list->addTopLevelItem(item);
    // One measure per frame: the new meaning only.
    const int width = m_list->fontMetrics().horizontalAdvance(entry.text);
    if (width > m_widestText) {
        m_widestText = width;
        fitTextColumn();
    }
    // The window keeps no more than the monitor does.
    while (m_list->topLevelItemCount() > m_monitor.capacity()) delete m_list->takeTopLevelItem(0);
    // Follow the newest frame unless the user has scrolled back to read.
    if (m_following)
        m_list->scrollToBottom();
}

}  // namespace korvat
