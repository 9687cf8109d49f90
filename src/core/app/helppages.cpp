#include "app/helppages.h"

#include "base/menuitems.h"

namespace korvat {

const QList<HelpPage>& helpPages() {
    static const QList<HelpPage> pages = {
        {items::mnuHelpErsteSchritte, QStringLiteral("Erste Schritte"),
         QStringLiteral("qrc:/help/erste-schritte.html")},
        // The whole user guide, the same text as docs/anleitung.md of the sources.
        {items::mnuHelpContents, QStringLiteral("Anleitung"),
         QStringLiteral("qrc:/help/anleitung.md")},
    };
    return pages;
}

const HelpPage* helpPageOf(const QString& item) {
    for (const HelpPage& page : helpPages()) {
        if (page.item == item)
            return &page;
    }
    return nullptr;
}

}  // namespace korvat
