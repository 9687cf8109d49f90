#pragma once

#include "base/form.h"

namespace korvat {

enum class Mode;

// The release window `StrAuflösen`: the clicked element of a set route and whether a shunting
// route or a train route is to be released or cancelled. Releasing reads the two fields.
//
// Controls (object names): label Start (caption: what is done; tag: the route kind); text box
// Startbox (tag: the cell index).
class StrAuflösenForm final : public Form {
public:
    static inline const QString kWindowName = QStringLiteral("StrAuflösen");

    explicit StrAuflösenForm(QObject* parent = nullptr);

    // A click on diagram cell `cell` while one of the four release and cancel modes is on. Any
    // cell is taken; finding its route is left to the release. Other modes change nothing.
    void clickElement(int cell, Mode mode);

    // What the operating tick hands the release, as the tags alone: the window stays hidden.
    void setReleaseTarget(int cell, const QString& routeKind);

private:
    void pressed(const QString& name) override { Q_UNUSED(name); }
};

}  // namespace korvat
