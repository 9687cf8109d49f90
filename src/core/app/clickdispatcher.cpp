#include "app/clickdispatcher.h"

#include "base/menuitems.h"
#include "base/menumarks.h"

namespace korvat {

ClickDispatcher::ClickDispatcher() {
    using namespace items;
    m_modes = {
        {1, mnuEditEditor, QStringLiteral("Gleisbild-Editor"), {}},
        {2, mnuEditStandardgleisbelegung, QStringLiteral("Standardgleisbel"), {}},
        {3, mnuEditaktuelleGleisbelegung, QStringLiteral("HandGleisbel"), {}},
        {4, mnuSteuernFahrstraßebilden, QStringLiteral("StrBilden Zugfahrstr"), {}},
        {5, mnuSteuernRangierwegbilden, QStringLiteral("StrBilden Rangierweg"), {}},
        {6, mnuSteuernRangierwegauflösen, QStringLiteral("StrAuflösen Rangierweg Auflösung"), {}},
        {7, mnuSteuernRangierwegrücknehmen, QStringLiteral("StrAuflösen Rangierweg Rücknahme"), {}},
        {8, mnuSteuernFahrstraßeauflösen, QStringLiteral("StrAuflösen Zugfahrstr Auflösung"), {}},
        {9, mnuSteuernFahrstraßerücknehmen, QStringLiteral("StrAuflösen Zugfahrstr Rücknahme"), {}},
        {10, mnuExtrasOptionenAutodef, QStringLiteral("DefAutoaufl"), {}},
        {11, mnuExtrasOptionenDrehscheibendef, QStringLiteral("Drehscheibe"), {}},
        {12, mnuExtrasEinzelstellung, QStringLiteral("Einzelschaltung"), {}},
        {13, mnuEditINOUTDefinition, QStringLiteral("inoutBearb"), {}},
    };
}

void ClickDispatcher::setReceiver(const QString& item, std::function<void(int cell)> receiver) {
    for (ClickMode& mode : m_modes) {
        if (mode.item == item)
            mode.receiver = std::move(receiver);
    }
}

const ClickMode* ClickDispatcher::activeMode(const MenuMarks& marks) const {
    for (const ClickMode& mode : m_modes) {
        if (marks.isChecked(mode.item))
            return &mode;
    }
    return nullptr;
}

QString ClickDispatcher::dispatch(const MenuMarks& marks, int cell) const {
    const ClickMode* mode = activeMode(marks);
    if (!mode)
        return {};
    if (mode->receiver)
        mode->receiver(cell);
    return mode->item;
}

}  // namespace korvat
