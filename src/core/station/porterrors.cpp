#include "station/porterrors.h"

namespace korvat {

RuntimeError portUnusable(int portNumber, const QString& reason) {
    return {errors::kPortUnusable,
            QStringLiteral("Ungültige Portnummer: %1 ist nicht verwendbar (%2).")
                .arg(portName(portNumber), reason)};
}

RuntimeError portNotOpen() {
    return {errors::kPortNotOpen,
            QStringLiteral("Der Vorgang ist nur bei geöffneter Schnittstelle möglich.")};
}

RuntimeError invalidLineSettings(const QString& settings) {
    return {errors::kInvalidPropertyValue,
            QStringLiteral("Ungültiger Eigenschaftswert: \"%1\".").arg(settings)};
}

bool failWith(RuntimeError* error, const RuntimeError& value) {
    if (error)
        *error = value;
    return false;
}

QString portName(int portNumber) {
    return QStringLiteral("Com%1").arg(portNumber);
}

}  // namespace korvat
