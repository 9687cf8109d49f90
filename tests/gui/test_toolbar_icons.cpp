// Every toolbar button and the editor's undo and redo have a picture, also on a desktop without
// an icon theme: the program's own SVG pictures stand in.
#include <QtTest>
#include <QtWidgets>

#include "app/toolbaricons.h"
#include "app/toolbarkeys.h"

using namespace korvat;

namespace {
// Some pixels drawn, not a blank square.
bool drawsSomething(const QIcon& icon) {
    const QImage image = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return drawn > 24;
}
}  // namespace

class TestToolbarIcons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QIcon::setThemeSearchPaths({});
        QIcon::setThemeName(QString());
    }
    void everyPictureIsThere_data() {
        QTest::addColumn<QIcon>("icon");
        for (const ToolbarButton& button : toolbarButtons())
            QTest::newRow(qPrintable(button.key)) << toolbarIcon(button.key);
        QTest::newRow("undo") << undoIcon();
        QTest::newRow("redo") << redoIcon();
    }
    void everyPictureIsThere() {
        QFETCH(QIcon, icon);
        QVERIFY(!icon.isNull());
        QVERIFY(drawsSomething(icon));
    }
    void unknownKeyHasNone() { QVERIFY(toolbarIcon(QStringLiteral("Unbekannt")).isNull()); }
};

QTEST_MAIN(TestToolbarIcons)
#include "test_toolbar_icons.moc"
