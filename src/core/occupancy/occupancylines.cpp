#include "occupancy/occupancylines.h"

namespace korvat {

bool namesTrain(const QString& text) {
    return text.contains(QLatin1String("zug")) || text.contains(QLatin1String("agen")) ||
           text.contains(QLatin1String("ok"));
}

QString trackOfLine(const QString& line) {
    return line.section(QLatin1Char('\t'), 0, 0);
}

QString trainOfLine(const QString& line) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return {};
    qsizetype train = tab + 1;
    while (train < line.size() && line.at(train) == QLatin1Char('\t')) ++train;
    return line.mid(train);
}

QString trainOfLabel(const QString& label) {
    const qsizetype separator = label.indexOf(QLatin1String("; "));
    return separator < 0 ? QString() : label.mid(separator + 2);
}

QString lineForPickedTrack(const QString& track, bool twoTabs) {
    return track + (twoTabs ? QStringLiteral("\t\t") : QStringLiteral("\t"));
}

QString occupancyLine(const QString& track, const QString& train) {
    return lineForPickedTrack(track, track.contains(QLatin1String("Abstell"))) + train;
}

}  // namespace korvat
