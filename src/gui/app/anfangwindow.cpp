#include "app/anfangwindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvat {

namespace {

QFont arial(int pointSize) {
    QFont font(QStringLiteral("Arial"), pointSize);
    font.setBold(true);
    return font;
}

// A small picture of a locomotive on its track, drawn rather than loaded so that the dialog
// never depends on a file.
QPixmap welcomePicture(qreal scale) {
    const QSize size(150, 90);
    QPixmap pixmap(size * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8b, 0x6a, 0x45), 3));
    for (int x = 6; x < 150; x += 12) p.drawLine(x, 72, x, 86);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 3));
    p.drawLine(0, 75, 150, 75);
    p.drawLine(0, 83, 150, 83);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    p.setBrush(QColor(0x1f, 0x5f, 0x3a));
    p.drawRect(QRectF(22, 34, 96, 28));
    p.drawRect(QRectF(84, 14, 34, 22));
    p.setBrush(QColor(0xc0, 0x30, 0x20));
    p.drawRect(QRectF(38, 18, 12, 16));
    p.setBrush(QColor(0xf0, 0xf0, 0xe0));
    p.drawRect(QRectF(90, 19, 10, 10));
    p.drawRect(QRectF(104, 19, 9, 10));
    p.setBrush(QColor(0x30, 0x30, 0x30));
    for (int x : {40, 64, 88, 108}) p.drawEllipse(QPointF(x, 66), 7, 7);
    return pixmap;
}

}  // namespace

AnfangWindow::AnfangWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Anfang"));
    setWindowTitle(QString(35, QLatin1Char(' ')) + QStringLiteral("Herzlich Willkommen zu "));

    auto* title = new QLabel(QStringLiteral("KORVAT"), this);
    title->setObjectName(QStringLiteral("Anfangstextfeld1"));
    title->setFont(arial(36));
    title->setAlignment(Qt::AlignCenter);

    auto* subtitle = new QLabel(
        // The program runs here on Linux; the Windows name of its origin would only confuse.
        QStringLiteral("PC - Programm zur Steuerung von digitalen Modelleisenbahn- anlagen unter "
                       "Linux"),
        this);
    subtitle->setObjectName(QStringLiteral("Anfangstextfeld2"));
    subtitle->setFont(arial(12));
    subtitle->setWordWrap(true);
    subtitle->setAlignment(Qt::AlignCenter);

    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("Versionsfeld"));
    m_version->setAlignment(Qt::AlignCenter);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(welcomePicture(devicePixelRatioF()));
    picture->setAlignment(Qt::AlignCenter);

    auto* frame =
        new QGroupBox(QStringLiteral("        Bitte wähllen Sie eine Aktion aus !"), this);
    frame->setObjectName(QStringLiteral("Anfangsrahmen"));
    auto* frameLayout = new QVBoxLayout(frame);
    const QStringList captions = {QStringLiteral("Neue Anlage erstellen"),
                                  QStringLiteral("Bestehende Anlage bearbeiten"),
                                  QStringLiteral("Bestehende Anlage steuern")};
    for (int i = 0; i < 3; ++i) {
        const int index = i + 3;
        auto* button = new QPushButton(captions.at(i), frame);
        button->setObjectName(QStringLiteral("Anfangsauswahl%1").arg(index));
        button->setMinimumHeight(32);
        connect(button, &QPushButton::clicked, this,
                [this, index] { Q_EMIT chosen(static_cast<StartChoice>(index)); });
        frameLayout->addWidget(button);
        m_buttons[i] = button;
    }

    auto* top = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(subtitle);
    texts->addWidget(m_version);
    top->addLayout(texts, 1);
    top->addWidget(picture);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame);
    setMinimumWidth(480);
}

void AnfangWindow::setVersion(const QString& version) {
    m_version->setText(QStringLiteral("Version ") + version);
}

void AnfangWindow::setChoiceEnabled(StartChoice choice, bool enabled) {
    if (QPushButton* button = choiceButton(choice))
        button->setEnabled(enabled);
}

QPushButton* AnfangWindow::choiceButton(StartChoice choice) const {
    const int i = static_cast<int>(choice) - 3;
    return i >= 0 && i < 3 ? m_buttons[i] : nullptr;
}

}  // namespace korvat
