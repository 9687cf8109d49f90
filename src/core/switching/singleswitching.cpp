#include "switching/singleswitching.h"

#include <algorithm>

#include "base/userprompts.h"
#include "layoutfile/layoutdatabase.h"
#include "switching/elementrows.h"

namespace korvat {

namespace {

// The tile's look in positions 1 to 4 after switching it by hand.
constexpr PictureKind kPositionPictures[] = {PictureKind::Bilder2Picture, PictureKind::Bilder2Down,
                                             PictureKind::Bilder2Disabled, PictureKind::DKW2Down};

// The elements whose positions a route marks on their tiles; the same names the route setting
// looks for when it collects the outputs of the turnouts it runs over.
bool routeMarksPosition(const QString& name) {
    return name.contains(QStringLiteral("Weiche")) || name.contains(QStringLiteral("Einfache")) ||
           name.contains(QStringLiteral("Doppelte"));
}

}  // namespace

QString elementNameOfLabel(const QString& label) {
    const qsizetype train = label.indexOf(QLatin1String("; "));
    return train < 0 ? label : label.left(train);
}

SingleSwitchOutcome switchElementByHand(LayoutDatabase& db, Grid& grid,
                                        CommandStationSession& station, UserPrompts& prompts,
                                        const QString& name, int cell, int tile, int position) {
    if (name.isEmpty() || position < 1 || position > 4)
        return SingleSwitchOutcome::NotSwitched;
    QList<Row> inOut;
    if (!db.rows(tables::IN_OUT, &inOut)) {
        showRuntimeError(prompts, db.lastError());
        return SingleSwitchOutcome::Refused;
    }
    const QList<ElementRows> elements = elementsOf(inOut);
    const auto element =
        std::find_if(elements.cbegin(), elements.cend(),
                     [&name](const ElementRows& rows) { return rows.name == name; });
    // A diagram changed since the last save may name an element IN_OUT does not know, or give
    // it more positions than its rows: nothing is sent rather than another element's row.
    if (element == elements.cend() || position > element->rows.size())
        return SingleSwitchOutcome::NotSwitched;
    if (switchPosition(station, *element, position) == SwitchOutcome::Refused)
        return SingleSwitchOutcome::Refused;
    // Offline the tile still shows the chosen position, so the diagram can be worked with.
    if (isCellIndex(cell))
        grid.setPicture(cell, {tile, kPositionPictures[position - 1]});
    return SingleSwitchOutcome::Switched;
}

int shownPosition(const QString& name, PictureKind picture) {
    switch (picture) {
        case PictureKind::Bilder2Picture:
            return 1;
        case PictureKind::Bilder2Down:
            return 2;
        case PictureKind::Bilder2Disabled:
            return 3;
        case PictureKind::DKW2Down:
            return 4;
        case PictureKind::BilderPicture:
            return routeMarksPosition(name) ? 1 : 0;
        case PictureKind::BilderDown:
            return routeMarksPosition(name) ? 2 : 0;
        case PictureKind::BilderDisabled:
            return routeMarksPosition(name) ? 3 : 0;
        case PictureKind::DKWPicture:
            return routeMarksPosition(name) ? 4 : 0;
        case PictureKind::Blank:
        case PictureKind::Base:
            break;
    }
    return 0;
}

}  // namespace korvat
