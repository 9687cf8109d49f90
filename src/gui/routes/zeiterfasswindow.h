#pragma once

#include "app/formwindow.h"

namespace korvat {

// The model clock `Zeiterfass`: a small borderless strip at the top right of the main window
// with the time and the factor it runs at. Its rules are those of ZeiterfassForm.
class ZeiterfassWindow final : public FormWindow {
    Q_OBJECT
public:
    explicit ZeiterfassWindow(Form& form, QWidget* parent = nullptr);

    // The main window shows it without a frame and without taking the focus from the window
    // the user works in.
    static inline const char* kBorderless = "borderless";
};

}  // namespace korvat
