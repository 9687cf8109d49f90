#include "station/wartenwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvat {

WartenWindow::WartenWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                           QWidget* parent)
    : QWidget(parent), m_form(state, db, prompts) {
    setObjectName(QStringLiteral("Warten"));
    setWindowTitle(QStringLiteral("Wartezeiten des Interface"));
    resize(twipsToPixels(kWidth), twipsToPixels(kHeight));

    auto* layout = new QVBoxLayout(this);
    const QStringList texts = {
        QStringLiteral("Korrigieren Sie bei Bedarf den Pausenwert des Einleseintervalls des PC "
                       "Interface zwischen 0 und 1000 Millisekunden"),
        QStringLiteral("Der Pausenwert des Einleseintervalls ist die Zeit, nach der das PC "
                       "Interface einen neuen Befehl verarbeiten kann"),
        QStringLiteral("Ist die Zeit zu kurz, kann das PC Interface den Befehl nicht verarbeiten "
                       "und ausführen, es passiert nichts oder unvollständig"),
        QStringLiteral("Ist die Zeit zu lang, muss man länger auf die Ausführung des Befehls "
                       "warten"),
        QStringLiteral("Standardwert sind 105 Millisekunden = 0,1 Sekunde; Höchstwert sind 1000 "
                       "Millisekunden = 1 Sekunde"),
    };
    for (const QString& text : texts) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    m_warte = new QLineEdit(this);
    m_warte->setObjectName(QStringLiteral("Warte1"));
    layout->addWidget(m_warte);
    connect(m_warte, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_form.Warte1 = text; });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &WartenWindow::accept);
}

bool WartenWindow::load() {
    if (!m_form.load()) {
        close();
        return false;
    }
    m_warte->setText(m_form.Warte1);
    return true;
}

void WartenWindow::accept() {
    const bool stored = m_form.ok();
    m_warte->setText(m_form.Warte1);
    if (stored)
        close();
}

}  // namespace korvat
