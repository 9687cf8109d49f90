#include "driving/fahrreglerwindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "driving/fahrreglerform.h"
#include "driving/picturebox.h"

namespace korvat {

namespace {
const QString kRegler = QStringLiteral("Regler");
}  // namespace

FahrreglerWindow::FahrreglerWindow(Form& form, QWidget* parent)
    : FormWindow(form, form.caption(), parent), m_throttle(static_cast<FahrreglerForm&>(form)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    addAll(layout, {QStringLiteral("Zugnr"), QStringLiteral("Zugbez"), QStringLiteral("Lokbez"),
                    QStringLiteral("Wagenbez")});
    layout->addWidget(new PictureBox(QStringLiteral("Lokbild"), QSize(160, 48), this), 0,
                      Qt::AlignHCenter);

    // The top speed's caption is too long to share its row with the value and unit in the
    // narrow window: the value goes below it, in the column of the other values.
    auto* trainData = new QGridLayout;
    trainData->setSpacing(2);
    trainData->addWidget(add(QStringLiteral("Geschwtext")), 0, 0, 1, 2);
    auto* topSpeed = new QHBoxLayout;
    topSpeed->addWidget(add(QStringLiteral("Geschw")));
    topSpeed->addWidget(add(QStringLiteral("Geschweinheit")));
    topSpeed->addStretch(1);
    trainData->addLayout(topSpeed, 1, 1);
    const QList<QStringList> rows{{QStringLiteral("Decodertext"), QStringLiteral("Decodernr")},
                                  {QStringLiteral("Fahrstufentext"), QStringLiteral("Fahrstufe")}};
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column)
            trainData->addWidget(add(rows[row][column]), row + 2, column);
    }
    layout->addLayout(trainData);
    if (auto* hint = qobject_cast<QLabel*>(add(QStringLiteral("DecoderHinweis")))) {
        hint->setWordWrap(true);
        layout->addWidget(hint);
    }

    // The slider beside the speed buttons in two columns, the fastest at the top as on the
    // slider: the window keeps its narrow place above the train key panel.
    auto* drive = new QHBoxLayout;
    m_slider = new QSlider(Qt::Vertical, this);
    m_slider->setObjectName(kRegler);
    m_slider->setRange(0, FahrreglerForm::kSliderMax);
    m_slider->setMinimumHeight(150);
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        if (!m_showing)
            this->form().set(kRegler, QString::number(value));
    });
    drive->addWidget(m_slider);
    auto* buttons = new QGridLayout;
    buttons->setSpacing(1);
    const QStringList fastestFirst{
        QStringLiteral("kmhmax"), QStringLiteral("kmh200"), QStringLiteral("kmh160"),
        QStringLiteral("kmh140"), QStringLiteral("kmh120"), QStringLiteral("kmh100"),
        QStringLiteral("kmh80"),  QStringLiteral("kmh60"),  QStringLiteral("kmh40"),
        QStringLiteral("kmh25"),  QStringLiteral("kmh0")};
    // Two by two, the stop across the bottom.
    for (int i = 0; i + 1 < fastestFirst.size(); ++i)
        buttons->addWidget(add(fastestFirst[i]), i / 2, i % 2);
    buttons->addWidget(add(fastestFirst.last()), int(fastestFirst.size()) / 2, 0, 1, 2);
    drive->addLayout(buttons, 1);
    layout->addLayout(drive, 1);

    // The speed shown beside the light, the two directions below.
    auto* display = new QHBoxLayout;
    display->addWidget(add(QStringLiteral("Geschwanzeige")), 1);
    display->addWidget(add(QStringLiteral("Licht")));
    layout->addLayout(display);
    addAll(layout, {QStringLiteral("Stufe"), QStringLiteral("Fahrrichtung1"),
                    QStringLiteral("Fahrrichtung2")});
    auto* keys = new QGridLayout;
    keys->setSpacing(1);
    keys->setHorizontalSpacing(0);
    for (int k = 0; k < 12; ++k)
        keys->addWidget(add(QStringLiteral("F1(%1)").arg(k)), k / 3, k % 3);
    layout->addLayout(keys);

    QWidget* stop = add(QStringLiteral("Stop"));
    stop->setStyleSheet(
        QStringLiteral("background-color: #d01010; color: white; font-weight: bold;"));
    layout->addWidget(stop);

    bind({QStringLiteral("Stufe")});
    connect(&form, &Form::changed, this, &FahrreglerWindow::showSlider);
    showSlider();
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void FahrreglerWindow::showSlider() {
    const Control& regler = form().control(kRegler);
    m_showing = true;
    m_slider->setValue(regler.text.toInt());
    m_slider->setEnabled(regler.enabled);
    m_showing = false;
    update();
}

bool FahrreglerWindow::handleKey(int key) {
    const bool known = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Space ||
                       (key >= Qt::Key_F1 && key <= Qt::Key_F12);
    if (!known)
        return false;
    m_throttle.keyPressed(key);
    return true;
}

bool FahrreglerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return FormWindow::eventFilter(watched, event);
}

void FahrreglerWindow::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(event->key()))
        FormWindow::keyPressEvent(event);
}

}  // namespace korvat
