#pragma once

#include <QList>
#include <QString>

namespace korvat {

namespace items {
// Not in the classic menu: the walk from the demo railway to a train on a set route.
inline const QString mnuHelpErsteSchritte = QStringLiteral("mnuHelpErsteSchritte");
}  // namespace items

// A page of menu Hilfe, read inside the program. The pages travel inside the program itself, so
// they match the version that shows them and need no browser.
struct HelpPage {
    QString item;    // the menu item that opens it
    QString title;   // the caption of the window that shows it
    QString source;  // the page as a Qt resource URL; its pictures lie beside it in bilder/
};

const QList<HelpPage>& helpPages();
// The page that menu item opens, or nullptr.
const HelpPage* helpPageOf(const QString& item);

}  // namespace korvat
