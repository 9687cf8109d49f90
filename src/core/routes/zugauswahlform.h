#pragma once

#include "base/form.h"

namespace korvat {

class Grid;

// `FahrstrBildungZugbeleg`: the train that enters the layout over a route from an entry element.
// The setting offers the defined trains that stand on no track and carries on at once; the
// window stays open until the user picks a train or gives up, and the choice only names the train
// on the start cell of the diagram.
//
// Controls (object names): label Label1 (the list's heading), list Gesamtzug, label Label2 (the
// prompt), buttons Auswahl (tag: the start cell, " " once done) and Ende.
class ZugauswahlForm final : public Form {
public:
    static inline const QString kWindowName = QStringLiteral("FahrstrBildungZugbeleg");

    explicit ZugauswahlForm(Grid& grid, QObject* parent = nullptr);

    // Offers `trains` for the route that starts at `startCell`; nothing selected.
    void offer(const QStringList& trains, int startCell);

private:
    void pressed(const QString& name) override;

    Grid& m_grid;
};

}  // namespace korvat
