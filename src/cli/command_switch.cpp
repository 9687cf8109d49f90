// korvat4w-cli switch LAYOUT.MDB "ELEMENT" POSITION [--device DEV]: switches one element of
// IN_OUT into a position, as single switching does, by the layout's format and settings.
#include "clicommand.h"
#include "clipipeline.h"
#include "clistation.h"
#include "layoutfile/layoutdatabase.h"
#include "station/commandstationsession.h"
#include "switching/elementrows.h"

#include <algorithm>

namespace {

using namespace korvat;

int runSwitch(const QStringList& arguments, QTextStream&, QTextStream& err) {
    const char* usage =
        "Aufruf: korvat4w-cli switch LAYOUT.MDB \"ELEMENT\" STELLUNG(1-4) [--device DEV]";
    QStringList args;
    QString device;
    if (!cli::StationSession::parseArguments(arguments, usage, &args, &device, err))
        return cli::kExitBadInput;
    bool numeric = false;
    const int position = args.value(2).toInt(&numeric);
    if (args.size() != 3 || !numeric || position < 1 || position > 4) {
        err << usage << '\n';
        return cli::kExitBadInput;
    }
    // A blank name is how IN_OUT marks the further positions of an element, not an element.
    if (args[1].trimmed().isEmpty()) {
        err << "Das Element \"" << args[1]
            << "\" hat keinen Namen: ein leerer Elementname kennzeichnet in der IN/OUT Definition "
               "nur die weiteren Stellungen eines Elements.\n";
        return cli::kExitRefused;
    }
    cli::StationSession session;
    if (!session.open(args[0], device, err))
        return cli::kExitRefused;

    QList<Row> rows;
    if (!session.db.rows(tables::IN_OUT, &rows)) {
        err << session.db.lastError().message() << '\n';
        return cli::kExitRefused;
    }
    const QList<ElementRows> elements = elementsOf(rows);
    const auto element = std::find_if(elements.begin(), elements.end(),
                                      [&](const ElementRows& e) { return e.name == args[1]; });
    if (element == elements.end()) {
        err << "Das Element \"" << args[1] << "\" steht nicht in der IN/OUT Definition.\n";
        return cli::kExitRefused;
    }
    if (position > element->rows.size()) {
        err << "Das Element \"" << args[1] << "\" hat keine Stellung " << position << ".\n";
        return cli::kExitRefused;
    }
    CommandStationSession& station = session.station();
    const bool switched = switchPosition(station, *element, position) == SwitchOutcome::Sent;
    // A Märklin-Motorola command leaves the port open for the next one; this was the last.
    station.station.endTransmission();
    return switched ? cli::kExitDone : session.failed(err);
}

}  // namespace

KORVAT_CLI_COMMAND({QStringLiteral("switch"),
                    QStringLiteral("switch LAYOUT.MDB \"ELEMENT\" STELLUNG [--device DEV]"),
                    runSwitch})
