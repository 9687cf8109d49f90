#pragma once

#include <QWidget>
#include <array>

#include "station/seriellform.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;

namespace korvat {

// Window `seriell` ("serielle Schnittstelle"): shows SeriellForm and forwards the clicks.
class SeriellWindow : public QWidget {
    Q_OBJECT
public:
    // Placement in twips (left, top, width, height); a new layout opens it 7500 high.
    static constexpr int kLeft = 3500, kTop = 500, kWidth = 3300, kHeight = 8400;
    static constexpr int kNewLayoutHeight = 7500;

    SeriellWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts, SettingsStore& store,
                  QWidget* parent = nullptr);

    // Fills the controls from the open layout. False when there is none: the user has been
    // told and the window has closed.
    bool load();

    const SeriellForm& form() const { return m_form; }

private:
    void showForm();
    void showPortTargets();
    void comSelected(int number);
    void accept();

    SeriellForm m_form;
    QButtonGroup* m_comGroup = nullptr;
    std::array<QRadioButton*, SeriellForm::kPorts> m_com{};
    std::array<QCheckBox*, SeriellForm::kPorts> m_auto{};
    QListWidget* m_rate = nullptr;
    QCheckBox* m_format1 = nullptr;
    QCheckBox* m_format2 = nullptr;
    QCheckBox* m_usb = nullptr;
    QComboBox* m_comTarget = nullptr;
    QComboBox* m_autoTarget = nullptr;
};

}  // namespace korvat
