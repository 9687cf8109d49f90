#include "app/helpform.h"

namespace korvat {

namespace {
const QString kClose = QStringLiteral("Schließen");
}

HelpForm::HelpForm(const HelpPage& page, QObject* parent)
    : Form(kWindowName, parent), m_page(page) {
    setCaption(page.title);
    declare(QStringLiteral("Titel"), Control::Label, page.title);
    declare(kClose, Control::Button, kClose);
}

void HelpForm::pressed(const QString& name) {
    if (name == kClose)
        Q_EMIT closeRequested();
}

}  // namespace korvat
