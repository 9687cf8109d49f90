#include "app/windowplacement.h"

#include <QString>
#include <cmath>

#include "base/settingsstore.h"

namespace korvat {

namespace {

double storedTwips(const SettingsStore& settings, const SettingsKey<double>& key) {
    const QVariant value = settings.stored(key);
    if (!value.isValid())
        return key.fallback;
    bool ok = false;
    const float twips = value.toString().trimmed().toFloat(&ok);
    return ok && std::isfinite(twips) ? twips : key.fallback;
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

TwipRect placements::zentraleMonitorIn(const TwipRect& area) {
    // One pixel apart from the side windows; narrower than this its keys would not fit.
    constexpr double kBeside = Fahrregler.left + Fahrregler.width + kTwipsPerPixel;
    constexpr double kNarrowest = 9000;
    const double room = area.width - kBeside;
    if (room < kNarrowest)
        return ZentraleMonitor;
    return {kBeside, 0, qMin(room, ZentraleMonitor.width),
            qMin(area.height, ZentraleMonitor.height)};
}

TwipRect loadMainWindowPlacement(const SettingsStore& settings) {
    using namespace settingskeys;
    return {storedTwips(settings, MainLeft), storedTwips(settings, MainTop),
            storedTwips(settings, MainWidth), storedTwips(settings, MainHeight)};
}

void storeMainWindowPlacement(SettingsStore& settings, const TwipRect& rect, bool minimised) {
    if (minimised)
        return;
    using namespace settingskeys;
    settings.store(MainLeft, twipsText(rect.left));
    settings.store(MainTop, twipsText(rect.top));
    settings.store(MainWidth, twipsText(rect.width));
    settings.store(MainHeight, twipsText(rect.height));
}

}  // namespace korvat
