#pragma once

#include "app/formwindow.h"

namespace korvat {

// The window `GWVerteilung`: the heading, the destinations beside their weights, the number of
// wagons, the result, the input of a new destination while the user enters them, and the
// buttons. Its rules are those of GWVerteilungForm.
class GWVerteilungWindow final : public FormWindow {
    Q_OBJECT
public:
    explicit GWVerteilungWindow(Form& form, QWidget* parent = nullptr);
};

}  // namespace korvat
