#include "base/modes.h"

#include <algorithm>

#include "base/menuitems.h"

namespace korvat {

const QList<ModeRow>& modeTable() {
    using namespace items;
    using enum Mode;
    constexpr LayoutGuard kFull = LayoutGuard::Full;
    constexpr LayoutGuard kShown = LayoutGuard::LoadedAndVisible;
    constexpr bool Y = true;
    constexpr bool N = false;
    // clang-format off
    static const QList<ModeRow> table = {
        // mode, item, click priority, click window,
        //   guarded, guard, guard name, cleared at start, left by power,
        //   closes palette, train key panel, throttle, discards received bytes
        {Editor, mnuEditEditor, 1, QStringLiteral("Gleisbild-Editor"),
         N, kShown, {}, Y, Y, N, N, N, N},
        {StandardOccupancy, mnuEditStandardgleisbelegung, 2, QStringLiteral("Standardgleisbel"),
         Y, kFull, QStringLiteral("Standardgleisbelegung"), Y, Y, Y, N, N, Y},
        {CurrentOccupancy, mnuEditaktuelleGleisbelegung, 3, QStringLiteral("HandGleisbel"),
         Y, kFull, QStringLiteral("Gleisbelegung"), Y, Y, Y, N, N, N},
        {TrainRouteSetting, mnuSteuernFahrstraßebilden, 4, QStringLiteral("StrBilden Zugfahrstr"),
         Y, kShown, QStringLiteral("Fahrstraßenbildung"), Y, Y, Y, N, N, N},
        {ShuntingRouteSetting, mnuSteuernRangierwegbilden, 5,
         QStringLiteral("StrBilden Rangierweg"),
         Y, kShown, QStringLiteral("Rangierwegbildung"), Y, Y, Y, N, N, N},
        {ShuntingRouteRelease, mnuSteuernRangierwegauflösen, 6,
         QStringLiteral("StrAuflösen Rangierweg Auflösung"),
         Y, kShown, QStringLiteral("Rangierwegauflösung"), Y, Y, Y, N, N, N},
        {ShuntingRouteCancel, mnuSteuernRangierwegrücknehmen, 7,
         QStringLiteral("StrAuflösen Rangierweg Rücknahme"),
         Y, kShown, QStringLiteral("Rangierwegrücknahme"), Y, Y, Y, N, N, N},
        {TrainRouteRelease, mnuSteuernFahrstraßeauflösen, 8,
         QStringLiteral("StrAuflösen Zugfahrstr Auflösung"),
         Y, kShown, QStringLiteral("Fahrstraßenauflösung"), Y, Y, Y, N, N, N},
        {TrainRouteCancel, mnuSteuernFahrstraßerücknehmen, 9,
         QStringLiteral("StrAuflösen Zugfahrstr Rücknahme"),
         Y, kShown, QStringLiteral("Fahrstraßenrücknahme"), Y, Y, Y, N, N, N},
        {ReleaseContactDefinition, mnuExtrasOptionenAutodef, 10, QStringLiteral("DefAutoaufl"),
         Y, kShown, QStringLiteral("Definition der Auflösekontakte"), N, N, Y, N, N, N},
        {TurntableTrackDefinition, mnuExtrasOptionenDrehscheibendef, 11,
         QStringLiteral("Drehscheibe"),
         Y, kShown, QStringLiteral("Definition der Drehscheibengleise"), Y, N, Y, N, Y, N},
        {SingleSwitching, mnuExtrasEinzelstellung, 12, QStringLiteral("Einzelschaltung"),
         Y, kShown, QStringLiteral("Einzelstellung"), Y, N, Y, N, Y, N},
        {InOutDefinition, mnuEditINOUTDefinition, 13, QStringLiteral("inoutBearb"),
         Y, kShown, QStringLiteral("INOUT - Definition"), Y, N, Y, Y, Y, Y},
        {OccupancyLoaded, mnuSteuernGleisbelegungsteuern, 0, {},
         Y, kShown, QStringLiteral("Gleisbelegung"), Y, Y, N, N, N, N},
        {AutomaticRelease, mnuExtrasAutoAufl, 0, {}, N, kShown, {}, Y, N, N, N, N, N},
        {ModelTimeDisplay, mnuViewZeit, 0, {}, N, kShown, {}, Y, N, N, N, N, N},
        // A setting kept with the layout, not a way of operating: no emergency clears it, or the
        // next save would write no exclusions and every route setting would be refused.
        {ExclusionsOnSave, mnuExtrasOtionenAusschlüsse, 0, {}, N, kShown, {}, N, N, N, N, N, N},
    };
    // clang-format on
    return table;
}

const ModeRow& modeRow(Mode mode) {
    for (const ModeRow& row : modeTable()) {
        if (row.mode == mode)
            return row;
    }
    Q_UNREACHABLE();
}

const ModeRow* modeRowForItem(const QString& item) {
    for (const ModeRow& row : modeTable()) {
        if (row.item == item)
            return &row;
    }
    return nullptr;
}

QList<ModeRow> clickModes() {
    QList<ModeRow> rows;
    for (const ModeRow& row : modeTable()) {
        if (row.clickPriority > 0)
            rows << row;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const ModeRow& a, const ModeRow& b) {
        return a.clickPriority < b.clickPriority;
    });
    return rows;
}

QStringList modeItemsClearedAtStart() {
    QStringList result;
    for (const ModeRow& row : modeTable()) {
        if (row.clearedAtStart)
            result << row.item;
    }
    return result;
}

QStringList modeItemsLeftByPower() {
    QStringList result;
    for (const ModeRow& row : modeTable()) {
        if (row.leftByPower)
            result << row.item;
    }
    return result;
}

}  // namespace korvat
