#include "app/mdichild.h"

#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace korvat {

namespace {

// A window that hides itself inside a frame means "close": the frame must not stay behind empty.
class FrameCloser final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            auto* content = static_cast<QWidget*>(watched);
            auto* frame = qobject_cast<QMdiSubWindow*>(content->parentWidget());
            // A hidden frame hides its content too, but does not mark it hidden itself.
            if (frame && content->isHidden() && frame->isVisible())
                frame->close();
        }
        return QObject::eventFilter(watched, event);
    }
};

// The room a frame takes around its window: borders and title bar.
QSize frameDecoration(QMdiSubWindow* window) {
    window->ensurePolished();
    QMargins margins = window->contentsMargins();
    if (const QLayout* layout = window->layout())
        margins += layout->contentsMargins();
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

// The smallest inside that shows every control of the window whole.
QSize neededInside(QWidget* content, QSize inside) {
    content->ensurePolished();
    const QSize minimum = content->minimumSizeHint();
    if (minimum.isValid())
        inside = inside.expandedTo(minimum);
    inside = inside.expandedTo(content->minimumSize());
    // Wrapped texts need more height the narrower they are.
    if (content->hasHeightForWidth())
        inside.setHeight(qMax(inside.height(), content->heightForWidth(inside.width())));
    return inside;
}

}  // namespace

QMdiSubWindow* addChildWindow(QMdiArea& area, QWidget* widget, const TwipRect& place) {
    QMdiSubWindow* window = area.addSubWindow(widget);
    window->setObjectName(widget->objectName() + QStringLiteral("Frame"));
    // Closing a child only hides it: the windows live as long as the main window.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    widget->installEventFilter(new FrameCloser(window));
    placeChildWindow(window, place);
    window->hide();
    return window;
}

void placeChildWindow(QMdiSubWindow* window, const TwipRect& place) {
    if (!window)
        return;
    const QRect pixels = twipsToPixels(place);
    // The twips are the outer size, title bar and border included, as the windows were laid
    // out side by side: the window inside gets what the frame leaves.
    const QSize decoration = frameDecoration(window);
    QSize inside = pixels.size() - decoration;
    if (QWidget* content = window->widget()) {
        const QSize wanted = content->sizeHint();
        if (pixels.width() <= 0)
            inside.setWidth(wanted.width());
        if (pixels.height() <= 0)
            inside.setHeight(wanted.height());
        // Nothing is ever cut: a window that needs more room than its place gets it.
        inside = neededInside(content, inside);
    }
    // A window placed a few twips left of the area's edge would hide its border.
    const QPoint at(qMax(0, pixels.x()), qMax(0, pixels.y()));
    const QSize size = inside + decoration;
    // A fixed frame keeps its size unless its window has grown since.
    if (window->minimumSize() == window->maximumSize() && window->minimumSize() != size)
        window->setFixedSize(size);
    window->setGeometry(QRect(at, size));
}

void makeFixedDialog(QMdiSubWindow* window) {
    window->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setFixedSize(window->size());
}

}  // namespace korvat
