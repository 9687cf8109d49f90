#include "app/windowplacement.h"

#include <QString>
#include <cmath>

#include "base/settingsstore.h"

namespace korvat {

namespace {

const QString kSection = QStringLiteral("Settings");

double storedTwips(const SettingsStore& settings, const QString& key, double fallback) {
    const QVariant value = settings.value(kSection, key);
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const float twips = value.toString().trimmed().toFloat(&ok);
    return ok && std::isfinite(twips) ? twips : fallback;
}

// The decimal text of a single-precision number, as the settings have always been written.
QString twipsText(double twips) {
    const float value = static_cast<float>(twips);
    if (value == std::floor(value))
        return QString::number(static_cast<double>(value), 'f', 0);
    return QString::number(static_cast<double>(value), 'g', 7);
}

}  // namespace

int twipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

QRect twipsToPixels(const TwipRect& rect) {
    return {twipsToPixels(rect.left), twipsToPixels(rect.top), twipsToPixels(rect.width),
            twipsToPixels(rect.height)};
}

TwipRect pixelsToTwips(const QRect& rect) {
    return {double(rect.x()) * kTwipsPerPixel, double(rect.y()) * kTwipsPerPixel,
            double(rect.width()) * kTwipsPerPixel, double(rect.height()) * kTwipsPerPixel};
}

TwipRect loadMainWindowPlacement(const SettingsStore& settings) {
    return {storedTwips(settings, QStringLiteral("MainLeft"), 1000),
            storedTwips(settings, QStringLiteral("MainTop"), 1000),
            storedTwips(settings, QStringLiteral("MainWidth"), 6500),
            storedTwips(settings, QStringLiteral("MainHeight"), 6500)};
}

void storeMainWindowPlacement(SettingsStore& settings, const TwipRect& rect, bool minimised) {
    if (minimised)
        return;
    settings.setValue(kSection, QStringLiteral("MainLeft"), twipsText(rect.left));
    settings.setValue(kSection, QStringLiteral("MainTop"), twipsText(rect.top));
    settings.setValue(kSection, QStringLiteral("MainWidth"), twipsText(rect.width));
    settings.setValue(kSection, QStringLiteral("MainHeight"), twipsText(rect.height));
}

}  // namespace korvat
