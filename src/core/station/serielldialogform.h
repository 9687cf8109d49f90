#pragma once

#include "base/form.h"
#include "station/seriellform.h"

namespace korvat {

// The window `seriell` as a form, for a run without windows: options com1 ... com9 with the
// text box comAnschluss (where the chosen port leads), the list Rate, check boxes Formatbox1,
// Formatbox2, USBBox and Auto1 ... Auto9 with the text box autoAnschluss (where the contact
// module's port leads), buttons ok and Command1 ("Abbrechen").
class SeriellDialogForm final : public Form {
    Q_OBJECT
public:
    static inline const QString kWindowName = QStringLiteral("seriell");

    SeriellDialogForm(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                      SettingsStore& store, QObject* parent = nullptr);

    // False when no layout is open: the user has been told and the window does not open.
    bool load();

private:
    void pressed(const QString& name) override;
    void typed(const QString& name) override;
    // The controls show the window's state.
    void show();

    SeriellForm m_form;
};

}  // namespace korvat
