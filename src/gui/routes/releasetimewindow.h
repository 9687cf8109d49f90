#pragma once

#include "app/formwindow.h"

namespace korvat {

// The window `Auflösezeit`: what the time means, the six times in their frame, OK. Its rules
// are those of AuflösezeitForm.
class ReleaseTimeWindow final : public FormWindow {
    Q_OBJECT
public:
    explicit ReleaseTimeWindow(Form& form, QWidget* parent = nullptr);
};

}  // namespace korvat
