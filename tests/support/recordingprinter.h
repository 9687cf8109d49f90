#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>

#include <memory>

#include "base/printer.h"

namespace korvat::test {

// A printer that keeps what a print puts on its pages, page by page, in twips. Its pictures go
// onto an image of each page at one pixel per pixelTwips twips.
class RecordingPrinter final : public Printer {
public:
    struct Text {
        int page = 0;  // from 1
        double x = 0, y = 0;
        QString text;
    };
    struct Line {
        int page = 0;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int penWidth = 1;
    };

    QList<Text> texts;
    QList<Line> lines;
    // The orientation of each page, as it stood when the page was first drawn on.
    QList<PageOrientation> orientations{PageOrientation::Portrait};
    int ends = 0;
    static constexpr double pixelTwips = 20;

    void setOrientation(PageOrientation orientation) override {
        m_orientation = orientation;
        if (!m_drawn)
            orientations.last() = orientation;
    }
    // A4 less a margin of 200 twips on every side.
    QSizeF pageSize() const override {
        const QSizeF portrait(11906 - 400, 16838 - 400);
        return m_orientation == PageOrientation::Portrait ? portrait : portrait.transposed();
    }
    void setPenWidth(int pixels) override { m_penWidth = pixels; }
    void drawText(double x, double y, const QString& text) override {
        m_drawn = true;
        texts.append({pages(), x, y, text});
    }
    void drawLine(double x1, double y1, double x2, double y2) override {
        m_drawn = true;
        lines.append({pages(), x1, y1, x2, y2, m_penWidth});
    }
    void newPage() override {
        endPicture();
        orientations.append(m_orientation);
        m_drawn = false;
    }
    bool end() override {
        endPicture();
        ++ends;
        return true;
    }
    QPainter* painter() override {
        m_drawn = true;
        if (!m_painter.isActive()) {
            const QSizeF size = pageSize() / pixelTwips;
            m_picture = QImage(size.toSize(), QImage::Format_RGB32);
            m_picture.fill(Qt::white);
            m_painter.begin(&m_picture);
        }
        m_painter.resetTransform();
        m_painter.scale(1 / pixelTwips, 1 / pixelTwips);
        return &m_painter;
    }

    int pages() const { return int(orientations.size()); }
    // The picture drawn through painter() on the page drawn last.
    QImage picture() {
        endPicture();
        return m_picture;
    }
    // The texts of one page, or of all pages for 0.
    QStringList textsOf(int page = 0) const {
        QStringList result;
        for (const Text& t : texts) {
            if (page == 0 || t.page == page)
                result << t.text;
        }
        return result;
    }
    // The first text that equals text, or nullptr.
    const Text* find(const QString& text, int page = 0) const {
        for (const Text& t : texts) {
            if (t.text == text && (page == 0 || t.page == page))
                return &t;
        }
        return nullptr;
    }
    // What stands at (x, y) on page, or nothing.
    QStringList at(int page, double x, double y) const {
        QStringList result;
        for (const Text& t : texts) {
            if (t.page == page && t.x == x && t.y == y)
                result << t.text;
        }
        return result;
    }

private:
    void endPicture() {
        if (m_painter.isActive())
            m_painter.end();
    }

    PageOrientation m_orientation = PageOrientation::Portrait;
    int m_penWidth = 1;
    bool m_drawn = false;
    QImage m_picture;
    QPainter m_painter;
};

}  // namespace korvat::test
