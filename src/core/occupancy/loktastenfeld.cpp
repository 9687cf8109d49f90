#include "occupancy/loktastenfeld.h"

#include <QDir>
#include <QFileInfo>

#include "base/userprompts.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/schema.h"
#include "occupancy/trackoccupancy.h"
#include "trains/trainkeypanel.h"

namespace korvat {

namespace {

const QString kNoTrainDefined = QStringLiteral("Sie haben noch keine Gleisbelegung definiert!");
const QString kNotOnLayout = QStringLiteral(" ist nicht auf der Anlage!");

// Every slot empty and every speed back to standing. Light and function keys belong to the
// locomotives, not to the occupancy: they keep what the throttle last sent.
void emptySlots(TrainKeyPanel& panel) {
    const QStringList light = panel.Lichtanaus;
    const auto functions = panel.Fanaus;
    panel.clear();
    panel.Lichtanaus = light;
    panel.Fanaus = functions;
}

// The trains standing on the layout, each once, in the order the occupancy first names them.
QStringList trainsOnLayout(const QList<Row>& gleisbild) {
    QStringList trains;
    for (const Row& row : gleisbild) {
        const QString train = row.text(u"ZugBelegung");
        if (!isFreeOccupancy(train) && !trains.contains(train))
            trains << train;
    }
    return trains;
}

// The first train definition of locomotive "Lok <slot>", or an invalid row.
Row trainOfSlot(const QList<Row>& zugdef, int slot) {
    const QString lokNr = QStringLiteral("Lok ") + QString::number(slot);
    for (const Row& row : zugdef) {
        if (row.text(u"LokNr") == lokNr)
            return row;
    }
    return {};
}

// Locomotive and wagons: the train description without its train type.
QString withoutTrainType(const QString& zugArt) {
    const qsizetype comma = zugArt.indexOf(QLatin1String(", "));
    return comma < 0 ? zugArt : zugArt.mid(comma + 2);
}

// A picture named by a relative path lies beside the layout file, so that a layout travels with
// its pictures (the demo railway does); the folder only counts when the picture is there.
QString pictureBeside(const QString& layoutFolder, const QString& picture) {
    if (picture.trimmed().isEmpty() || !QDir::isRelativePath(picture) || layoutFolder.isEmpty())
        return picture;
    const QString beside = QDir(layoutFolder).filePath(picture);
    return QFileInfo::exists(beside) ? beside : picture;
}

void fillSlot(TrainKeyPanel& panel, int number, const Row& train, const QString& layoutFolder) {
    const int index = number - 1;
    TrainKeySlot& slot = panel.editSlot(number);
    const QString zugArt = train.text(u"ZugArt");
    slot.caption = train.text(u"LokNr");
    slot.tag = zugArt;
    slot.toolTip = withoutTrainType(zugArt);
    panel.Geschwindigkeit[index] = QString::number(train.integer(u"km_h"));
    panel.Decoder[index] = QString::number(train.integer(u"Decod"));
    panel.Fahrstufen[index] = QString::number(train.integer(u"Fahrstufe"));
    panel.RichtLR[index] = QString::number(train.integer(u"Richtung"));
    panel.Bilder[index] = pictureBeside(layoutFolder, train.text(u"Bild"));

    const QString loco = slot.toolTip.section(QLatin1Char(','), 0, 0);
    slot.onLayout = panel.Zugart.contains(zugArt);
    if (slot.onLayout) {
        slot.iconToolTip = loco;
        // A blank `Bild` names no file.
        slot.iconPicture =
            panel.Bilder[index].trimmed().isEmpty() ? QString() : panel.Bilder[index];
    } else {
        slot.iconToolTip = loco + kNotOnLayout;
        slot.iconPicture.clear();
    }
}

}  // namespace

bool LoktastenfeldFüllen(LayoutDatabase& db, TrainKeyPanel& panel, UserPrompts& prompts,
                         EmptyZugdefCheck check) {
    emptySlots(panel);
    panel.shown = true;

    QList<Row> gleisbild, zugdef;
    if (!db.rows(tables::Gleisbild, &gleisbild) || !db.rows(tables::Zugdef, &zugdef)) {
        panel.announceChange();
        showRuntimeError(prompts, db.lastError());
        return false;
    }

    panel.Zugart = trainsOnLayout(gleisbild);
    if (zugdef.isEmpty() && check == EmptyZugdefCheck::Warn) {
        panel.announceChange();
        prompts.message(kNoTrainDefined);
        return true;
    }
    const QString layoutFolder =
        db.path().isEmpty() ? QString() : QFileInfo(db.path()).absolutePath();
    // Each slot is filled from its own locomotive number, so a number missing from the
    // definitions leaves its slot empty instead of moving the later locomotives' data forward.
    for (int number = 1; number <= kTrainKeySlots; ++number) {
        const Row train = trainOfSlot(zugdef, number);
        if (train.isValid())
            fillSlot(panel, number, train, layoutFolder);
    }
    panel.announceChange();
    return true;
}

}  // namespace korvat
