#pragma once

#include <QWidget>
#include <array>

#include "app/windowplacement.h"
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
    // Placement in twips, from the table of placements; "Neue Datei" opens it lower.
    static constexpr int kLeft = int(placements::seriell.left);
    static constexpr int kTop = int(placements::seriell.top);
    static constexpr int kWidth = int(placements::seriell.width);
    static constexpr int kHeight = int(placements::seriell.height);
    static constexpr int kNewLayoutHeight = int(placements::seriellForNewFile.height);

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
    QCheckBox* m_z21 = nullptr;
    QCheckBox* m_formatDccEx = nullptr;
    QCheckBox* m_usb = nullptr;
    QComboBox* m_comTarget = nullptr;
    QComboBox* m_autoTarget = nullptr;
};

}  // namespace korvat
