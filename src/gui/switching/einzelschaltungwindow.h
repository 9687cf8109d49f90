#pragma once

#include "app/formwindow.h"

namespace korvat {

// Single switching `Einzelschaltung`: the prompt, the positions of the chosen element and the
// buttons. Its rules are those of EinzelschaltungForm.
class EinzelschaltungWindow final : public FormWindow {
    Q_OBJECT
public:
    explicit EinzelschaltungWindow(Form& form, QWidget* parent = nullptr);
};

}  // namespace korvat
