#pragma once

#include <QWidget>

#include "app/startchoice.h"

class QLabel;
class QPushButton;

namespace korvat {

// The start dialog "Anfang": new layout, edit a layout or operate a layout.
class AnfangWindow final : public QWidget {
    Q_OBJECT
public:
    explicit AnfangWindow(QWidget* parent = nullptr);

    void setVersion(const QString& version);  // "2.1.0" shows as "Version 2.1.0"
    // A choice whose work does not exist yet stays disabled.
    void setChoiceEnabled(StartChoice choice, bool enabled);
    QPushButton* choiceButton(StartChoice choice) const;

Q_SIGNALS:
    void chosen(korvat::StartChoice choice);

private:
    QLabel* m_version = nullptr;
    QPushButton* m_buttons[3] = {};
};

}  // namespace korvat
