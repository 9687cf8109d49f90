#pragma once

#include <QString>

#include "base/settingsstore.h"

namespace korvat {

namespace settingskeys {
// The folder of the layout file the user chose last in a file dialog.
inline const SettingsKey<QString> LayoutFolder{"Settings", "Anlagenordner", {}};
}  // namespace settingskeys

namespace installed {
// The demo railway as installed: Beispielanlage.MDB and the pictures of its locomotives.
QString demoDirectory();
// The user's own copy of the demo railway, made from the installed one the first time it is
// asked for, so that it can be operated and saved; empty when no demo is installed.
QString userDemoDirectory();
}  // namespace installed

// Where a file dialog for layout files opens: the folder of the layout chosen last while it is
// still there; for a user who has no layout yet, the demo railway; otherwise empty (the
// dialog's own choice).
QString layoutDialogFolder(const SettingsStore& store);
void rememberLayoutFolder(SettingsStore& store, const QString& chosenFile);

}  // namespace korvat
