#include "compiler/tablelistwindow.h"

#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/appstate.h"
#include "base/userprompts.h"
#include "compiler/layoutguardcheck.h"

namespace korvat {

TableListWindow::TableListWindow(const Texts& texts, AppState& state, UserPrompts& prompts,
                                 const LineSource& lines, QWidget* parent)
    : QWidget(parent), m_state(state), m_prompts(prompts) {
    setObjectName(texts.windowName);
    setWindowTitle(texts.caption);

    auto* heading = new QLabel(texts.heading, this);
    heading->setObjectName(QStringLiteral("Überschrift"));
    m_list = new QListWidget(this);
    m_list->setObjectName(texts.listName);
    // The columns are tab-separated numbers; fixed-width digits keep them under their heading.
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* closeButton = new QPushButton(QStringLiteral("Schließen"), this);
    closeButton->setObjectName(QStringLiteral("Schließen"));
    connect(closeButton, &QPushButton::clicked, this, &TableListWindow::closeWindow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_list, 1);
    layout->addWidget(closeButton, 0, Qt::AlignHCenter);

    m_loaded = load(texts.commandName, lines);
    if (!m_loaded)
        closeWindow();
}

// Inside the main window's document area the frame around us is the window the user closes.
void TableListWindow::closeWindow() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

bool TableListWindow::load(const QString& commandName, const LineSource& lines) {
    if (!passesFullLayoutGuard(m_state)) {
        m_prompts.message(layoutGuardMessage(commandName));
        return false;
    }
    QStringList shown;
    RuntimeError error;
    if (!lines(&shown, &error)) {
        showRuntimeError(m_prompts, error);
        return false;
    }
    m_list->addItems(shown);
    return true;
}

}  // namespace korvat
