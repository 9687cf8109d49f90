#pragma once

#include <QListWidget>
#include <QStringList>

namespace korvat::test {

// The lines a list window shows, in order.
inline QStringList itemTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

}  // namespace korvat::test
