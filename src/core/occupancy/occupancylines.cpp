#include "occupancy/occupancylines.h"

namespace korvat {

bool namesTrain(const QString& text) {
    return text.contains(QLatin1String("zug")) || text.contains(QLatin1String("agen")) ||
           text.contains(QLatin1String("ok"));
}

QString trackOfLine(const QString& line) {
    return line.section(QLatin1Char('\t'), 0, 0);
}

QString lineForPickedTrack(const QString& track, bool twoTabs) {
    return track + (twoTabs ? QStringLiteral("\t\t") : QStringLiteral("\t"));
}

}  // namespace korvat
