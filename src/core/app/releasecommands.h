#pragma once

namespace korvat {

class Program;

// The menu commands of the automatic route release.

// "&automatische Auflösung der Zugfahrstr": contact release on (after the question about the
// module) or off.
void switchContactRelease(Program& p);
// "Definition der Kontakte für die AUTO Auflösung": the window DefAutoaufl after a question.
void openContactDefinition(Program& p);
// "Fahrstraßenauflöse-&Zeit verändern": the window Auflösezeit.
void openReleaseTime(Program& p);

}  // namespace korvat
