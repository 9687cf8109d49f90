#pragma once

#include "app/formwindow.h"

namespace korvat {

// The template window `Lokdaten`: the three lists side by side with their options under them, the
// entry boxes and the buttons. Its rules are those of LokdatenForm.
class LokdatenWindow final : public FormWindow {
    Q_OBJECT
public:
    explicit LokdatenWindow(Form& form, QWidget* parent = nullptr);
};

}  // namespace korvat
