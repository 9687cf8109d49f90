#pragma once

#include "routes/cellentryform.h"

namespace korvat {

// `DefAutoaufl`: which track each contact for the automatic release reports.
class DefAutoauflForm final : public CellEntryForm {
public:
    static inline const QString kWindowName = QStringLiteral("DefAutoaufl");
    explicit DefAutoauflForm(QObject* parent = nullptr)
        : CellEntryForm(kWindowName, QStringLiteral("Def. Auflösungskontakte"), parent) {}
};

}  // namespace korvat
