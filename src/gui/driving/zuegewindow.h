#pragma once

#include "app/formwindow.h"

namespace korvat {

class ZuegeForm;

// The train key panel `Züge`: a borderless strip of 28 slots, each the locomotive's picture, its
// key and a bar in the colour of its frame. Its rules are those of ZuegeForm.
class ZuegeWindow final : public FormWindow {
    Q_OBJECT
public:
    explicit ZuegeWindow(Form& form, QWidget* parent = nullptr);

private:
    // Key faces, key pictures and frame colours, which the binding does not know.
    void showSlots();

    ZuegeForm& m_panel;
};

}  // namespace korvat
