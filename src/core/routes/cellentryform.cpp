#include "routes/cellentryform.h"

namespace korvat {

CellEntryForm::CellEntryForm(const QString& windowName, const QString& caption, QObject* parent)
    : Form(windowName, parent) {
    setCaption(caption);
    declare(QStringLiteral("xyEing"), Control::TextBox);
}

void CellEntryForm::clickCell(int cell) {
    edit(QStringLiteral("xyEing")).text = QString::number(cell);
    Q_EMIT changed();
}

}  // namespace korvat
