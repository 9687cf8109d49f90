#include "routes/cellfilingform.h"

namespace korvat {

CellFilingForm::CellFilingForm(const QString& windowName, const QString& caption,
                               const Texts& texts, int numbers, QObject* parent)
    : CellEntryForm(windowName, caption, parent), m_numbers(numbers) {
    declare(QStringLiteral("Label1"), Control::Label, texts.instruction);
    declare(QStringLiteral("Label2"), Control::Label, texts.numberLabel);
    declare(kNrEing, Control::List);
    declare(QStringLiteral("Label3"), Control::Label, texts.cellLabel);
    declare(kListeNr, Control::List);
    declare(kListexyKoord, Control::List);
    declare(kWeiter, Control::Button, texts.nextCaption);
    declare(kSpeichern, Control::Button, QStringLiteral("speichern und beenden"));
    declare(kAbbrechen, Control::Button, QStringLiteral("abbrechen"));
}

void CellFilingForm::offerNumbers() {
    QStringList numbers;
    for (int number = 1; number <= m_numbers; ++number) numbers << QString::number(number);
    edit(kNrEing).items = numbers;
    edit(kNrEing).text = numbers.first();
}

void CellFilingForm::pressed(const QString& name) {
    if (name == kWeiter) {
        fileChosen();
    } else if (name == kSpeichern) {
        save();
    } else if (name == kAbbrechen) {
        Q_EMIT closeRequested();
    }
}

void CellFilingForm::fileChosen() {
    const QString cell = control(kXyEing).text;
    bool isNumber = false;
    const int number = control(kNrEing).text.toInt(&isNumber);
    if (cell.isEmpty() || !isNumber || number < 1 || number > m_numbers)
        return;
    file(number, cell);
}

}  // namespace korvat
