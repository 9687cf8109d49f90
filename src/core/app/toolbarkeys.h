#pragma once

#include <QList>
#include <QString>

namespace korvat {

// One button of the main toolbar: found by its key, it starts the menu item named here.
struct ToolbarButton {
    QString key;
    QString toolTip;  // empty for the buttons that have none
    QString item;
};

// The buttons in their order on the toolbar.
const QList<ToolbarButton>& toolbarButtons();

// The menu item a pressed key starts: exact comparison in toolbar order, first match; an empty
// string for a key that starts nothing.
QString itemForToolbarKey(const QString& key);

}  // namespace korvat
