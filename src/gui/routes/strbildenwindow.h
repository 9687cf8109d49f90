#pragma once

#include "app/formwindow.h"

namespace korvat {

// The window `StrBilden` at the right edge of the main window: the prompt, the start and target
// elements, the turntable track of a shunting route and the buttons. Its rules are those of
// StrBildenForm; the working lists of the setting stay hidden.
class StrBildenWindow final : public FormWindow {
    Q_OBJECT
public:
    explicit StrBildenWindow(Form& form, QWidget* parent = nullptr);
};

// The window `FahrstrBildungZugbeleg`: the trains that may enter, with the prompt and the two
// buttons below the list. Its rules are those of ZugauswahlForm.
class ZugauswahlWindow final : public FormWindow {
    Q_OBJECT
public:
    explicit ZugauswahlWindow(Form& form, QWidget* parent = nullptr);
};

}  // namespace korvat
