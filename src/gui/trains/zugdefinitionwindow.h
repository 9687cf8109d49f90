#pragma once

#include "app/formwindow.h"

namespace korvat {

// The train and locomotive definition `Zugdefinition`: the templates to compose a train from,
// the trains with their decoder numbers and directions, and the entries of the selected train.
// Its rules are those of ZugdefinitionForm.
class ZugdefinitionWindow final : public FormWindow {
    Q_OBJECT
public:
    explicit ZugdefinitionWindow(Form& form, QWidget* parent = nullptr);
};

}  // namespace korvat
