#pragma once

#include <QTextBrowser>

#include "app/formwindow.h"

namespace korvat {

class HelpForm;

// The pages of the guide: pictures wider than the page are drawn at the page's width, so a
// screenshot of the whole main window is read without scrolling sideways.
class HelpBrowser final : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;
    // The pictures the page asked for that could not be read, by their address.
    const QStringList& missingPictures() const { return m_missing; }

private:
    QStringList m_missing;
};

// Window `Hilfe`: a page of menu Hilfe in browser `Seite`, links to other pages followed inside,
// addresses on the web opened in the desktop's browser.
class HelpWindow final : public FormWindow {
    Q_OBJECT
public:
    explicit HelpWindow(HelpForm& form, QWidget* parent = nullptr);

    HelpBrowser* browser() const { return m_browser; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    HelpBrowser* m_browser = nullptr;
};

}  // namespace korvat
