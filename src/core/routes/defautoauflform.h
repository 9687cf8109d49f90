#pragma once

#include "routes/cellfilingform.h"

namespace korvat {

class LayoutDatabase;
class UserPrompts;

// `DefAutoaufl`: which track each contact for the automatic release reports. A click on the
// diagram puts a cell into xyEing, "speichern und weiter" files it under the contact chosen in
// NrEing, "speichern und beenden" stores the filed cells as the layout's contact rows.
//
// ListeNr and ListexyKoord are also the contact assignment the operating tick releases by: entry
// j of ListexyKoord is the cell of contact j + 1. Closing without storing puts back what was
// loaded, so the tick never releases at cells the user abandoned.
class DefAutoauflForm final : public CellFilingForm {
public:
    static inline const QString kWindowName = QStringLiteral("DefAutoaufl");
    static inline const QString kCaption = QStringLiteral("Def. Auflösungskontakte");

    DefAutoauflForm(LayoutDatabase& db, UserPrompts& prompts, QObject* parent = nullptr);

    // Reads the contact assignment into ListeNr and ListexyKoord, with the window hidden. False
    // when the layout file failed (the user has been told).
    bool loadAssignment();
    // The window opens: the assignment, the contact numbers, the first contact's cell.
    bool load();

    // Entry j: the cell index text of contact j + 1.
    QStringList assignedCells() const;

private:
    void file(int number, const QString& cell) override;
    void save() override;
    void putBackLoaded();

    LayoutDatabase& m_db;
    UserPrompts& m_prompts;
    QStringList m_loadedNumbers;
    QStringList m_loadedCells;
};

}  // namespace korvat
