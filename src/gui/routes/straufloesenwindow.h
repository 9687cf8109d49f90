#pragma once

#include "app/formwindow.h"

namespace korvat {

// The narrow window `StrAuflösen` at the right edge: what is being ended and the clicked
// element, with OK and Abbrechen. Its rules are those of StrAuflösenForm; the caption follows
// the route kind once an element is clicked.
class StrAuflösenWindow final : public FormWindow {
public:
    explicit StrAuflösenWindow(Form& form, QWidget* parent = nullptr);
};

}  // namespace korvat
