#include "layoutfile/layoutfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "layoutfile/installeddata.h"

namespace korvat {

namespace installed {

QString demoDirectory() {
    return dataDirectory() + QStringLiteral("/beispiel");
}

QString userDemoDirectory() {
    const QString source = demoDirectory();
    const QString target = userDirectory() + QStringLiteral("/Beispielanlage");
    if (QFileInfo::exists(target + QStringLiteral("/Beispielanlage.MDB")))
        return target;
    if (!QFileInfo::exists(source + QStringLiteral("/Beispielanlage.MDB")))
        return {};
    // The whole folder, pictures included (the layout names them relative to itself), copied
    // beside the target first, so that a failed copy never leaves half a demo behind.
    const QString staging = target + QStringLiteral(".neu");
    QDir(staging).removeRecursively();
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString copy = staging + file.mid(source.size());
        QDir().mkpath(QFileInfo(copy).path());
        if (!QFile::copy(file, copy)) {
            QDir(staging).removeRecursively();
            return {};
        }
        // Installed files are read-only; the user's copy is the user's to change.
        QFile(copy).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    QDir(target).removeRecursively();
    if (!QDir().rename(staging, target)) {
        QDir(staging).removeRecursively();
        return {};
    }
    return target;
}

}  // namespace installed

QString layoutDialogFolder(const SettingsStore& store) {
    const QString last = store.text(settingskeys::LayoutFolder);
    if (!last.isEmpty())
        return QFileInfo(last).isDir() ? last : QString();
    return installed::userDemoDirectory();
}

void rememberLayoutFolder(SettingsStore& store, const QString& chosenFile) {
    if (!chosenFile.isEmpty())
        store.store(settingskeys::LayoutFolder, QFileInfo(chosenFile).absolutePath());
}

}  // namespace korvat
