#pragma once

#include <QWidget>

namespace korvat {

// Shows the picture file its form control names in its "tag" property, scaled into its box; no
// file or an unreadable one shows nothing.
class PictureBox final : public QWidget {
    Q_OBJECT
public:
    PictureBox(const QString& name, QSize size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace korvat
