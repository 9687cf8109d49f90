#include "base/modes.h"

#include <algorithm>

#include "base/menuitems.h"

namespace korvat {

const QList<ModeRow>& modeTable() {
    using namespace items;
    using enum Mode;
    // A flag a row does not name is off; a guard it does not name is LoadedAndVisible.
    static const QList<ModeRow> table = {
        {.mode = Editor,
         .item = mnuEditEditor,
         .clickPriority = 1,
         .clickWindow = QStringLiteral("Gleisbild-Editor"),
         .clearedAtStart = true,
         .leftByPower = true},
        {.mode = StandardOccupancy,
         .item = mnuEditStandardgleisbelegung,
         .clickPriority = 2,
         .clickWindow = QStringLiteral("Standardgleisbel"),
         .guarded = true,
         .guard = LayoutGuard::Full,
         .guardName = QStringLiteral("Standardgleisbelegung"),
         .clearedAtStart = true,
         .leftByPower = true,
         .closesPalette = true,
         .discardsReceivedBytes = true},
        {.mode = CurrentOccupancy,
         .item = mnuEditaktuelleGleisbelegung,
         .clickPriority = 3,
         .clickWindow = QStringLiteral("HandGleisbel"),
         .guarded = true,
         .guard = LayoutGuard::Full,
         .guardName = QStringLiteral("Gleisbelegung"),
         .clearedAtStart = true,
         .leftByPower = true,
         .closesPalette = true},
        {.mode = TrainRouteSetting,
         .item = mnuSteuernFahrstraßebilden,
         .clickPriority = 4,
         .clickWindow = QStringLiteral("StrBilden Zugfahrstr"),
         .guarded = true,
         .guardName = QStringLiteral("Fahrstraßenbildung"),
         .clearedAtStart = true,
         .leftByPower = true,
         .closesPalette = true},
        {.mode = ShuntingRouteSetting,
         .item = mnuSteuernRangierwegbilden,
         .clickPriority = 5,
         .clickWindow = QStringLiteral("StrBilden Rangierweg"),
         .guarded = true,
         .guardName = QStringLiteral("Rangierwegbildung"),
         .clearedAtStart = true,
         .leftByPower = true,
         .closesPalette = true},
        {.mode = ShuntingRouteRelease,
         .item = mnuSteuernRangierwegauflösen,
         .clickPriority = 6,
         .clickWindow = QStringLiteral("StrAuflösen Rangierweg Auflösung"),
         .guarded = true,
         .guardName = QStringLiteral("Rangierwegauflösung"),
         .clearedAtStart = true,
         .leftByPower = true,
         .closesPalette = true},
        {.mode = ShuntingRouteCancel,
         .item = mnuSteuernRangierwegrücknehmen,
         .clickPriority = 7,
         .clickWindow = QStringLiteral("StrAuflösen Rangierweg Rücknahme"),
         .guarded = true,
         .guardName = QStringLiteral("Rangierwegrücknahme"),
         .clearedAtStart = true,
         .leftByPower = true,
         .closesPalette = true},
        {.mode = TrainRouteRelease,
         .item = mnuSteuernFahrstraßeauflösen,
         .clickPriority = 8,
         .clickWindow = QStringLiteral("StrAuflösen Zugfahrstr Auflösung"),
         .guarded = true,
         .guardName = QStringLiteral("Fahrstraßenauflösung"),
         .clearedAtStart = true,
         .leftByPower = true,
         .closesPalette = true},
        {.mode = TrainRouteCancel,
         .item = mnuSteuernFahrstraßerücknehmen,
         .clickPriority = 9,
         .clickWindow = QStringLiteral("StrAuflösen Zugfahrstr Rücknahme"),
         .guarded = true,
         .guardName = QStringLiteral("Fahrstraßenrücknahme"),
         .clearedAtStart = true,
         .leftByPower = true,
         .closesPalette = true},
        {.mode = ReleaseContactDefinition,
         .item = mnuExtrasOptionenAutodef,
         .clickPriority = 10,
         .clickWindow = QStringLiteral("DefAutoaufl"),
         .guarded = true,
         .guardName = QStringLiteral("Definition der Auflösekontakte"),
         .closesPalette = true},
        {.mode = TurntableTrackDefinition,
         .item = mnuExtrasOptionenDrehscheibendef,
         .clickPriority = 11,
         .clickWindow = QStringLiteral("Drehscheibe"),
         .guarded = true,
         .guardName = QStringLiteral("Definition der Drehscheibengleise"),
         .clearedAtStart = true,
         .closesPalette = true,
         .closesThrottle = true},
        {.mode = SingleSwitching,
         .item = mnuExtrasEinzelstellung,
         .clickPriority = 12,
         .clickWindow = QStringLiteral("Einzelschaltung"),
         .guarded = true,
         .guardName = QStringLiteral("Einzelstellung"),
         .clearedAtStart = true,
         .closesPalette = true,
         .closesThrottle = true},
        {.mode = InOutDefinition,
         .item = mnuEditINOUTDefinition,
         .clickPriority = 13,
         .clickWindow = QStringLiteral("inoutBearb"),
         .guarded = true,
         .guardName = QStringLiteral("INOUT - Definition"),
         .clearedAtStart = true,
         .closesPalette = true,
         .closesTrainKeyPanel = true,
         .closesThrottle = true,
         .discardsReceivedBytes = true},
        {.mode = OccupancyLoaded,
         .item = mnuSteuernGleisbelegungsteuern,
         .guarded = true,
         .guardName = QStringLiteral("Gleisbelegung"),
         .clearedAtStart = true,
         .leftByPower = true},
        {.mode = AutomaticRelease, .item = mnuExtrasAutoAufl, .clearedAtStart = true},
        {.mode = ModelTimeDisplay, .item = mnuViewZeit, .clearedAtStart = true},
        // A setting kept with the layout, not a way of operating: no emergency clears it, or the
        // next save would write no exclusions and every route setting would be refused.
        {.mode = ExclusionsOnSave, .item = mnuExtrasOtionenAusschlüsse},
    };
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
