#include "diagram/routeelement.h"

#include "diagram/tilecatalogue.h"
#include "layoutfile/row.h"

namespace korvat {

namespace {

bool passesTopBottom(const QString& sides) {
    return sides == u"ou" || sides == u"uo";
}

bool passesLeftRight(const QString& sides) {
    return sides == u"lr" || sides == u"rl";
}

}  // namespace

bool passesStraight(const QString& sides) {
    return sides == u"lr" || sides == u"rl" || sides == u"ou" || sides == u"uo";
}

RouteElementMark routeElementMark(const QString& label, const QString& weichen,
                                  const QString& routeKind, bool routeStart, bool routeEnd) {
    const QString sides = weichen.left(2);
    if (label.contains(u"signal") && !routeStart)
        return {PictureKind::BilderDown, 0};
    if (label.contains(u"Weiche")) {
        if (passesStraight(sides))
            return {PictureKind::BilderPicture, 1};
        return {PictureKind::BilderDown, 2};
    }
    const bool single = label.contains(u"Einfache");
    if (single || label.contains(u"Doppelte")) {
        if (passesTopBottom(sides))
            return {PictureKind::BilderPicture, 1};
        if (passesLeftRight(sides))
            return {PictureKind::BilderDown, 2};
        // The curved ways: a single crossing turnout has one, a double one tells them apart by
        // whether the way touches the top edge.
        if (single || sides.contains(u'o'))
            return {PictureKind::BilderDisabled, 3};
        return {PictureKind::DKWPicture, 4};
    }
    if (label.contains(u"Ziel") && routeEnd)
        return {PictureKind::BilderDown, 0};
    if (label.contains(u"elem"))
        return {PictureKind::BilderPicture, 1};
    if (label.contains(u"Kreuzung")) {
        if (weichen.contains(u'o') || weichen.contains(u'u'))
            return {PictureKind::BilderPicture, 0};
        return {PictureKind::BilderDown, 0};
    }
    if (label.contains(u"Hauptsignal") && routeKind == u"Rangierweg")
        return {PictureKind::BilderDisabled, 0};
    return {PictureKind::BilderPicture, 0};
}

RouteElementMark drawRouteElement(Grid& grid, const Row& row, const QString& routeKind,
                                  bool routeStart, bool routeEnd) {
    const int cell = row.integer(u"xyneu");
    const int tileNumber = row.integer(u"Bilder");
    if (!isCellIndex(cell) || !isTileNumber(tileNumber))
        return {PictureKind::Blank, 0};
    const RouteElementMark mark = routeElementMark(grid.cell(cell).label, row.text(u"Weichen"),
                                                   routeKind, routeStart, routeEnd);
    grid.setPicture(cell, {tileNumber, mark.picture});
    return mark;
}

}  // namespace korvat
