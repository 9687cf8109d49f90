#include "app/formmodeview.h"

#include "app/mainwindowview.h"
#include "app/program.h"

namespace korvat {

FormModeView::FormModeView(Program& program, Form& form, std::function<bool()> openWindow)
    : m_program(program), m_form(form), m_openWindow(std::move(openWindow)) {}

FormModeView::FormModeView(Program& program, Form& form, const TwipRect& place,
                           std::function<void()> load)
    : FormModeView(program, form, [&program, &form, place, load = std::move(load)] {
          load();
          form.setOpen(true);
          program.view().showFormWindow(form, place);
          return true;
      }) {}

void FormModeView::closeWindow() {
    m_program.view().closeFormWindow(m_form.windowName());
    m_form.setOpen(false);
}

void FormModeView::closePalette() {
    m_program.view().closePalette();
}

void FormModeView::closeTrainKeyPanel() {
    m_program.view().closeTrainKeyPanel();
}

void FormModeView::closeThrottle() {
    m_program.view().closeThrottle();
}

void FormModeView::discardReceivedBytes() {
    m_program.station.discardReceivedBytes();
}

}  // namespace korvat
