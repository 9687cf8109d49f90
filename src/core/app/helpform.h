#pragma once

#include "app/helppages.h"
#include "app/windowplacement.h"
#include "base/form.h"

namespace korvat {

// The window `Hilfe` that shows one page of menu Hilfe: label Titel with the page's title and
// button Schließen. One help window at a time: opening a page closes the one shown before.
class HelpForm final : public Form {
    Q_OBJECT
public:
    static inline const QString kWindowName = QStringLiteral("Hilfe");
    // Wide enough for the pictures of the guide beside the diagram, inside a 1024x768 screen.
    static constexpr TwipRect kPlace{1500, 150, 10500, 8700};

    explicit HelpForm(const HelpPage& page, QObject* parent = nullptr);

    const HelpPage& page() const { return m_page; }

private:
    void pressed(const QString& name) override;

    HelpPage m_page;
};

}  // namespace korvat
