#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace korvat {

class Grid;
class LayoutDatabase;
class Row;

// How the occupancy shows on the diagram and in `Gleisbild`. A cell with a train reads
// "<track>; <train>" and shows its tile as occupied; `ZugBelegung` of its row holds the train,
// " " when the cell is free. The editors, the load of an occupancy and the lists share these.

inline constexpr int kZugBelegungSize = 90;

// A `ZugBelegung` text that names no train: " ", empty, or Null read as empty.
bool isFreeOccupancy(const QString& zugBelegung);

// The track a `Gleisbild` row belongs to, as its cells are labelled: `Art`, " Nr. ", `ArtNr`.
QString trackOfRow(const Row& gleisbildRow);

// Every cell labelled exactly `track` reads "<track>; <train>" and shows its tile occupied.
void showTrainOnTrack(Grid& grid, const QString& track, const QString& train);
// The same for one cell (a turntable track is occupied cell by cell).
void showTrainInCell(Grid& grid, int cell, const QString& track, const QString& train);
// Every cell labelled "<track>; <train>" reads `track` again and shows its tile's base image.
void clearTrainFromTrack(Grid& grid, const QString& track, const QString& train);
// Every cell whose label carries a train (contains ";") loses it: the label before the first
// ";" and the base image of its tile.
void stripTrainsFromLabels(Grid& grid);

// Writes `text` into `ZugBelegung` of every `Gleisbild` row that `matches`, in one transaction.
// A text longer than the field is refused before anything is written. False with the reason in
// db.lastError() (or *tooLong set) when nothing was written.
bool writeZugBelegung(LayoutDatabase& db, const std::function<bool(const Row&)>& matches,
                      const QString& text, bool* tooLong = nullptr);

// The German message for an occupancy text that does not fit `ZugBelegung`.
QString occupancyTooLongMessage(const QString& track);

}  // namespace korvat
