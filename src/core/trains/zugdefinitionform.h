#pragma once

#include <functional>

#include "base/form.h"
#include "base/runtimeerror.h"

namespace korvat {

class AppState;
class LayoutDatabase;
class UserPrompts;

// The train and locomotive definition `Zugdefinition`: trains composed from the templates, with
// the decoder number, speed steps, starting direction and picture of their locomotive. Every edit
// stays in the window's lists until "Speichern" rewrites table `Zugdef` and renumbers the trains
// by their place in the list.
//
// Controls (object names): the parallel lists Gesamtzug, Decoder, RichtLR (shown) and Gleisbez,
// Loks, LokGeschw2, Fahrstufen, Bilder (hidden), one entry per train; the template lists Zugart,
// Lok, Wagen (and the hidden LokGeschw beside Lok); text boxes DecNr, LRRi; options Fahrstufe1..4;
// check box DecoderCheck1; buttons Anfügen, Einfügen, Löschen, OK, Speichern, Abbrechen, Beenden;
// labels Hinweis1..4, Rahmen, DecoderTitel, RichtungTitel, RichtungHinweis, and LokHinweis,
// shown in place of the list Lok while it is empty; DecoderHinweis, shown while the decoder
// number goes out in another address form than over XpressNet.
class ZugdefinitionForm final : public Form {
public:
    static inline const QString kWindowName = QStringLiteral("Zugdefinition");
    static inline const QString kDefaultPicture =
        QStringLiteral("C:\\Programme\\Korvat4W\\KORVAT0.bmp");
    static inline const QString kNoTrains =
        QStringLiteral("Sie haben noch keine Züge und Loks definiert!");
    // A train needs its locomotive: without a locomotive template there is none to choose.
    static inline const QString kNoLocomotive = QStringLiteral(
        "Es gibt noch keine Lok, der Zug hätte keine Lok! Bitte legen Sie zuerst Loks an: "
        "Bearbeiten > \"Zugvorlagen (Zug, Lok, Wagen) bearbeiten\".");
    // Stands in the place of the empty locomotive list.
    static inline const QString kNoLocomotiveHint = QStringLiteral(
        "Noch keine Lok angelegt. Bitte zuerst unter Bearbeiten > \"Zugvorlagen (Zug, Lok, "
        "Wagen) bearbeiten\" Loks anlegen.");
    static inline const QString kDuplicateDecoder = QStringLiteral(
        "Achtung, es ist mindestens eine Decodernummer doppelt vorhanden!  Bitte korrigieren!");
    static inline const QString kBadDecoder = QStringLiteral(
        "Die Decodernummer muss eine ganze Zahl von 1 bis 9999 sein! Bitte korrigieren!");
    static inline const QString kTextTooLong = QStringLiteral(
        "Die Zugbeschreibung aus Zugart, Lok und Wagen ist länger als 100 Zeichen! Bitte "
        "kürzere Vorlagen wählen.");
    static inline const QString kPathTooLong = QStringLiteral(
        "Der Pfad der Bilddatei ist länger als 100 Zeichen! Bitte eine Datei mit kürzerem Pfad "
        "wählen.");
    // Asked before a train that stands on a track goes from the lists: %1 the train, %2 its
    // tracks.
    static inline const QString kDeleteStandingTrain = QStringLiteral(
        "Der Zug \"%1\" steht auf %2! Beim Speichern wird er vom Gleis genommen. Wollen Sie "
        "den Zug wirklich löschen?");
    static inline const QString kPictureFilter =
        QStringLiteral("Bildateien (*.BMP, *.GIF, *.PNG)|*.BMP;*.GIF;*.PNG");
    // The lists that hold one entry per train, in the order of the table's fields.
    static inline const QStringList kTrainLists = {
        QStringLiteral("Gesamtzug"),  QStringLiteral("Gleisbez"),   QStringLiteral("Loks"),
        QStringLiteral("LokGeschw2"), QStringLiteral("Fahrstufen"), QStringLiteral("Decoder"),
        QStringLiteral("RichtLR"),    QStringLiteral("Bilder")};
    static inline const QStringList kSpeedSteps = {
        QStringLiteral("Fahrstufe1"), QStringLiteral("Fahrstufe2"), QStringLiteral("Fahrstufe3"),
        QStringLiteral("Fahrstufe4")};

    // Shown beside the decoder number when the layout's command station sends it in another
    // address form than XpressNet does; %1 the number.
    static inline const QString kAddressFormHint = QStringLiteral(
        "Hinweis: Die Decodernummer %1 sendet diese Zentrale in der kurzen Form, XpressNet in "
        "der langen Form. Eine Lok mit der kurzen Adresse %1 fährt, eine mit der langen nicht!");

    // Told the trains that a save took off the layout, so that the diagram stops showing them.
    using TrainsTakenOff = std::function<void(const QStringList& trains)>;

    ZugdefinitionForm(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                      TrainsTakenOff trainsTakenOff, QObject* parent = nullptr);

    // The window opens: the trains of table `Zugdef` that count as locomotives, and the
    // templates. `quiet` leaves out the note that no train is defined yet, for the load the
    // program does when a layout is opened.
    void load(bool quiet = false);

    // Whether the layout's command station sends a decoder number in another address form than
    // XpressNet; without it no hint is shown.
    using AddressFormCheck = std::function<bool(int decoder)>;
    void setAddressFormCheck(AddressFormCheck check) { m_addressFormDiffers = std::move(check); }

    // The train at that place in the lists is clicked; -1 selects none.
    void selectTrain(int index);
    int selectedTrain() const { return m_selected; }
    int trainCount() const;

private:
    void pressed(const QString& name) override;
    void typed(const QString& name) override;

    // The composed text of the three templates shown, or a null string when it does not fit.
    QString composedTrain();
    void addTrain(int index);
    void removeSelected();
    // The tracks the train stands on, in the standard occupancy and on the layout now.
    // False (after telling the user) when the layout cannot be read.
    bool tracksOf(int index, QStringList* tracks);
    // Takes the trains deleted since the last save off the layout; part of the save.
    // Frees the cells of the deleted trains that no longer stand in the lists; `gone` names them.
    bool freeDeletedTrains(QStringList* gone);
    void confirmSelected();
    // The steps the user picked; the layout's protocol may fix them instead.
    QString chosenSpeedSteps() const;
    void save();

    void showSelection();
    void showAddressFormHint();
    void selectTemplate(const QString& list, int index);

    AppState& m_state;
    LayoutDatabase& m_db;
    UserPrompts& m_prompts;
    int m_selected = -1;
    // Set when the trains could not be read: the lists are then not the layout's trains, and
    // saving them would replace its trains with nothing.
    RuntimeError m_unread;
    // Trains deleted from the lists while standing on the layout: their tracks become free
    // when the lists are saved.
    QStringList m_deletedStanding;
    TrainsTakenOff m_trainsTakenOff;
    AddressFormCheck m_addressFormDiffers;
};

}  // namespace korvat
