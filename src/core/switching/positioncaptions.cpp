#include "switching/positioncaptions.h"

namespace korvat {

PositionCaptions positionCaptions(const QString& elementName) {
    const auto contains = [&elementName](const char* word) {
        return elementName.contains(QLatin1String(word));
    };
    const auto caption = [](const char16_t* text) { return QString::fromUtf16(text); };

    if (contains("signal")) {
        QString go;
        if (contains("Hauptsignal"))
            go = caption(u"Fahrt frei");
        else if (contains("Rangiersignal"))
            go = caption(u"Rangierfahrt erlaubt");
        return {2, {go, caption(u"Halt")}};
    }
    if (contains("Weiche"))
        return {2, {caption(u"gerade"), caption(u"Abzweig")}};
    if (contains("Einfache"))
        return {3, {caption(u"Stellung 1"), caption(u"Stellung 2"), caption(u"Stellung 3")}};
    if (contains("Doppelte"))
        return {4,
                {caption(u"Stellung 1"), caption(u"Stellung 2"), caption(u"Stellung 3"),
                 caption(u"Stellung 4")}};
    if (contains("leis"))
        return {2, {caption(u"stromführend"), caption(u"stromlos")}};
    if (contains("elem"))
        return {2, {caption(u"Element einschalten"), caption(u"Element ausschalten")}};
    return {};
}

}  // namespace korvat
