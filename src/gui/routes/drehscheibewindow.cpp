#include "routes/drehscheibewindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/form.h"

namespace korvat {

namespace {
const QString kNrEing = QStringLiteral("NrEing");
}  // namespace

DrehscheibeWindow::DrehscheibeWindow(Form& form, QWidget* parent)
    : FormWindow(form, form.caption(), parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    addAll(layout, {QStringLiteral("Label1"), QStringLiteral("Label2")});

    m_numbers = new QComboBox(this);
    m_numbers->setObjectName(kNrEing);
    layout->addWidget(m_numbers);
    connect(m_numbers, &QComboBox::activated, this,
            [this](int index) { this->form().set(kNrEing, m_numbers->itemText(index)); });
    connect(&form, &Form::changed, this, &DrehscheibeWindow::showNumbers);

    addAll(layout, {QStringLiteral("Label3"), QStringLiteral("xyEing")});

    // Number and cell of each track side by side, as one table.
    auto* lists = new QHBoxLayout;
    lists->setSpacing(2);
    QWidget* numbers = add(QStringLiteral("ListeNr"));
    QWidget* cells = add(QStringLiteral("ListexyKoord"));
    lists->addWidget(numbers, 1);
    lists->addWidget(cells, 2);
    layout->addLayout(lists, 1);

    addAll(layout,
           {QStringLiteral("weiter"), QStringLiteral("speichern"), QStringLiteral("abbrechen")});
    bind();
    showNumbers();
}

void DrehscheibeWindow::showNumbers() {
    const Control& control = form().control(kNrEing);
    QStringList shown;
    for (int i = 0; i < m_numbers->count(); ++i) shown << m_numbers->itemText(i);
    if (shown != control.items) {
        m_numbers->clear();
        m_numbers->addItems(control.items);
    }
    m_numbers->setCurrentIndex(int(control.items.indexOf(control.text)));
}

}  // namespace korvat
