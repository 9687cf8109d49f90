#pragma once

#include "app/listwindows.h"
#include "base/form.h"

namespace korvat {

class AppState;

// A list window of menu Ansicht as a form, for a run without windows: the heading label, the
// list of lines and the button Schließen, under the object names of the window.
class ListForm final : public Form {
    Q_OBJECT
public:
    static inline const QString kClose = QStringLiteral("Schließen");

    explicit ListForm(const ListWindow& list, QObject* parent = nullptr);

    // Fills the list as choosing the menu item does: the layout guard first, then the lines.
    // False when the window does not open (the user has been told why).
    bool load(const AppState& state, LayoutDatabase& db, UserPrompts& prompts);

private:
    void pressed(const QString& name) override;

    const ListWindow& m_list;
};

}  // namespace korvat
