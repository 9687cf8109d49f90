#pragma once

#include "routes/cellentryform.h"

namespace korvat {

// `Drehscheibe`: the cells of the tracks around the turntable.
class DrehscheibeForm final : public CellEntryForm {
public:
    static inline const QString kWindowName = QStringLiteral("Drehscheibe");
    explicit DrehscheibeForm(QObject* parent = nullptr)
        : CellEntryForm(kWindowName, QStringLiteral("Gleise zur Drehscheibe definieren"), parent) {}
};

}  // namespace korvat
