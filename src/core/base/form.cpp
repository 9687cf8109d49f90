#include "base/form.h"

#include <stdexcept>

namespace korvat {

Form::Form(const QString& windowName, QObject* parent) : QObject(parent), m_windowName(windowName) {
    setObjectName(windowName);
}

void Form::setCaption(const QString& caption) {
    m_caption = caption;
}

const Control& Form::control(const QString& name) const {
    const auto found = m_controls.constFind(name);
    if (found == m_controls.constEnd())
        throw std::out_of_range(
            QStringLiteral("%1 has no control %2").arg(m_windowName, name).toStdString());
    return *found;
}

void Form::setOpen(bool open) {
    m_open = open;
}

bool Form::press(const QString& name) {
    const auto found = m_controls.find(name);
    if (found == m_controls.end() || !found->visible || !found->enabled)
        return false;
    switch (found->kind) {
        case Control::Option:
            found->checked = true;
            break;
        case Control::CheckBox:
            found->checked = !found->checked;
            break;
        case Control::Button:
            break;
        default:
            return false;
    }
    pressed(name);
    Q_EMIT changed();
    return true;
}

bool Form::set(const QString& name, const QString& value) {
    const auto found = m_controls.find(name);
    if (found == m_controls.end() || !found->visible || !found->enabled)
        return false;
    if (found->kind == Control::TextBox) {
        found->text = value;
    } else if (found->kind == Control::List && found->items.contains(value)) {
        found->text = value;
    } else {
        return false;
    }
    typed(name);
    Q_EMIT changed();
    return true;
}

void Form::declare(const QString& name, Control::Kind kind, const QString& caption) {
    Control control;
    control.kind = kind;
    control.caption = caption;
    if (!m_controls.contains(name))
        m_order.append(name);
    m_controls.insert(name, control);
}

Control& Form::edit(const QString& name) {
    const auto found = m_controls.find(name);
    if (found == m_controls.end())
        throw std::out_of_range(
            QStringLiteral("%1 has no control %2").arg(m_windowName, name).toStdString());
    return *found;
}

void Form::setVisible(const QStringList& names, bool visible) {
    for (const QString& name : names) edit(name).visible = visible;
}

void Form::selectOption(const QString& name, const QStringList& group) {
    for (const QString& option : group) edit(option).checked = option == name;
}

}  // namespace korvat
