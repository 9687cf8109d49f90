#include "switching/inoutbearbwindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/formbinding.h"
#include "base/form.h"

namespace korvat {

namespace {

// Room for a decoder number, an output number up to 1024 or a position bit.
constexpr int kFieldWidth = 44;

}  // namespace

InoutBearbWindow::InoutBearbWindow(Form& form, QWidget* parent)
    : FormWindow(form, QStringLiteral("INOUT Definition bearbeiten"), parent) {
    // The window is as narrow as the palette beside the diagram, and its instructions are long.
    QFont small = font();
    small.setPointSizeF(qMin(small.pointSizeF(), 8.0));
    setFont(small);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);

    addAll(layout,
           {QStringLiteral("Überschrift"), QStringLiteral("Einzelanaus"),
            QStringLiteral("Überschrift2"), QStringLiteral("Dec1"), QStringLiteral("Dec2")});

    // Each field beside what it asks for.
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(4);
    fields->setVerticalSpacing(3);
    fields->setColumnStretch(0, 1);
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("Decodtext1"), QStringLiteral("Decodnr")},
        {QStringLiteral("Decodtext2"), QStringLiteral("Decoderausg")},
        {QStringLiteral("Decodtext3"), QStringLiteral("Decoderstellg")},
    };
    for (int row = 0; row < rows.size(); ++row) {
        if (form.hasControl(rows[row].first))
            fields->addWidget(add(rows[row].first), row, 0);
        if (form.hasControl(rows[row].second)) {
            QWidget* field = add(rows[row].second);
            field->setFixedWidth(kFieldWidth);
            fields->addWidget(field, row, 1, Qt::AlignTop);
        }
    }
    layout->addLayout(fields);

    addAll(layout, {QStringLiteral("Überschrift3")});
    // The positions two by two: a double slip switch's long instructions need the room.
    auto* positions = new QGridLayout;
    positions->setSpacing(2);
    for (int k = 0; k < 4; ++k)
        positions->addWidget(add(QStringLiteral("Stellung%1").arg(k + 1)), k / 2, k % 2);
    layout->addLayout(positions);
    addAll(layout, {QStringLiteral("ok"), QStringLiteral("Testen"), QStringLiteral("Einzelabstell"),
                    QStringLiteral("Reduzieren")});

    auto* closing = new QHBoxLayout;
    closing->setSpacing(4);
    addAll(closing, {QStringLiteral("Ende"), QStringLiteral("Abbruch")});
    layout->addLayout(closing);
    layout->addStretch(1);

    // The element's name is the window's working value, never shown.
    addAll(layout, {QStringLiteral("Testfeld"), QStringLiteral("xyText")});
    bind({QStringLiteral("Testfeld"), QStringLiteral("xyText")});
    // The two ways of entering an address, in the words of the line above them.
    binding()->setDefaultCaption(QStringLiteral("Dec1"), QStringLiteral("Nummer der Adresse"));
    binding()->setDefaultCaption(QStringLiteral("Dec2"), QStringLiteral("Decoder + Ausgang"));
}

}  // namespace korvat
