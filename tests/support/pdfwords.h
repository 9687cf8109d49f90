#pragma once

#include <QBuffer>
#include <QList>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace korvat::test {

// The words of a PDF with their places, as poppler's pdftotext reads them back.
struct PdfWords {
    struct Word {
        int page = 0;  // from 1
        QString text;
        QPointF topLeft;  // points from the top left corner of the paper
    };

    QList<QSizeF> pages;  // points
    QList<Word> words;

    static bool available() {
        return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    }

    static PdfWords read(const QString& path) {
        PdfWords result;
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-bbox"), path, QStringLiteral("-")});
        if (!process.waitForFinished(20000))
            return result;
        const QString html = QString::fromUtf8(process.readAllStandardOutput());
        static const QRegularExpression tag(QStringLiteral(
            "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" "
            "yMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
        for (auto match = tag.globalMatch(html); match.hasNext();) {
            const auto m = match.next();
            if (!m.captured(1).isEmpty()) {
                result.pages.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
                continue;
            }
            result.words.append({int(result.pages.size()), unescape(m.captured(5)),
                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())});
        }
        return result;
    }

    // Where the printable area of printToPdf's pages begins on the paper, in points.
    static QPointF printableOrigin() {
        QBuffer buffer;
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        return writer.pageLayout().paintRect(QPageLayout::Point).topLeft();
    }
    // A word's place in twips from the corner of the printable area (twenty to the point).
    static QPointF twips(const Word& word, QPointF origin = printableOrigin()) {
        return (word.topLeft - origin) * 20.0;
    }

    bool isLandscape(int page) const {
        const QSizeF size = pages.value(page - 1);
        return size.width() > size.height();
    }
    // The words of one page, in reading order.
    QStringList textOf(int page) const {
        QStringList result;
        for (const Word& w : words) {
            if (w.page == page)
                result << w.text;
        }
        return result;
    }
    // The first word equal to text on page, or nullptr.
    const Word* find(const QString& text, int page) const {
        for (const Word& w : words) {
            if (w.page == page && w.text == text)
                return &w;
        }
        return nullptr;
    }

    // The words of page whose top lies within a few twips of y (twips from the printable area),
    // left to right, joined by blanks.
    QString lineAt(int page, double y) const {
        QList<const Word*> line;
        for (const Word& w : words) {
            if (w.page == page && qAbs(twips(w).y() - y) < 60)
                line << &w;
        }
        std::sort(line.begin(), line.end(),
                  [](const Word* a, const Word* b) { return a->topLeft.x() < b->topLeft.x(); });
        QStringList texts;
        for (const Word* w : line) texts << w->text;
        return texts.join(QLatin1Char(' '));
    }

private:
    static QString unescape(QString text) {
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        return withoutLigatures(text);
    }

    // The font joins "fl", "fi" and the like into one glyph, which pdftotext reads back as one
    // ligature character; a path such as a temporary folder's name must compare as typed.
    static QString withoutLigatures(const QString& text) {
        QString plain;
        for (const QChar c : text) {
            if (c.unicode() >= 0xFB00 && c.unicode() <= 0xFB06)
                plain += QString(c).normalized(QString::NormalizationForm_KC);
            else
                plain += c;
        }
        return plain;
    }
};

}  // namespace korvat::test
