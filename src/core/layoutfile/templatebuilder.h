#pragma once

#include <QString>

#include "base/runtimeerror.h"

namespace korvat {

// Writes an empty layout file as shipped with the program: the eight tables, row 1 of `seriell`
// with the default interface (com 1, "D", 19200, 105 ms, no USB, contacts on com 5) and the
// standard train types and wagon kinds in `ZügeLoksWagen`.
bool buildLayoutTemplate(const QString& path, RuntimeError* error);

}  // namespace korvat
