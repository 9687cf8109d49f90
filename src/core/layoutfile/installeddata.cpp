#include "layoutfile/installeddata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/filebeside.h"

namespace korvat::installed {

QString dataDirectory() {
    const QString overridden = qEnvironmentVariable("KORVAT4W_DATA_DIR");
    if (!overridden.isEmpty())
        return overridden;
    const QString exeDir = QCoreApplication::applicationDirPath();
    return QDir::cleanPath(exeDir + QStringLiteral("/../share/korvat4w"));
}

QString userDirectory() {
    QString dir = qEnvironmentVariable("KORVAT4W_USER_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
              QStringLiteral("/Korvat4W");
    QDir().mkpath(dir);
    return dir;
}

QString templatePath() {
    return dataDirectory() + QStringLiteral("/neu.MDB");
}
QString placeholderPath() {
    return dataDirectory() + QStringLiteral("/neux.MDB");
}
QString workingCopyPath() {
    return userDirectory() + QStringLiteral("/neu1.MDB");
}
QString defaultLocomotivePicture() {
    return dataDirectory() + QStringLiteral("/KORVAT0.bmp");
}

QString shownLocomotivePicture(const QString& stored) {
    const QString text = stored.trimmed();
    // Only a Windows path names the default picture of its own installation.
    const qsizetype separator = text.lastIndexOf(QLatin1Char('\\'));
    if (separator >= 0 &&
        text.mid(separator + 1).compare(QLatin1String("KORVAT0.bmp"), Qt::CaseInsensitive) == 0)
        return defaultLocomotivePicture();
    return text;
}

bool makeWorkingCopy(RuntimeError* error) {
    const QString source = templatePath();
    const QString target = workingCopyPath();
    if (!QFileInfo::exists(source)) {
        if (error)
            *error = {
                errors::kFileNotFound,
                QStringLiteral("Datei nicht gefunden: %1").arg(QDir::toNativeSeparators(source))};
        return false;
    }
    // Copy beside the target first, so a failed copy never leaves half a working copy behind.
    FileBeside copy(target);
    const bool copied = QFile::copy(source, copy.path());
    if (copied)
        QFile(copy.path())
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (!copied || !copy.place(FileBeside::Existing::Replace)) {
        if (error)
            *error = {
                errors::kPermissionDenied,
                QStringLiteral("Zugriff verweigert: %1").arg(QDir::toNativeSeparators(target))};
        return false;
    }
    return true;
}

}  // namespace korvat::installed
