#pragma once

class QWidget;

namespace korvat {

class Form;

// The window that shows a form, chosen by the form's window name; a form without a window of its
// own is shown control by control.
QWidget* createFormWindow(Form& form);

}  // namespace korvat
