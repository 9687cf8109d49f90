#pragma once

#include <QString>

namespace korvat {

// A label or track text names a train when it carries a train text ("...zug", "...wagen",
// "Lok ..."). The test is on the exact case, as the labels are built.
bool namesTrain(const QString& text);

// A line of an occupancy list is the track, one or two tabs, then the train; a picked track
// without a train ends after its tabs.
QString trackOfLine(const QString& line);
QString trainOfLine(const QString& line);
// The train a cell label names after its track and "; ", or an empty string.
QString trainOfLabel(const QString& label);

// The line an editor appends for a picked track that has no train yet: the track and the tabs
// that put the train into its column.
QString lineForPickedTrack(const QString& track, bool twoTabs);

// The line of a track with its train; a siding's train stands one tab further right, where the
// longer labels leave it room.
QString occupancyLine(const QString& track, const QString& train);

}  // namespace korvat
