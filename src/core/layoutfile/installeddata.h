#pragma once

#include <QString>

#include "base/runtimeerror.h"

namespace korvat::installed {

// Read-only data installed with the program: share/korvat4w next to bin/, found from the
// executable (also in the build tree); KORVAT4W_DATA_DIR overrides it.
QString dataDirectory();
// Per-user writable place for the working copy of a new layout (XDG data location);
// KORVAT4W_USER_DIR overrides it.
QString userDirectory();

QString templatePath();              // neu.MDB: the empty layout every new layout starts from
QString placeholderPath();           // neux.MDB
QString workingCopyPath();           // neu1.MDB in the user directory
QString defaultLocomotivePicture();  // KORVAT0.bmp

// The picture file to show for a locomotive's stored `Bild`. New trains store the Windows path
// of the default picture, which names no file here; it shows the installed one. Any other text
// is shown as it stands.
QString shownLocomotivePicture(const QString& stored);

// Copies the template over the working copy; the template itself is never opened for writing.
bool makeWorkingCopy(RuntimeError* error);

}  // namespace korvat::installed
