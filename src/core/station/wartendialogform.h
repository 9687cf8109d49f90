#pragma once

#include "base/form.h"
#include "station/wartenform.h"

namespace korvat {

// The window `Warten` as a form, for a run without windows: text box Warte1 and button ok.
class WartenDialogForm final : public Form {
    Q_OBJECT
public:
    static inline const QString kWindowName = QStringLiteral("Warten");

    WartenDialogForm(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                     QObject* parent = nullptr);

    // False when no layout is open: the user has been told and the window does not open.
    bool load();

private:
    void pressed(const QString& name) override;
    void typed(const QString& name) override;

    WartenForm m_form;
};

}  // namespace korvat
