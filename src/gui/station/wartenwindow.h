#pragma once

#include <QWidget>

#include "station/wartenform.h"

class QLineEdit;

namespace korvat {

// Window `Warten` ("Wartezeiten des Interface"): the pause before each frame.
class WartenWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLeft = 1000, kTop = 200, kWidth = 4815, kHeight = 5910;

    WartenWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                 QWidget* parent = nullptr);

    // False when no layout is open: the user has been told and the window has closed.
    bool load();

private:
    void accept();

    WartenForm m_form;
    QLineEdit* m_warte = nullptr;
};

}  // namespace korvat
