#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "base/filebeside.h"

using namespace korvat;

namespace {

bool write(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
}

}  // namespace

class TestFileBeside : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The target holds either what it held or the whole new content, and nothing is left beside.
    void placesWholeFilesOrNothing_data() {
        QTest::addColumn<QByteArray>("existing");  // empty: no target yet
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("complete");  // the new file was built to the end
        QTest::addColumn<bool>("placed");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("new target") << QByteArray() << false << true << true << QByteArray("neu");
        QTest::newRow("existing target kept")
            << QByteArray("alt") << false << true << false << QByteArray("alt");
        QTest::newRow("existing target replaced")
            << QByteArray("alt") << true << true << true << QByteArray("neu");
        QTest::newRow("abandoned halfway, no target")
            << QByteArray() << true << false << false << QByteArray("<fehlt>");
        QTest::newRow("abandoned halfway over a target")
            << QByteArray("alt") << true << false << false << QByteArray("alt");
    }
    void placesWholeFilesOrNothing() {
        QFETCH(QByteArray, existing);
        QFETCH(bool, replace);
        QFETCH(bool, complete);
        QFETCH(bool, placed);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Anlage.MDB"));
        if (!existing.isEmpty())
            QVERIFY(write(target, existing));
        {
            FileBeside file(target);
            QCOMPARE(QFileInfo(file.path()).dir(), QFileInfo(target).dir());
            QVERIFY(write(file.path(), "neu"));
            QVERIFY(write(file.path() + "-journal", "j"));
            QCOMPARE(read(target), existing.isEmpty() ? QByteArray("<fehlt>") : existing);
            if (complete)
                QCOMPARE(file.place(replace ? FileBeside::Existing::Replace
                                            : FileBeside::Existing::Keep),
                         placed);
        }
        QCOMPARE(read(target), after);
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, after == "<fehlt>" ? QStringList() : QStringList{"Anlage.MDB"});
    }
};

QTEST_GUILESS_MAIN(TestFileBeside)
#include "test_filebeside.moc"
