#include "station/seriellwindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "station/portmapping.h"

namespace korvat {

namespace {

QLabel* label(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// A field for where a port leads: pick a serial device of this computer or the simulator, or
// type a LAN address "host:port".
QComboBox* targetField(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItem(QString());
    box->addItems(portChoices());
    box->setToolTip(QStringLiteral("Gerät, LAN-Adresse (host:port) oder Simulator"));
    return box;
}

// All rates are in sight at the list's fixed size; it needs no room for scrolling.
class RateList final : public QListWidget {
public:
    using QListWidget::QListWidget;
    QSize minimumSizeHint() const override { return minimumSize(); }
};

}  // namespace

SeriellWindow::SeriellWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                             SettingsStore& store, QWidget* parent)
    : QWidget(parent), m_form(state, db, prompts, store) {
    setObjectName(QStringLiteral("seriell"));
    setWindowTitle(QStringLiteral("serielle Schnittstelle"));
    resize(twipsToPixels(kWidth), twipsToPixels(kHeight));

    // The window is narrow and must fit a small screen: tight spacing, the rate list beside the
    // digital standard, and the long texts wrapped.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(
        label(QStringLiteral("Bitte wählen sie die serielle Schnittstelle aus!"), this));
    auto* comGrid = new QGridLayout;
    comGrid->setVerticalSpacing(0);
    m_comGroup = new QButtonGroup(this);
    for (int n = 1; n <= SeriellForm::kPorts; ++n) {
        auto* button = new QRadioButton(QStringLiteral("Com %1").arg(n), this);
        button->setObjectName(QStringLiteral("com%1").arg(n));
        m_comGroup->addButton(button, n);
        comGrid->addWidget(button, (n - 1) / 3, (n - 1) % 3);
        m_com[n - 1] = button;
        connect(button, &QRadioButton::toggled, this, [this, n](bool checked) {
            if (checked)
                comSelected(n);
        });
    }
    layout->addLayout(comGrid);
    layout->addWidget(label(QStringLiteral("Anschluss an diesem Rechner:"), this));
    m_comTarget = targetField(QStringLiteral("comAnschluss"), this);
    layout->addWidget(m_comTarget);
    connect(m_comTarget, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        m_form.setPortTarget(m_form.com, text);
        showPortTargets();
    });

    layout->addSpacing(2);
    layout->addWidget(label(QStringLiteral("Bitte wählen Sie die höchstmögliche"), this));
    layout->addWidget(label(QStringLiteral(" Übertragungsgeschwindigkeit aus!"), this));
    m_rate = new RateList(this);
    m_rate->setObjectName(QStringLiteral("Rate"));
    m_rate->addItems(SeriellForm::rates());
    // Every rate in sight without a scroll bar, no wider than the longest, beside the digital
    // standard.
    m_rate->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rate->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * m_rate->frameWidth();
    m_rate->setFixedSize(m_rate->sizeHintForColumn(0) + frame + 2,
                         m_rate->sizeHintForRow(0) * m_rate->count() + frame);
    connect(m_rate, &QListWidget::currentRowChanged, this,
            [this](int row) { m_form.rateIndex = row; });

    auto* norm = new QVBoxLayout;
    norm->setSpacing(0);
    norm->addWidget(label(QStringLiteral("Bitte wählen Sie die Digital - Norm aus!"), this));
    m_format1 = new QCheckBox(QStringLiteral("DCC - NRMA (Lenz)"), this);
    m_format1->setObjectName(QStringLiteral("Formatbox1"));
    m_format2 = new QCheckBox(QStringLiteral("DCC  - NRMA (Roco)"), this);
    m_format2->setObjectName(QStringLiteral("Formatbox2"));
    m_formatDccEx = new QCheckBox(QStringLiteral("DCC-EX"), this);
    m_formatDccEx->setObjectName(QStringLiteral("FormatboxDccEx"));
    norm->addWidget(m_format1);
    norm->addWidget(m_format2);
    m_z21 = new QCheckBox(QStringLiteral("Z21 (LAN)"), this);
    m_z21->setObjectName(QStringLiteral("Z21Box"));
    norm->addWidget(m_z21);
    connect(m_z21, &QCheckBox::clicked, this, [this](bool checked) {
        m_form.clickZ21Box(checked);
        showForm();
    });
    norm->addWidget(m_formatDccEx);
    norm->addStretch();
    auto* rateRow = new QHBoxLayout;
    rateRow->setSpacing(2);
    rateRow->addWidget(m_rate, 0, Qt::AlignTop);
    rateRow->addLayout(norm, 1);
    layout->addLayout(rateRow);
    connect(m_format1, &QCheckBox::clicked, this, [this](bool checked) {
        m_form.clickFormatbox1(checked);
        showForm();
    });
    connect(m_format2, &QCheckBox::clicked, this, [this](bool checked) {
        m_form.clickFormatbox2(checked);
        showForm();
    });
    connect(m_formatDccEx, &QCheckBox::clicked, this, [this](bool checked) {
        m_form.clickFormatboxDccEx(checked);
        showForm();
    });

    m_usb = new QCheckBox(this);
    m_usb->setObjectName(QStringLiteral("USBBox"));
    layout->addSpacing(2);
    // The lines of the text flow together so that they wrap into as few lines as possible.
    auto* usbRow = new QHBoxLayout;
    usbRow->addWidget(m_usb, 0, Qt::AlignTop);
    usbRow->addWidget(label(QStringLiteral(" Bitte ankreuzen, wenn Sie das WLAN/USB"
                                           " oder das USB Comuter-Interface der"
                                           " Firma Lenz mit USB Ausgang nutzen!"),
                            this),
                      1);
    layout->addLayout(usbRow);
    connect(m_usb, &QCheckBox::clicked, this,
            [this](bool checked) { m_form.clickUSBBox(checked); });

    layout->addSpacing(2);
    layout->addWidget(label(QStringLiteral("Falls Sie die autom. Fahrstraßenauflösung mit dem "
                                           "USB-µPIO Baustein von ABACOM verwenden, bitte hier "
                                           "die serielle Schnittstelle auswählen! (2-mal "
                                           "anklicken!)"),
                            this));
    auto* autoGrid = new QGridLayout;
    autoGrid->setVerticalSpacing(0);
    for (int n = 1; n <= SeriellForm::kPorts; ++n) {
        auto* box = new QCheckBox(QStringLiteral("Com %1").arg(n), this);
        box->setObjectName(QStringLiteral("Auto%1").arg(n));
        autoGrid->addWidget(box, (n - 1) / 3, (n - 1) % 3);
        m_auto[n - 1] = box;
        connect(box, &QCheckBox::clicked, this, [this, n](bool checked) {
            m_form.clickAuto(n, checked);
            showForm();
            showPortTargets();
        });
    }
    layout->addLayout(autoGrid);
    layout->addWidget(label(QStringLiteral("Anschluss des Kontaktbausteins:"), this));
    m_autoTarget = targetField(QStringLiteral("autoAnschluss"), this);
    layout->addWidget(m_autoTarget);
    connect(m_autoTarget, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        for (int n = 1; n <= SeriellForm::kPorts; ++n) {
            if (m_form.Auto[n - 1])
                m_form.setPortTarget(n, text);
        }
        showPortTargets();
    });

    layout->addSpacing(2);
    auto* buttons = new QGridLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("Command1"));
    buttons->addWidget(ok, 0, 0);
    buttons->addWidget(cancel, 0, 1);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &SeriellWindow::accept);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

bool SeriellWindow::load() {
    if (!m_form.load()) {
        close();
        return false;
    }
    showForm();
    showPortTargets();
    return true;
}

void SeriellWindow::showForm() {
    {
        // An exclusive group cannot show "none selected" otherwise.
        const QSignalBlocker blocker(m_comGroup);
        m_comGroup->setExclusive(false);
        for (int n = 1; n <= SeriellForm::kPorts; ++n) {
            const QSignalBlocker buttonBlocker(m_com[n - 1]);
            m_com[n - 1]->setChecked(m_form.com == n);
        }
        m_comGroup->setExclusive(true);
    }
    {
        const QSignalBlocker blocker(m_rate);
        m_rate->setCurrentRow(m_form.rateIndex);
        if (m_form.rateIndex < 0)
            m_rate->clearSelection();
    }
    m_format1->setChecked(m_form.Formatbox1);
    m_format2->setChecked(m_form.Formatbox2);
    m_z21->setChecked(m_form.Z21Box);
    m_formatDccEx->setChecked(m_form.FormatboxDccEx);
    m_usb->setChecked(m_form.USBBox);
    for (int n = 1; n <= SeriellForm::kPorts; ++n) m_auto[n - 1]->setChecked(m_form.Auto[n - 1]);
}

void SeriellWindow::showPortTargets() {
    const QSignalBlocker comBlocker(m_comTarget);
    const QSignalBlocker autoBlocker(m_autoTarget);
    // Only a changed text is set, so typing in the middle of a field keeps its cursor.
    auto show = [](QComboBox* box, const QString& text) {
        if (box->currentText() != text)
            box->setEditText(text);
    };
    m_comTarget->setEnabled(m_form.com != 0);
    show(m_comTarget, m_form.portTarget(m_form.com));
    const int contactPort = m_form.checkedContactPort();
    m_autoTarget->setEnabled(contactPort != 0);
    show(m_autoTarget, m_form.portTarget(contactPort));
}

void SeriellWindow::comSelected(int number) {
    m_form.com = number;
    showPortTargets();
}

void SeriellWindow::accept() {
    if (m_form.ok())
        close();
}

}  // namespace korvat
