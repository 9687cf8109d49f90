#include "app/formbinding.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "base/form.h"

namespace korvat {

namespace {

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

}  // namespace

WrapButton::WrapButton(QWidget* parent) : QPushButton(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize WrapButton::padding() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    const QSize empty = style()->sizeFromContents(QStyle::CT_PushButton, &option,
                                                  QSize(0, fontMetrics().height()), this);
    return {empty.width(), empty.height() - fontMetrics().height()};
}

QSize WrapButton::minimumSizeHint() const {
    // The longest word decides how narrow the button may get; the height follows the width.
    int widest = 0;
    const QStringList words = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) widest = qMax(widest, fontMetrics().horizontalAdvance(word));
    return {widest + padding().width(), fontMetrics().height() + padding().height()};
}

QSize WrapButton::sizeHint() const {
    const int oneLine = fontMetrics().horizontalAdvance(text()) + padding().width();
    const int width = qMax(minimumSizeHint().width(), qMin(oneLine, 160));
    return {width, heightForWidth(width)};
}

int WrapButton::heightForWidth(int width) const {
    const QSize pad = padding();
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, qMax(1, width - pad.width()), 10000),
                                                  kTextFlags, this->text());
    return text.height() + pad.height();
}

void WrapButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(inside, kTextFlags, palette(), isEnabled(), caption, QPalette::ButtonText);
}

FormBinding::FormBinding(Form& form, QWidget& root) : QObject(&root), m_form(form), m_root(root) {
    for (const QString& name : form.controlNames()) {
        for (QWidget* widget : root.findChildren<QWidget*>(name)) {
            m_widgets.append({widget, name});
            connectWidget(widget, name);
        }
    }
    connect(&form, &Form::changed, this, &FormBinding::refresh);
    refresh();
}

void FormBinding::keepHidden(const QSet<QString>& names) {
    m_hidden.unite(names);
    refresh();
}

void FormBinding::setDefaultCaption(const QString& name, const QString& caption) {
    m_defaultCaptions.insert(name, caption);
    refresh();
}

void FormBinding::refresh() {
    m_refreshing = true;
    for (const auto& [widget, name] : std::as_const(m_widgets)) apply(widget, m_form.control(name));
    m_refreshing = false;
}

QWidget* FormBinding::createWidget(const Form& form, const QString& name, QWidget* parent) {
    const Control& control = form.control(name);
    QWidget* widget = nullptr;
    switch (control.kind) {
        case Control::Label: {
            auto* label = new QLabel(parent);
            label->setWordWrap(true);
            label->setTextFormat(Qt::PlainText);
            widget = label;
            break;
        }
        case Control::Button:
            widget = new WrapButton(parent);
            break;
        case Control::Option: {
            auto* option = new QRadioButton(parent);
            // The form keeps one option of the group selected; the widgets only show it.
            option->setAutoExclusive(false);
            widget = option;
            break;
        }
        case Control::CheckBox:
            widget = new QCheckBox(parent);
            break;
        case Control::TextBox:
            widget = new QLineEdit(parent);
            break;
        case Control::List:
            widget = new QListWidget(parent);
            break;
    }
    widget->setObjectName(name);
    return widget;
}

void FormBinding::connectWidget(QWidget* widget, const QString& name) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // clicked comes from the user (or a test's click()), never from refresh().
        connect(button, &QAbstractButton::clicked, this, [this, name] {
            m_form.press(name);
            refresh();
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
            m_form.set(name, text);
            refresh();
        });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        connect(list, &QListWidget::currentTextChanged, this, [this, name](const QString& text) {
            if (m_refreshing)
                return;
            m_form.set(name, text);
            refresh();
        });
    }
}

void FormBinding::apply(QWidget* widget, const Control& control) {
    const QString& name = widget->objectName();
    widget->setVisible(control.visible && !m_hidden.contains(name));
    widget->setEnabled(control.enabled);
    widget->setToolTip(control.toolTip);
    widget->setProperty("tag", control.tag);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(control.caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const QString caption =
            control.caption.isEmpty() ? m_defaultCaptions.value(name) : control.caption;
        if (button->text() != caption) {
            button->setText(caption);
            button->updateGeometry();
        }
        if (button->isCheckable())
            button->setChecked(control.checked);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Setting the same text again would move the cursor while the user types.
        if (edit->text() != control.text)
            edit->setText(control.text);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        QStringList shown;
        for (int row = 0; row < list->count(); ++row) shown << list->item(row)->text();
        if (shown != control.items) {
            list->clear();
            list->addItems(control.items);
        }
        const int selected = control.items.indexOf(control.text);
        if (list->currentRow() != selected)
            list->setCurrentRow(selected);
    }
}

}  // namespace korvat
