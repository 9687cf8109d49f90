#pragma once

#include <functional>

#include "base/form.h"

namespace korvat {

// The route-setting window `StrBilden`: the start and target element of one train route or
// shunting route, and for a shunting route to or from the turntable the turntable track it
// uses. Clicks on the diagram fill the fields; setting the route reads them.
//
// Controls (object names): label Start (tag: the route kind once a start is accepted); text
// boxes Startbox and Zielbox (tag: the cell index), hidden ZielX (the last target, text and
// tag); turntable prompt Drehtext, text boxes Dreheing (tag: the cell index, "0" for none) and
// Drehxy, shown while a turntable is involved; buttons OK and Abbruch; hidden lists BildenListe
// (the route cells while a route is set) and AusgangsListe (the outputs to switch), hidden text
// box Drehbild (the tile of the chosen turntable track).
class StrBildenForm final : public Form {
public:
    static inline const QString kWindowName = QStringLiteral("StrBilden");
    static inline const QString kNoTurntableTrack = QStringLiteral("leer");

    explicit StrBildenForm(QObject* parent = nullptr);

    // The window opens afresh for a route of `routeKind` ("Zugfahrstr" or "Rangierweg"): every
    // field as it was made, and the prompt for the first click.
    void load(const QString& routeKind);
    // The kind of route the window was opened for.
    const QString& openedKind() const { return m_openedKind; }

    // The hidden working lists and fields the setting fills.
    QStringList& bildenListe() { return edit(QStringLiteral("BildenListe")).items; }
    QStringList& ausgangsListe() { return edit(QStringLiteral("AusgangsListe")).items; }
    void setDrehbild(const QString& tile) { edit(QStringLiteral("Drehbild")).text = tile; }

    // What OK runs: the program connects the setting of the route here.
    std::function<void()> onSetting;

    // A click on diagram cell `cell` labelled `label` while a train route is being set.
    void clickTrainRoute(int cell, const QString& label);
    // The same while a shunting route is being set.
    void clickShuntingRoute(int cell, const QString& label);

private:
    void pressed(const QString& name) override;

    QString startText() const;
    void acceptStart(int cell, const QString& label, const QString& windowCaption,
                     const QString& routeKind);
    void setText(const QString& name, const QString& text, const QString& tag);
    void showTurntableFields(bool shown);
    void resetTurntableTrack();
    void chooseTurntableTrack(int cell, const QString& label);
    void declareControls();

    QString m_openedKind = QStringLiteral("Zugfahrstr");
};

}  // namespace korvat
