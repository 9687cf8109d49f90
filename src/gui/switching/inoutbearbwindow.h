#pragma once

#include "app/formwindow.h"

namespace korvat {

// The IN/OUT definition editor `inoutBearb` ("INOUT Definition bearbeiten"): a narrow window
// beside the diagram, from the prompt at the top through the address entry and the positions to
// the buttons. Its rules are those of InoutBearbForm.
class InoutBearbWindow final : public FormWindow {
    Q_OBJECT
public:
    explicit InoutBearbWindow(Form& form, QWidget* parent = nullptr);
};

}  // namespace korvat
