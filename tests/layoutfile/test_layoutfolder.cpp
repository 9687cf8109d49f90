// Where the file dialogs for layouts open: the folder chosen last, or for a user without a
// layout the user's own copy of the installed demo railway.
#include <QTemporaryDir>
#include <QtTest>

#include "base/settingsstore.h"
#include "layoutfile/layoutfolder.h"

using namespace korvat;

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

}  // namespace

class LayoutFolderTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;
    QTemporaryDir m_user;
    QString demoCopy() const { return m_user.filePath(QStringLiteral("Beispielanlage")); }

private Q_SLOTS:
    void init() {
        qputenv("KORVAT4W_DATA_DIR", QFile::encodeName(m_data.path()));
        qputenv("KORVAT4W_USER_DIR", QFile::encodeName(m_user.path()));
        QDir(m_data.path()).removeRecursively();
        QDir(m_user.path()).removeRecursively();
        QDir().mkpath(m_data.path());
        QDir().mkpath(m_user.path());
    }

    // The installed demo is read-only; the user gets a copy with its pictures that can be
    // operated and saved, made once and then left as the user changed it.
    void newUserGetsACopyOfTheDemo() {
        writeFile(m_data.filePath("beispiel/Beispielanlage.MDB"), "anlage");
        writeFile(m_data.filePath("beispiel/bilder/lok1.png"), "bild");
        QFile(m_data.filePath("beispiel/Beispielanlage.MDB"))
            .setPermissions(QFileDevice::ReadOwner);
        MemorySettingsStore store;
        QCOMPARE(layoutDialogFolder(store), demoCopy());
        const QString copied = demoCopy() + QStringLiteral("/Beispielanlage.MDB");
        QVERIFY(QFileInfo(copied).isWritable());
        QVERIFY(QFileInfo::exists(demoCopy() + QStringLiteral("/bilder/lok1.png")));

        writeFile(copied, "geändert");
        QCOMPARE(layoutDialogFolder(store), demoCopy());
        QFile file(copied);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("geändert"));
        QVERIFY(!QFileInfo::exists(demoCopy() + QStringLiteral(".neu")));
    }

    void folderChosenLastWins_data() {
        QTest::addColumn<bool>("demoInstalled");
        QTest::addColumn<QString>("chosen");  // a file chosen before, "" = none
        QTest::addColumn<bool>("folderStillThere");
        QTest::addColumn<QString>("expected");  // DEMO, CHOSEN or ""
        QTest::newRow("no layout yet, demo installed") << true << "" << true << "DEMO";
        QTest::newRow("no layout yet, no demo") << false << "" << true << "";
        QTest::newRow("chosen before") << true << "anlagen/bahnhof.MDB" << true << "CHOSEN";
        QTest::newRow("chosen folder gone: not the demo")
            << true << "anlagen/bahnhof.MDB" << false << "";
    }
    void folderChosenLastWins() {
        QFETCH(bool, demoInstalled);
        QFETCH(QString, chosen);
        QFETCH(bool, folderStillThere);
        QFETCH(QString, expected);
        if (demoInstalled)
            writeFile(m_data.filePath("beispiel/Beispielanlage.MDB"), "anlage");
        QTemporaryDir elsewhere;
        MemorySettingsStore store;
        if (!chosen.isEmpty()) {
            QDir().mkpath(elsewhere.filePath("anlagen"));
            rememberLayoutFolder(store, elsewhere.filePath(chosen));
            if (!folderStillThere)
                QDir(elsewhere.filePath("anlagen")).removeRecursively();
        }
        const QString folder = expected == QLatin1String("DEMO")     ? demoCopy()
                               : expected == QLatin1String("CHOSEN") ? elsewhere.filePath("anlagen")
                                                                     : QString();
        QCOMPARE(layoutDialogFolder(store), folder);
        if (expected != QLatin1String("DEMO"))
            QVERIFY(!QFileInfo::exists(demoCopy()));
    }
};

QTEST_GUILESS_MAIN(LayoutFolderTest)
#include "test_layoutfolder.moc"
