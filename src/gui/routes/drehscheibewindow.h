#pragma once

#include "app/formwindow.h"

class QComboBox;

namespace korvat {

// The window `Drehscheibe`: the instruction, the track number to file under, the clicked cell,
// the filed tracks as two columns (number and cell) and the buttons. Its rules are those of
// DrehscheibeForm. The contact definition `DefAutoaufl` has the same controls and shows in it too.
class DrehscheibeWindow final : public FormWindow {
    Q_OBJECT
public:
    explicit DrehscheibeWindow(Form& form, QWidget* parent = nullptr);

private:
    // The track number is picked from a drop-down list, which the binding does not know.
    void showNumbers();

    QComboBox* m_numbers = nullptr;
};

}  // namespace korvat
