#pragma once

#include <QStringList>

#include "base/runtimeerror.h"

namespace korvat {

class LayoutDatabase;

// The copy of the open layout's train, locomotive and wagon templates that the hidden window
// `Zügeunsichtbar` keeps, so that saving under a new name can carry them into the new file.
struct TemplateLists {
    QStringList Zugart;     // train types
    QStringList Lok;        // locomotive names
    QStringList LokGeschw;  // their top speeds as text, parallel to Lok
    QStringList Wagen;      // wagon kinds

    // Replaces the lists by the columns of `ZügeLoksWagen`, skipping "leer" (and Null) cells.
    bool load(LayoutDatabase& db, RuntimeError* error);

    // Rewrites `ZügeLoksWagen` from the lists: at least 300 rows of "leer", the lists written
    // from the top, then the trailing rows that hold nothing but "leer" removed again. So the
    // table has as many rows as the longest list, each list from the top and "leer" (speed 0)
    // below it: what saving under a new name and "Speichern" of the template window both write.
    bool writeTable(LayoutDatabase& db, RuntimeError* error) const;
};

}  // namespace korvat
