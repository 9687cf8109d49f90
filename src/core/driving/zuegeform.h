#pragma once

#include <functional>

#include "base/form.h"

namespace korvat {

class FahrreglerForm;
class TrainKeyPanel;
struct ThrottleState;

// The train key panel `Züge` ("Loktastenfeld"): one key per locomotive "Lok 1" to "Lok 28" with
// its picture and frame. A click on the key of a train on the layout opens the throttle for it.
//
// Controls (object names, i = 1..28): buttons Zugicon(i) (caption, tag and tool tip of the slot;
// text: the picture shown on the key, "57" moving, "59" standing, empty none), labels Image1(i)
// (tag: the locomotive's picture file; tool tip) and Shape1(i) (shown with its colour as text,
// "gelb" for a moving train, "grün" for the train in the throttle).
class ZuegeForm final : public Form {
    Q_OBJECT
public:
    static inline const QString kWindowName = QStringLiteral("Züge");
    static inline const QString kNotOnLayout = QStringLiteral(" ist nicht auf der Anlage!");
    static inline const QString kYellow = QStringLiteral("gelb");
    static inline const QString kGreen = QStringLiteral("grün");

    enum class KeyFace { Button, Highlight, Workspace };

    // closeThrottle and openThrottle close and show the throttle's window.
    ZuegeForm(TrainKeyPanel& panel, ThrottleState& throttle, FahrreglerForm& fahrregler,
              std::function<void()> closeThrottle, std::function<void()> openThrottle,
              QObject* parent = nullptr);

    static QString key(int slot);
    static QString image(int slot);
    static QString frame(int slot);

    // The background of key `slot`: highlighted while its route is set, the workspace colour
    // for a train that does not stand on the layout.
    KeyFace keyFace(int slot) const;

    // Copies the panel and the throttle onto the controls.
    void refresh();

private:
    void pressed(const QString& name) override;

    TrainKeyPanel& m_panel;
    ThrottleState& m_throttle;
    FahrreglerForm& m_fahrregler;
    std::function<void()> m_closeThrottle;
    std::function<void()> m_openThrottle;
};

}  // namespace korvat
