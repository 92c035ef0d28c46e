/*
 * Tests a lock file that lets only one copy of the program use a data folder at a time. Each case
 * makes a file name in a fresh temporary folder, then checks tryLock, heldByAnotherCopy and
 * failureReason together. That way a refusal because another copy holds the lock is told apart
 * from a folder problem. Files left by copies that are gone must be taken over, while a live
 * holder blocks others until it calls unlock, which removes the file.
 */
#include "instancelock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace rw;

// The one-copy-per-data-folder lock: what a crashed or killed copy leaves
// behind must never block the next start, and a live holder always must.
class TestInstanceLock : public QObject {
    Q_OBJECT

private slots:
    void leftoversNeverBlock_data();
    void leftoversNeverBlock();
    void aLiveHolderBlocksUntilItLets();
    void aFolderProblemIsNotAnotherCopy_data();
    void aFolderProblemIsNotAnotherCopy();
};

void TestInstanceLock::leftoversNeverBlock_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file: killed before writing") << QByteArray();
    QTest::newRow("half a line: killed while writing") << QByteArray("12");
    // A process id with name and host lines stands for a holder that is no longer running.
    QTest::newRow("a process that is gone") << QByteArray("999999999\nringwell\nlocalhost\n");
    // A file naming this test's own process must still be taken, since the lock object made here
    // does not hold it.
    QTest::newRow("this very process id") << QByteArray::number(qint64(QCoreApplication::applicationPid())) + "\n";
}

void TestInstanceLock::leftoversNeverBlock()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("ringwell.lock"));
    QFile left(name);
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.write(content);
    left.close();

    InstanceLock lock(name);
    QVERIFY(lock.tryLock());
    QVERIFY(!lock.heldByAnotherCopy());
    QVERIFY(lock.failureReason().isEmpty());
}

void TestInstanceLock::aLiveHolderBlocksUntilItLets()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("ringwell.lock"));
    InstanceLock first(name);
    QVERIFY(first.tryLock());
    QVERIFY(first.tryLock()); // taking it again is harmless

    InstanceLock second(name);
    // A second object on the same name is refused even inside one process, and it reports another
    // copy, not a failure reason.
    QVERIFY(!second.tryLock());
    QVERIFY(second.heldByAnotherCopy());
    QVERIFY(second.failureReason().isEmpty());

    first.unlock();
    // unlock deletes the file, so the next tryLock starts from nothing.
    QVERIFY(!QFile::exists(name));
    QVERIFY(second.tryLock());
    InstanceLock third(name);
    // Once second holds the lock, a third object is refused the same way.
    QVERIFY(!third.tryLock());
    QVERIFY(third.heldByAnotherCopy());
}

void TestInstanceLock::aFolderProblemIsNotAnotherCopy_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder under the name") << "folder" << "something else has that name";
    QTest::newRow("a folder that does not exist") << "missing" << "Cannot create the lock file";
}

void TestInstanceLock::aFolderProblemIsNotAnotherCopy()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString name = dir.filePath(QStringLiteral("ringwell.lock"));
    // One row puts a directory where the lock file should be; the other points into a subfolder
    // that is never created.
    if (setup == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(name));
    else
        name = dir.filePath(QStringLiteral("gone/ringwell.lock"));
    InstanceLock lock(name);
    QVERIFY(!lock.tryLock());
    QVERIFY(!lock.heldByAnotherCopy());
    // The actual reason is printed if the match fails.
    QVERIFY2(lock.failureReason().contains(reason), qPrintable(lock.failureReason()));
}

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "test_instancelock.moc"
