#pragma once

#include <QList>

#include "base/form.h"

namespace korvat {

// `Auflösezeit`: how long a train route stays set before the operating tick releases it.
// "keine Automatik" is two hours, long enough that a running session never sees it.
//
// Controls (object names): labels Label1 (what the time means), Frame1 (the frame's caption);
// options Option1(0) to Option1(5); button OK.
class AuflösezeitForm final : public Form {
public:
    static inline const QString kWindowName = QStringLiteral("Auflösezeit");

    struct Choice {
        QString caption;
        int seconds;
    };
    static const QList<Choice>& choices();
    static QString optionName(int index);

    // `releaseSeconds` is the program's release time, which OK changes.
    explicit AuflösezeitForm(int& releaseSeconds, QObject* parent = nullptr);

    // The window opens with the option of the current time selected, none for another time.
    void load();

private:
    void pressed(const QString& name) override;
    QStringList optionNames() const;

    int& m_releaseSeconds;
};

}  // namespace korvat
