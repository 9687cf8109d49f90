#include "compiler/tablelistwindow.h"

#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "app/listwindows.h"
#include "base/appstate.h"
#include "base/userprompts.h"
#include "compiler/layoutguardcheck.h"

namespace korvat {

namespace {

// Where each column of a heading begins, in characters: the columns are separated by two or more
// blanks, a single blank belongs to the column text ("Index(x, y)").
QList<int> headingColumnStarts(const QString& heading) {
    QList<int> starts;
    static const QRegularExpression gap(QStringLiteral("\\S(?:\\S| (?! ))*"));
    for (auto match = gap.globalMatch(heading); match.hasNext();)
        starts << int(match.next().capturedStart());
    return starts;
}

// Draws the tab-separated fields of a line each under its heading column, whatever the widths
// of the values and of the heading's font; a line without tabs (a separator) is drawn as it is.
class ColumnDelegate final : public QStyledItemDelegate {
public:
    ColumnDelegate(TableListWindow* window, QListWidget* list)
        : QStyledItemDelegate(list), m_window(window), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QStyle* style = m_list->style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, m_list);
        const QPalette::ColorRole role =
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(role));
        const QStringList fields = text.split(QLatin1Char('\t'));
        const QFontMetrics metrics(opt.font);
        for (int n = 0; n < fields.size(); ++n) {
            const int left = fieldLeft(n, opt.rect);
            // A value wider than its column is cut short rather than run into the next one.
            int right = opt.rect.right();
            if (fields.size() > 1 && n + 1 < fields.size() && !fields.at(n + 1).isEmpty())
                right = fieldLeft(n + 1, opt.rect) - metrics.horizontalAdvance(QLatin1Char(' '));
            const QRect box(left, opt.rect.top(), qMax(0, right - left + 1), opt.rect.height());
            const QString shown =
                fields.size() > 1 ? metrics.elidedText(fields.at(n), Qt::ElideRight, box.width())
                                  : fields.at(n);
            painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QStringList fields = index.data().toString().split(QLatin1Char('\t'));
        const QFontMetrics metrics(option.font);
        const int end =
            fieldLeft(fields.size() - 1, QRect()) + metrics.horizontalAdvance(fields.constLast());
        size.setWidth(qMax(fields.size() > 1 ? 0 : size.width(), end + 4));
        return size;
    }

private:
    // Field n's left edge in the coordinates of the item (which scrolls with the list).
    int fieldLeft(int n, const QRect& itemRect) const {
        const int origin = m_list->viewport()->mapTo(m_window, QPoint(0, 0)).x();
        return itemRect.left() + m_window->fieldLeft(n) - origin;
    }

    TableListWindow* m_window;
    QListWidget* m_list;
};

}  // namespace

TableListWindow::TableListWindow(const ListWindow& list, AppState& state, LayoutDatabase& db,
                                 UserPrompts& prompts, QWidget* parent)
    : TableListWindow(
          {list.windowName, list.caption, list.heading, list.listName, list.commandName,
           list.fieldColumns, list.headingName},
          state, prompts,
          [&list, &db, &prompts](QStringList* lines, RuntimeError* error) {
              return list.lines(db, prompts, lines, error);
          },
          parent) {}

TableListWindow::TableListWindow(const Texts& texts, AppState& state, UserPrompts& prompts,
                                 const LineSource& lines, QWidget* parent)
    : QWidget(parent), m_state(state), m_prompts(prompts) {
    setObjectName(texts.windowName);
    setWindowTitle(texts.caption);

    m_fieldColumns = texts.fieldColumns;
    auto* heading = new QLabel(texts.heading, this);
    heading->setObjectName(texts.headingName);
    m_heading = heading;
    m_list = new QListWidget(this);
    m_list->setObjectName(texts.listName);
    // The fields of a line are tab-separated; the delegate puts each under its heading.
    m_list->setItemDelegate(new ColumnDelegate(this, m_list));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* closeButton = new QPushButton(QStringLiteral("Schließen"), this);
    closeButton->setObjectName(QStringLiteral("Schließen"));
    connect(closeButton, &QPushButton::clicked, this, &TableListWindow::closeWindow);

    // A heading wider than the window's place scrolls with the list's columns instead of
    // widening the window.
    auto* headingArea = new QScrollArea(this);
    headingArea->setFrameShape(QFrame::NoFrame);
    headingArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headingArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headingArea->setWidgetResizable(true);
    headingArea->setWidget(heading);
    headingArea->setFixedHeight(heading->sizeHint().height());
    headingArea->setBackgroundRole(QPalette::Window);
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_list->horizontalScrollBar(), &QScrollBar::valueChanged,
            headingArea->horizontalScrollBar(), &QScrollBar::setValue);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingArea);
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

int TableListWindow::headingLeft(int column) const {
    const QList<int> starts = headingColumnStarts(m_heading->text());
    if (column < 0 || column >= starts.size())
        return -1;
    const QFontMetrics metrics(m_heading->font());
    const int indent = m_heading->contentsRect().left() + m_heading->margin();
    // Where the heading begins with the list scrolled to its left end.
    return m_heading->mapTo(this, QPoint(-m_heading->x(), 0)).x() + indent +
           metrics.horizontalAdvance(m_heading->text().left(starts.at(column)));
}

int TableListWindow::fieldLeft(int field) const {
    const int tab = QFontMetrics(m_list->font()).horizontalAdvance(QString(8, QLatin1Char(' ')));
    const int listLeft = m_list->viewport()->mapTo(this, QPoint(0, 0)).x() + 3;
    int left = listLeft;
    for (int n = 0; n <= field; ++n) {
        const int column = m_fieldColumns.isEmpty()    ? n
                           : n < m_fieldColumns.size() ? m_fieldColumns.at(n)
                                                       : -2;
        if (column >= 0 && headingLeft(column) >= 0)
            left = headingLeft(column);
        else if (n > 0)
            left += tab;  // an empty field or one past the heading: one tab on
    }
    return left;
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
