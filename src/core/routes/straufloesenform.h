#pragma once

#include <functional>

#include "base/form.h"

namespace korvat {

enum class Mode;

// The release window `StrAuflösen`: the clicked element of a set route and whether a shunting
// route or a train route is to be released or cancelled. Releasing reads the two fields; the
// operating tick fills them itself and releases with the window hidden.
//
// Controls (object names): label Start (caption: what is done; tag: the route kind); text box
// Startbox (tag: the cell index; the route's key while it is ended); hidden lists BildenListe
// (the cells switched back) and AusgangsListe (the outputs that do it); buttons OK, Abbruch.
class StrAuflösenForm final : public Form {
public:
    static inline const QString kWindowName = QStringLiteral("StrAuflösen");
    static inline const QString kCaption = QStringLiteral("  Auflösung");

    explicit StrAuflösenForm(QObject* parent = nullptr);

    // The window opens afresh with `prompt`, waiting for a click.
    void load(const QString& prompt);

    // A click on diagram cell `cell` while one of the four release and cancel modes is on. Any
    // cell is taken; finding its route is left to the release. Other modes change nothing.
    void clickElement(int cell, Mode mode);

    // What the operating tick hands the release, as the tags alone: the window stays hidden.
    void setReleaseTarget(int cell, const QString& routeKind);
    // The cell and route kind the release works on (Startbox and Start tags).
    int startCell() const;
    QString routeKind() const;
    void setStartboxText(const QString& text);
    void setLists(const QStringList& bildenListe, const QStringList& ausgangsListe);

    // The window goes away; whoever shows it also leaves the four release and cancel modes.
    void close() { Q_EMIT closeRequested(); }

    // "OK": the program runs the release on what the window holds.
    std::function<void()> releaseRequested;

private:
    void pressed(const QString& name) override;
};

}  // namespace korvat
