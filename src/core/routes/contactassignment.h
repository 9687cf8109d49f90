#pragma once

#include <QStringList>

#include "base/runtimeerror.h"

namespace korvat {

class LayoutDatabase;

// Which track each release contact reports: the rows of table `seriell` after its first (the
// first holds the interface settings). Row k + 1 belongs to contact k: `com` the contact number,
// `Format` the cell index of the track as text, "0" for none.
namespace contactassignment {

inline constexpr int kContacts = 17;
inline const QString kNone = QStringLiteral("0");

// Reads the contact rows into `numbers` and `cells`. A layout without them gets the 17 rows of
// contacts without a track first. False with *error when the table cannot be read or written,
// or has no settings row to keep the contact rows behind.
bool load(LayoutDatabase& db, QStringList* numbers, QStringList* cells, RuntimeError* error);

// Replaces the contact rows with 17 new ones, contact k + 1 at cells[k] ("0" where cells ends
// or holds nothing), all or none.
bool store(LayoutDatabase& db, const QStringList& cells, RuntimeError* error);

}  // namespace contactassignment
}  // namespace korvat
