#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

namespace korvat {

inline constexpr int kTrainKeySlots = 28;
// The pictures of the tile catalogue a key shows once its train has been driven.
inline constexpr int kMovingTrainPicture = 57;
inline constexpr int kStandingTrainPicture = 59;

// One key of the train key panel with its picture beside it. Slot i (1..28) belongs to the
// locomotive "Lok i" of the train definition.
struct TrainKeySlot {
    QString caption;  // the key: `LokNr`, empty for a slot without a locomotive
    QString tag;      // the train description `ZugArt`
    QString toolTip;  // locomotive and wagons: `ZugArt` after its first ", "
    // False paints the key in the workspace colour: the train does not stand on the layout.
    bool onLayout = false;
    // True paints the key in the highlight colour of a train whose route is set; false gives it
    // the normal button face.
    bool highlighted = false;
    QString iconToolTip;  // the locomotive, or it followed by " ist nicht auf der Anlage!"
    QString iconPicture;  // the locomotive's picture file; empty shows no picture
    // The key's own picture: 0 none (after filling), then the moving or the standing train.
    int keyPicture = 0;
};

// What the train key panel `Züge` holds while it lives: 28 slots and, per slot, the driving data
// of its locomotive. Every list has one entry per slot (index = slot - 1), so a slot without a
// locomotive keeps its place instead of shifting the data of the following slots. The panel
// window and the throttle show and change it; nothing of it is written to the layout file.
class TrainKeyPanel : public QObject {
    Q_OBJECT
public:
    explicit TrainKeyPanel(QObject* parent = nullptr);

    const TrainKeySlot& slot(int number) const;  // 1..28
    TrainKeySlot& editSlot(int number);

    // Every slot empty, every list back to its initial values; hidden.
    void clear();

    // The trains that stand on the layout, as the occupancy names them (used while filling).
    QStringList Zugart;
    // Per slot: top speed, decoder number, speed steps, direction "0"/"1", picture file.
    QStringList Geschwindigkeit;
    QStringList Decoder;
    QStringList Fahrstufen;
    QStringList RichtLR;
    QStringList Bilder;
    // Per slot: the current slider value ("0" = standing), light and functions F1..F12 "0"/"1".
    QStringList IstGeschw;
    QStringList Lichtanaus;
    std::array<QStringList, 12> Fanaus;
    // The last light or function key used: its slot (1..28) and number (0..11, the light 0).
    QString ListNr;
    QString FNr;

    // Whether the panel window is on screen (at its place across the bottom of the main window).
    bool shown = false;

    // Tells the panel window to copy the slots again.
    void announceChange() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    std::array<TrainKeySlot, kTrainKeySlots> m_slots;
};

}  // namespace korvat
