#pragma once

#include "base/form.h"

namespace korvat {

class UserPrompts;
struct OccupancySelection;

// What the two occupancy editors share: the prompt `Aufford` and the list `GleisListe` of
// tracks with their trains, and the way a click on the diagram picks a track for them.
class OccupancyEditorForm : public Form {
    Q_OBJECT
public:
    OccupancyEditorForm(const QString& windowName, const QString& caption,
                        OccupancySelection& selection, UserPrompts& prompts,
                        QObject* parent = nullptr);

    // The lines the editor lists when it opens: the tracks of the occupancy with their trains.
    void setLines(const QStringList& lines);

Q_SIGNALS:
    // A picked track makes the window visible, also while it was hidden to let the user pick.
    void showRequested();

protected:
    // Whether the click on a cell labelled `label` picks a track now: one track at a time, and
    // only tracks. When it does, the window is asked to show and prompts for the train.
    bool startPick(const QString& label);
    // Whether `GleisListe` already has a line for the track; the user is told so.
    bool refuseListedTrack(const QString& label);
    // The pick is complete; the next track waits until the editor clears the flag.
    void finishPick();

    OccupancySelection& m_selection;
    UserPrompts& m_prompts;

private:
    // The buttons come with the editor windows; a click only fills the controls.
    void pressed(const QString& name) override { Q_UNUSED(name); }
};

}  // namespace korvat
