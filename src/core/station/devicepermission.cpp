#include "station/devicepermission.h"

#include <pwd.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace korvat {

namespace {

QString loginName() {
    if (const passwd* entry = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return QStringLiteral("BENUTZER");
}

}  // namespace

bool lacksDevicePermission(const QString& target) {
    if (!target.startsWith(QLatin1Char('/')))
        return false;
    const QByteArray path = QFile::encodeName(target);
    return ::access(path.constData(), R_OK | W_OK) != 0 && errno == EACCES;
}

QString dialoutMessage(const QString& device) {
    return QStringLiteral(
               "Das Gerät %1 lässt sich nicht öffnen: Ihnen fehlt die Berechtigung dafür. Serielle "
               "und USB-Schnittstellen darf unter Linux nur ein Mitglied der Gruppe dialout "
               "öffnen. Bitte einmal als Verwalter \"sudo adduser %2 dialout\" ausführen und sich "
               "danach neu anmelden.")
        .arg(device, loginName());
}

}  // namespace korvat
