#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "base/form.h"
#include "base/printer.h"

namespace korvat {

class AppState;
class LayoutDatabase;
class UserPrompts;

// `GWVerteilung`: deals the wagons of a goods train at random to weighted destinations. The
// destinations come from table `GW` when the window opens and go back only with "Beenden";
// everything else works on the window's lists.
//
// Controls (object names): labels Label1 (heading), Label2 (what Wagenzahl wants),
// Eingabelabel; lists Verteilliste, Wichtung (weight words, parallel), Grenzen (hidden:
// cumulative weights), Ergebnis; text boxes Wagenzahl, Eingabe; options Wichtung1 to Wichtung3;
// buttons OK, Abbruch, Berechnen, Neueingabe, Ende, Drucken.
class GWVerteilungForm final : public Form {
public:
    static inline const QString kWindowName = QStringLiteral("GWVerteilung");

    // Uniform numbers 0 <= r < 1 for the wagons of one calculation.
    using Draws = std::function<double()>;
    // A freshly seeded source for every calculation.
    using NewDraws = std::function<Draws()>;

    GWVerteilungForm(AppState& state, LayoutDatabase& db, UserPrompts& prompts, NewDraws newDraws,
                     QObject* parent = nullptr);

    // "viele" 5, "mittel" 3, "wenig" 1, any other word 0.
    static int weightOf(const QString& word);
    // The destination of the draw s (1 <= s <= last bound) among the cumulative weights: the
    // first entry whose bound reaches s, so a destination without weight never gets a wagon.
    // The first entry when s lies above every bound (all weights 0); -1 without entries.
    static int destinationOf(const QList<int>& bounds, int s);

    // Reads the destinations of the open layout into the lists, in display mode with no result.
    // False, after telling the user, when no layout file is loaded.
    bool load();

    // The longest destination name the table holds, and the message that refuses a longer one.
    static int destinationSize();
    static QString tooLongMessage();

    // What "Drucken" puts on paper: the window's texts as they stand now.
    PrintJob printJob() const;

private:
    void pressed(const QString& name) override;
    QStringList inputControls() const;
    QStringList weightOptions() const;
    void startInput();
    void addEntry();
    void calculate();
    void print();
    // "Beenden": false when the table refused the destinations; the window then stays open.
    bool store();

    AppState& m_state;
    LayoutDatabase& m_db;
    UserPrompts& m_prompts;
    NewDraws m_newDraws;
};

}  // namespace korvat
