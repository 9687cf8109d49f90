#include "routes/releasetimewindow.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "base/form.h"
#include "routes/aufloesezeitform.h"

namespace korvat {

ReleaseTimeWindow::ReleaseTimeWindow(Form& form, QWidget* parent)
    : FormWindow(form, form.caption(), parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    addAll(layout, {QStringLiteral("Label1")});

    // The frame's caption is its title; the options sit inside it.
    const QString frameName = QStringLiteral("Frame1");
    auto* frame = new QGroupBox(form.control(frameName).caption, this);
    frame->setObjectName(frameName);
    auto* options = new QVBoxLayout(frame);
    for (int i = 0; i < AuflösezeitForm::choices().size(); ++i) {
        QWidget* option = add(AuflösezeitForm::optionName(i));
        option->setParent(frame);
        options->addWidget(option);
    }
    layout->addWidget(frame);
    addAll(layout, {QStringLiteral("OK")});
    layout->addStretch(1);
    bind();
}

}  // namespace korvat
