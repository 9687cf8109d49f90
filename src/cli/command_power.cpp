// korvat4w-cli power on|off|stop LAYOUT.MDB [--device DEV]: track power on, emergency off, or
// all locomotives stop, as the menu commands send them.
#include "clicommand.h"
#include "clipipeline.h"
#include "clistation.h"
#include "station/commandstationsession.h"

namespace {

using namespace korvat;

int runPower(const QStringList& arguments, QTextStream&, QTextStream& err) {
    const char* usage = "Aufruf: korvat4w-cli power on|off|stop LAYOUT.MDB [--device DEV]";
    QStringList args;
    QString device;
    if (!cli::StationSession::parseArguments(arguments, usage, &args, &device, err))
        return cli::kExitBadInput;
    const QStringList what = {QStringLiteral("on"), QStringLiteral("off"), QStringLiteral("stop")};
    if (args.size() != 2 || !what.contains(args[0])) {
        err << usage << '\n';
        return cli::kExitBadInput;
    }
    cli::StationSession session;
    if (!session.open(args[1], device, err))
        return cli::kExitRefused;
    LayoutPower& power = session.station().power;
    bool done = false;
    if (args[0] == QLatin1String("on"))
        done = power.allesEin();
    else if (args[0] == QLatin1String("off"))
        done = power.allesAus();
    else
        done = power.haltAllerZüge({});
    return done ? cli::kExitDone : session.failed(err);
}

}  // namespace

KORVAT_CLI_COMMAND({QStringLiteral("power"),
                    QStringLiteral("power on|off|stop LAYOUT.MDB [--device DEV]"), runPower})
