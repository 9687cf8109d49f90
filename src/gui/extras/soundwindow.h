#pragma once

#include "app/formwindow.h"

namespace korvat {

// The window `Sound`: one button per sound from top to bottom, "Sound abbrechen" and "Sound
// beenden" side by side below them. Escape plays the sound of its cancel button, as the window
// has always done. Its rules are those of SoundForm.
class SoundWindow final : public FormWindow {
    Q_OBJECT
public:
    explicit SoundWindow(Form& form, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace korvat
