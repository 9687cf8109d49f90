#pragma once

#include <QAbstractButton>
#include <QWidget>

#include "diagram/grid.h"

namespace korvat {

class DiagramEditor;

// One image of the palette: a tile picture with a single border (the selection field shows its
// border only while a tile is chosen).
class PaletteImage : public QAbstractButton {
    Q_OBJECT
public:
    PaletteImage(int image, QWidget* parent = nullptr);

    int image() const { return m_image; }
    CellPicture picture() const { return m_picture; }
    void setPicture(CellPicture picture, bool framed);
    bool isFramed() const { return m_framed; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_image;
    CellPicture m_picture;
    bool m_framed = true;
};

// The palette window "Vorlagen": the 59 tiles in four columns and, at the last place, the
// selection field (image 0) that shows the chosen tile. Clicks go to the diagram editor.
class VorlagenWindow : public QWidget {
    Q_OBJECT
public:
    explicit VorlagenWindow(DiagramEditor& editor, QWidget* parent = nullptr);

    // Palette image n (0 = the selection field); objectName "Vorlage<n>".
    PaletteImage* image(int n) const;
    QSize sizeHint() const override;
    // Every tile and the selection field, whole.
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    void showSelection();

    DiagramEditor& m_editor;
    QList<PaletteImage*> m_images;  // index = image number
};

}  // namespace korvat
