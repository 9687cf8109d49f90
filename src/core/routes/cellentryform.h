#pragma once

#include "base/form.h"

namespace korvat {

// A definition window that takes the index of the cell last clicked on the diagram into its
// text box `xyEing`, to be assigned to the entry chosen in the window.
class CellEntryForm : public Form {
public:
    CellEntryForm(const QString& windowName, const QString& caption, QObject* parent = nullptr);

    // A click on diagram cell `cell` while the window's definition mode is on.
    void clickCell(int cell);

private:
    void pressed(const QString& name) override { Q_UNUSED(name); }
};

}  // namespace korvat
