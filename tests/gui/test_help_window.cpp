// The pages of menu Hilfe open inside the program, with every picture and every link between
// them in place.
#include <QtTest>
#include <QtWidgets>

#include "app/frmmain.h"
#include "app/helpform.h"
#include "app/helpwindow.h"
#include "gui/support/shellfixture.h"

using namespace korvat;
using Fixture = korvat::test::ShellFixture;

namespace {

// Every place in the page's text that a picture or a link names.
struct PageRefs {
    // Names of images found in the page, in document order, duplicates kept.
    QStringList pictures;
    // Non-empty link targets as written in the page, before resolving against the page's source.
    QStringList links;
};

// Walks every text fragment of every block. It collects image names and non-empty anchor targets;
// anchors without a target, which only name a place, are not collected.
PageRefs refsOf(const QTextDocument& document) {
    PageRefs refs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                refs.pictures << format.toImageFormat().name();
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                refs.links << format.anchorHref();
        }
    }
    return refs;
}

// Returns null when no window of that name is shown, or when the shown one is not a HelpWindow.
HelpWindow* shownHelp(Fixture& f) {
    return qobject_cast<HelpWindow*>(f.shownWindow(HelpForm::kWindowName));
}

}  // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The trigger is the object name of an action. Two different triggers, Hilfe Info and the
    // toolbar button, must open the same Anleitung page.
    void pageOpensWithItsPictures_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("heading");
        QTest::newRow("Erste Schritte") << items::mnuHelpErsteSchritte << "Erste Schritte"
                                        << "qrc:/help/erste-schritte.html"
                                        << "Erste Schritte";
        QTest::newRow("Hilfe Info") << items::mnuHelpContents << "Anleitung"
                                    << "qrc:/help/anleitung.md"
                                    << "Korvat4W – Anleitung";
        QTest::newRow("toolbar help button") << "tbDirekthilfe"
                                             << "Anleitung"
                                             << "qrc:/help/anleitung.md"
                                             << "Korvat4W – Anleitung";
    }
    void pageOpensWithItsPictures() {
        QFETCH(QString, trigger);
        QFETCH(QString, title);
        QFETCH(QString, source);
        QFETCH(QString, heading);
        Fixture f;
        // The guide is there before any layout is opened.
        auto* action = f.window.findChild<QAction*>(trigger);
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
        // Processing events gives the action's effect the chance to complete before the window is
        // looked up.
        QApplication::processEvents();

        HelpWindow* help = shownHelp(f);
        QVERIFY(help);
        QCOMPARE(help->windowTitle(), title);
        HelpBrowser* page = help->findChild<HelpBrowser*>(QStringLiteral("Seite"));
        QVERIFY(page);
        QCOMPARE(page->source().toString(), source);
        // The heading is the first block's text with surrounding spaces trimmed.
        QCOMPARE(page->document()->begin().text().trimmed(), heading);
        // Laid out, the page has read every picture it names.
        page->document()->documentLayout()->documentSize();
        const PageRefs refs = refsOf(*page->document());
        // The page must name at least three pictures. On failure the message lists those it found.
        QVERIFY2(refs.pictures.size() >= 3, qPrintable(refs.pictures.join(' ')));
        QVERIFY2(page->missingPictures().isEmpty(), qPrintable(page->missingPictures().join(' ')));
        // A picture wider than the page is drawn at the page's width.
        const int room = page->viewport()->width();
        // Each named picture must be loaded as an image resource, and no wider than the viewport.
        for (const QString& picture : refs.pictures) {
            const QVariant loaded =
                page->document()->resource(QTextDocument::ImageResource, QUrl(picture));
            QVERIFY2(loaded.canConvert<QImage>(), qPrintable(picture));
            QVERIFY2(loaded.value<QImage>().width() <= room, qPrintable(picture));
        }
    }

    // A link to another page or a part of one leads somewhere that exists.
    void linksLeadToPagesThatExist_data() {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("Erste Schritte") << items::mnuHelpErsteSchritte;
        QTest::newRow("Anleitung") << items::mnuHelpContents;
    }
    // Each link is resolved against the page's own source. Web links are skipped; every other link
    // must point into the Qt resources, at a file that exists.
    void linksLeadToPagesThatExist() {
        QFETCH(QString, trigger);
        Fixture f;
        f.trigger(trigger);
        QApplication::processEvents();
        HelpWindow* help = shownHelp(f);
        QVERIFY(help);
        HelpBrowser* page = help->browser();
        for (const QString& link : refsOf(*page->document()).links) {
            const QUrl target = page->source().resolved(QUrl(link));
            if (target.scheme() == QLatin1String("https") ||
                target.scheme() == QLatin1String("http"))
                continue;
            QCOMPARE(target.scheme(), QStringLiteral("qrc"));
            // A resolved link such as qrc:/help/anleitung.md is checked as the resource path
            // ":/help/anleitung.md".
            QVERIFY2(QFile::exists(QLatin1Char(':') + target.path()), qPrintable(link));
            if (!target.fragment().isEmpty()) {
                // The part named exists on that page.
                HelpBrowser other;
                // The page is loaded without the fragment into a separate browser. The loop then
                // looks for a fragment whose anchor names include that fragment.
                other.setSource(target.adjusted(QUrl::RemoveFragment));
                const QString anchor = target.fragment();
                bool found = false;
                const QTextDocument& doc = *other.document();
                for (QTextBlock block = doc.begin(); block.isValid() && !found;
                     block = block.next()) {
                    for (auto it = block.begin(); !it.atEnd() && !found; ++it)
                        found = it.fragment().charFormat().anchorNames().contains(anchor);
                }
                QVERIFY2(found, qPrintable(link));
            }
        }
    }

    // Two help triggers in a row must leave one visible help window, showing the page of the later
    // trigger. Its Schließen button closes it, and a later trigger must open it again.
    void onePageAtATimeAndCloseButtonCloses() {
        Fixture f;
        f.trigger(items::mnuHelpErsteSchritte);
        f.trigger(items::mnuHelpContents);
        QApplication::processEvents();
        int shown = 0;
        for (QWidget* w : f.window.findChildren<QWidget*>(HelpForm::kWindowName))
            shown += w->isVisible() ? 1 : 0;
        QCOMPARE(shown, 1);
        HelpWindow* help = shownHelp(f);
        QVERIFY(help);
        QCOMPARE(help->windowTitle(), QStringLiteral("Anleitung"));

        auto* close = help->findChild<QPushButton*>(QStringLiteral("Schließen"));
        QVERIFY(close);
        close->click();
        QApplication::processEvents();
        QVERIFY(!shownHelp(f));
        // and the page opens again afterwards
        f.trigger(items::mnuHelpErsteSchritte);
        QApplication::processEvents();
        QVERIFY(shownHelp(f));
    }
};

QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
