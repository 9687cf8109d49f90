#pragma once

#include <QWidget>

#include "app/windowplacement.h"
#include "station/wartenform.h"

class QLineEdit;

namespace korvat {

// Window `Warten` ("Wartezeiten des Interface"): the pause before each frame.
class WartenWindow : public QWidget {
    Q_OBJECT
public:
    // Placement in twips, from the table of placements.
    static constexpr int kLeft = int(placements::Warten.left);
    static constexpr int kTop = int(placements::Warten.top);
    static constexpr int kWidth = int(placements::Warten.width);
    static constexpr int kHeight = int(placements::Warten.height);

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
