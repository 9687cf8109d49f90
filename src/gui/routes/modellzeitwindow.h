#pragma once

#include "app/formwindow.h"

namespace korvat {

// The window `Modellzeit`: start hour and factor of the model day side by side, the buttons
// below. Its rules are those of ModellzeitForm.
class ModellzeitWindow final : public FormWindow {
    Q_OBJECT
public:
    explicit ModellzeitWindow(Form& form, QWidget* parent = nullptr);
};

}  // namespace korvat
