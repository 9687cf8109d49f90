#include "app/formwindow.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "app/formbinding.h"
#include "base/form.h"

namespace korvat {

FormWindow::FormWindow(Form& form, const QString& title, QWidget* parent)
    : QWidget(parent), m_form(form) {
    setObjectName(form.windowName());
    setWindowTitle(title);
}

FormWindow* FormWindow::createGeneric(Form& form, QWidget* parent) {
    auto* window = new FormWindow(form, form.caption(), parent);
    auto* layout = new QVBoxLayout(window);
    window->addAll(layout, form.controlNames());
    layout->addStretch(1);
    window->bind();
    return window;
}

QWidget* FormWindow::add(const QString& name) {
    return FormBinding::createWidget(m_form, name, this);
}

void FormWindow::addAll(QBoxLayout* layout, const QStringList& names) {
    for (const QString& name : names) {
        if (m_form.hasControl(name))
            layout->addWidget(add(name));
    }
}

void FormWindow::bind(const QSet<QString>& hidden) {
    m_binding = new FormBinding(m_form, *this);
    m_binding->keepHidden(hidden);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The program answers by closing this window itself; that inner close only goes through.
    if (!m_closing && m_form.isOpen()) {
        m_closing = true;
        Q_EMIT m_form.closeRequested();
        m_closing = false;
    }
    event->accept();
}

}  // namespace korvat
