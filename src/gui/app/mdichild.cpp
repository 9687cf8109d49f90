#include "app/mdichild.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace korvat {

QMdiSubWindow* addChildWindow(QMdiArea& area, QWidget* widget, const TwipRect& place) {
    QMdiSubWindow* window = area.addSubWindow(widget);
    window->setObjectName(widget->objectName() + QStringLiteral("Frame"));
    // Closing a child only hides it: the windows live as long as the main window.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    placeChildWindow(window, place);
    window->hide();
    return window;
}

void placeChildWindow(QMdiSubWindow* window, const TwipRect& place) {
    if (!window)
        return;
    const QRect pixels = twipsToPixels(place);
    QSize size = pixels.size();
    if (size.width() <= 0 || size.height() <= 0) {
        window->adjustSize();
        const QSize wanted = window->sizeHint();
        if (size.width() <= 0)
            size.setWidth(wanted.width());
        if (size.height() <= 0)
            size.setHeight(wanted.height());
    }
    // A window placed a few twips left of the area's edge would hide its border.
    window->setGeometry(QRect(QPoint(qMax(0, pixels.x()), qMax(0, pixels.y())), size));
}

void makeFixedDialog(QMdiSubWindow* window) {
    window->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setFixedSize(window->size());
}

}  // namespace korvat
