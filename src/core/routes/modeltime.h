#pragma once

#include "base/form.h"

namespace korvat {

class Clock;

// The clock window `Zeiterfass`: the time of a model day that begins at a chosen hour and runs a
// whole number of times faster than real time, or the real time of day while no model day runs.
//
// Controls (object names): text box Text1 (the time, "HH:MM:SS"), label Label1 (the factor).
// The model time itself is the three hidden fields below; they belong to the window and go back
// to their first values whenever it closes, so hiding the clock discards a model day.
class ZeiterfassForm final : public Form {
public:
    static inline const QString kWindowName = QStringLiteral("Zeiterfass");
    static inline const QString kRealTime = QStringLiteral("0");

    explicit ZeiterfassForm(const Clock& clock, QObject* parent = nullptr);

    // The monotonic clock's reading in seconds (with fractions) when the model day began, or
    // kRealTime while none runs. Measured on the monotonic clock, a model day runs on through
    // midnight and through a change of the system clock.
    QString Zeitstop = kRealTime;
    // Start hour of the model day, 0 to 23.
    QString Beginnfeld = QStringLiteral("0");
    // How many times faster than real time the model day runs.
    QString Faktorfeld = QStringLiteral("1");

    // Back to the real time of day; the displayed texts stay until the next update.
    void reset();
    // A model day starting now at `hour`, running `factor` times faster.
    void startModelDay(const QString& hour, const QString& factor);
    // Text1 and Label1 from the fields and the clock.
    void update();

    // The displayed time for the hidden fields at this moment.
    QString timeText() const;

private:
    void pressed(const QString& name) override { Q_UNUSED(name); }

    const Clock& m_clock;
};

// The window `Modellzeit`: the user chooses the start hour and the factor of the model day.
//
// Controls (object names): lists Betriebs1 (hours "0" to "23") and Faktor1 (factors) with their
// labels Label2 and Label3; labels Label1 and Label4; buttons OK, Zurück, Abbrechen. Every
// button closes the window.
class ModellzeitForm final : public Form {
public:
    static inline const QString kWindowName = QStringLiteral("Modellzeit");
    static inline const QStringList kFactors = {
        QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),
        QStringLiteral("4"),  QStringLiteral("5"),  QStringLiteral("6"),
        QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("24")};

    explicit ModellzeitForm(ZeiterfassForm& clock, QObject* parent = nullptr);

    // The window opens with nothing chosen.
    void load();

private:
    void pressed(const QString& name) override;
    // The last entry of the list that is chosen, else `none`.
    QString chosen(const QString& list, const QString& none) const;

    ZeiterfassForm& m_clock;
};

}  // namespace korvat
