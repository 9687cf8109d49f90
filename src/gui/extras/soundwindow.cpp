#include "extras/soundwindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/formbinding.h"
#include "base/form.h"
#include "extras/soundform.h"

namespace korvat {

SoundWindow::SoundWindow(Form& form, QWidget* parent) : FormWindow(form, form.caption(), parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    // The sounds share the height of the window; the two ending buttons stay at its foot.
    for (const SoundForm::Button& button : SoundForm::buttons()) {
        layout->addWidget(add(button.name));
        layout->addStretch(1);
    }
    auto* end = new QHBoxLayout;
    end->setSpacing(6);
    addAll(end, {SoundForm::kAbbruch, SoundForm::kEnde});
    layout->addLayout(end);
    bind();
}

// The buttons leave Escape to their window.
void SoundWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        form().press(SoundForm::kCancelButton);
        binding()->refresh();
        event->accept();
        return;
    }
    FormWindow::keyPressEvent(event);
}

}  // namespace korvat
