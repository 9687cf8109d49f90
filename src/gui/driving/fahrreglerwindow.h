#pragma once

#include "app/formwindow.h"

class QSlider;

namespace korvat {

class FahrreglerForm;

// The window `Fahrregler`: the train, its data and picture, the slider beside the speed buttons,
// directions, light, the function keys and the red STOP. Its rules are those of FahrreglerForm;
// the arrows, the space bar and F1 to F12 reach it wherever the focus stands inside it.
class FahrreglerWindow final : public FormWindow {
    Q_OBJECT
public:
    explicit FahrreglerWindow(Form& form, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool handleKey(int key);
    // The slider is no control kind of the binding: it follows the form's Regler here.
    void showSlider();

    FahrreglerForm& m_throttle;
    QSlider* m_slider = nullptr;
    bool m_showing = false;
};

}  // namespace korvat
