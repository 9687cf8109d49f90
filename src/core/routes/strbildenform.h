#pragma once

#include "base/form.h"

namespace korvat {

// The route-setting window `StrBilden`: the start and target element of one train route or
// shunting route, and for a shunting route to or from the turntable the turntable track it
// uses. Clicks on the diagram fill the fields; setting the route reads them.
//
// Controls (object names): label Start (tag: the route kind once a start is accepted); text
// boxes Startbox and Zielbox (tag: the cell index), hidden ZielX (the last target, text and
// tag); turntable prompt Drehtext, text boxes Dreheing (tag: the cell index, "0" for none) and
// Drehxy, shown while a turntable is involved.
class StrBildenForm final : public Form {
public:
    static inline const QString kWindowName = QStringLiteral("StrBilden");
    static inline const QString kNoTurntableTrack = QStringLiteral("leer");

    explicit StrBildenForm(QObject* parent = nullptr);

    // A click on diagram cell `cell` labelled `label` while a train route is being set.
    void clickTrainRoute(int cell, const QString& label);
    // The same while a shunting route is being set.
    void clickShuntingRoute(int cell, const QString& label);

private:
    void pressed(const QString& name) override { Q_UNUSED(name); }

    QString startText() const;
    void acceptStart(int cell, const QString& label, const QString& windowCaption,
                     const QString& routeKind);
    void setText(const QString& name, const QString& text, const QString& tag);
    void showTurntableFields(bool shown);
    void resetTurntableTrack();
    void chooseTurntableTrack(int cell, const QString& label);
};

}  // namespace korvat
