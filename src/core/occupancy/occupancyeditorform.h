#pragma once

#include <QList>

#include "base/form.h"

namespace korvat {

class AppState;
class Grid;
class LayoutDatabase;
class Row;
class UserPrompts;
struct OccupancySelection;

// What the two occupancy editors share: the train list `Gesamtzug`, the list `GleisListe` of
// tracks with their trains, the prompt `Aufford`, their buttons, and the way a click on the
// diagram picks a track for them.
//
// Controls (object names), in tab order: list Gesamtzug; label Überschrift; button Auswahl;
// label Überschrift2; list GleisListe; buttons Löschen, neuesGleis, Ende (and Abbruch in the
// standard editor); label Aufford.
class OccupancyEditorForm : public Form {
    Q_OBJECT
public:
    static inline const QString kTrackWithoutTrain =
        QStringLiteral("Bitte erst einen Zug für das ausgewählte Gleis bestimmen oder löschen!");
    static inline const QString kTrainAlreadyChosen = QStringLiteral(
        "Es wurde bereits ein Zug ausgewählt, bitte neues Gleis wählen oder Zug löschen!");

    // Whether the editor has its own "Abbrechen" (the standard editor keeps its changes until
    // they are saved, so they can be dropped).
    enum class Cancel { None, Offered };

    OccupancyEditorForm(const QString& windowName, const QString& caption,
                        const QString& endCaption, Cancel cancel, OccupancySelection& selection,
                        AppState& state, LayoutDatabase& db, Grid& grid, UserPrompts& prompts,
                        QObject* parent = nullptr);

    // The window opens: the trains and the occupancy it edits are read and shown. False when it
    // cannot work (no layout, no train defined, the file unreadable); the user was told.
    virtual bool load() = 0;

    // The lines the editor lists: the tracks of the occupancy with their trains.
    void setLines(const QStringList& lines);
    void setPrompt(const QString& text);

    // Set by load() when no train is defined; the command that opened the window resets it and
    // closes the window again.
    bool keineZüge = false;

Q_SIGNALS:
    // A picked track makes the window visible, also while it was hidden to let the user pick.
    void showRequested();
    // The window steps aside so that the user can pick a track on the diagram; the editor stays
    // open with everything it holds.
    void hideRequested();

protected:
    // Whether the click on a cell labelled `label` picks a track now: one track at a time, and
    // only tracks. When it does, the window is asked to show and prompts for the train.
    bool startPick(const QString& label);
    // Whether `GleisListe` already has a line for the track; the user is told so.
    bool refuseListedTrack(const QString& label);
    // Whether this line of `GleisListe` holds the train already; the user is told.
    bool refuseTrainOnLine(const QString& line, const QString& train);
    // The pick is complete; the next track waits until the editor clears the flag.
    void finishPick();

    // Empties the lists and the prompt; the next click on the diagram picks a track.
    void clearForLoad();
    // The trains of `Zugdef`, in table order, into `Gesamtzug`; false when the table could not
    // be read (the user was told).
    bool loadTrains(QList<Row>& rows);
    // The train chosen in `Gesamtzug`, empty when none.
    QString chosenTrain() const;
    // The first selected line of `GleisListe`, or -1.
    int selectedLine() const;
    void selectLines(const QList<int>& lines);
    // Whether the last line is a picked track that still waits for its train; the user is told.
    bool lastTrackWaitsForTrain();
    // "neues Gleis": the window steps aside and the next click picks a track.
    void pickNewTrack();
    // Tells the user that the layout file could not be read or written.
    void reportFileError();

    QStringList& lines();

    OccupancySelection& m_selection;
    AppState& m_state;
    LayoutDatabase& m_db;
    Grid& m_grid;
    UserPrompts& m_prompts;

private:
    void typed(const QString& name) override;
};

}  // namespace korvat
