// The one reader of whole files and the one writer of kept files: what stands at a name and
// what each gives for it, the bound, and a write that fails leaving the old file.

#include "libs/common/atomic_file.h"
#include "libs/platform/bounded_file.h"
#include "support/full_disk_writer.h"
#include "support/full_file_system.h"
#include "support/named_pipe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using files::BoundedRead;
using Outcome = files::BoundedRead::Outcome;

Q_DECLARE_METATYPE(files::BoundedRead::Outcome)

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes what the row names at `path`; false when this system has no such thing.
bool make(const QString &kind, const QString &path, const QByteArray &bytes)
{
    if (kind == u"file")
        return writeBytes(path, bytes);
    if (kind == u"nothing")
        return true;
    if (kind == u"folder")
        return QDir().mkpath(path);
    if (kind == u"sparse") {
        // A file with a hole: its size is past the bound without its bytes taking any room.
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.resize(qint64(64) * 1024 * 1024);
    }
#ifdef Q_OS_UNIX
    if (kind == u"fifo")
        return makeNamedPipe(path);
    if (kind == u"link to fifo")
        return makeNamedPipe(path + QStringLiteral(".pipe")) && QFile::link(path + QStringLiteral(".pipe"), path);
    if (kind == u"link to /dev/zero")
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == u"link to nothing")
        return QFile::link(path + QStringLiteral(".gone"), path);
    if (kind == u"under a file")
        return writeBytes(path.section(u'/', 0, -2), "x");
#endif
    return false;
}

} // namespace

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void devicesOnWindows_data();
    void devicesOnWindows();
    void unreadableFile();
    void writing();
    void failedWriteKeepsTheFile();
    void fullFileSystem();
    void folderThatCannotBeMade();
};

void TestFiles::reading_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<Outcome>("outcome");

    const QByteArray text("line one\r\nline two\r\n\xE9\x00 end", 24);
    QTest::newRow("a file") << "file" << "t.txt" << text << qint64(1000) << Outcome::Read;
    QTest::newRow("at the bound") << "file" << "t.txt" << text << qint64(text.size()) << Outcome::Read;
    QTest::newRow("one byte past it") << "file" << "t.txt" << text << qint64(text.size() - 1) << Outcome::TooLarge;
    QTest::newRow("empty") << "file" << "t.txt" << QByteArray() << qint64(0) << Outcome::Read;
    QTest::newRow("larger than memory would like") << "sparse" << "big.bin" << QByteArray() << qint64(1024 * 1024)
                                                   << Outcome::TooLarge;
    QTest::newRow("absent") << "nothing" << "t.txt" << QByteArray() << qint64(1000) << Outcome::Absent;
    QTest::newRow("folder") << "folder" << "t.txt" << QByteArray() << qint64(1000) << Outcome::Folder;
    QTest::newRow("absent folder") << "nothing" << "gone/t.txt" << QByteArray() << qint64(1000) << Outcome::Absent;
    // A reader that opened any of these would wait for a writer, or read for ever.
    QTest::newRow("named pipe") << "fifo" << "t.txt" << QByteArray() << qint64(1000) << Outcome::NotOrdinary;
    QTest::newRow("link to a named pipe") << "link to fifo" << "t.txt" << QByteArray() << qint64(1000)
                                          << Outcome::NotOrdinary;
    QTest::newRow("link to a device") << "link to /dev/zero" << "t.txt" << QByteArray() << qint64(1000)
                                      << Outcome::NotOrdinary;
    QTest::newRow("link to nothing") << "link to nothing" << "t.txt" << QByteArray() << qint64(1000)
                                     << Outcome::Absent;
    QTest::newRow("under a file") << "under a file" << "f/t.txt" << QByteArray() << qint64(1000) << Outcome::Absent;
}

void TestFiles::reading()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, bound);
    QFETCH(Outcome, outcome);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (!make(kind, path, bytes))
        QSKIP(qPrintable(QStringLiteral("this system has no %1 to read").arg(kind)));
    const BoundedRead read = files::readBoundedFile(path, bound);
    QCOMPARE(read.outcome, outcome);
    QCOMPARE(read.ok(), outcome == Outcome::Read);
    QCOMPARE(read.bytes, outcome == Outcome::Read ? bytes : QByteArray());
    if (outcome == Outcome::TooLarge)
        QVERIFY2(read.size > bound, qPrintable(QString::number(read.size)));
    QVERIFY(read.error.isEmpty());
    QVERIFY(!QFileInfo::exists(path) || kind != u"nothing"); // reading never makes the file
}

// Windows' devices have names in every folder; the handle opened shows them for what they are.
void TestFiles::devicesOnWindows_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("NUL") << "NUL";
    QTest::newRow("CON") << "CON";
    QTest::newRow("NUL in a folder") << "%1/nul";
}

void TestFiles::devicesOnWindows()
{
#ifndef Q_OS_WIN
    QSKIP("devices named in every folder are a Windows thing; the named pipes and /dev links cover Unix");
#else
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = name.contains(u'%') ? name.arg(dir.path()) : name;
    const BoundedRead read = files::readBoundedFile(path, 1000);
    QVERIFY2(read.outcome == Outcome::NotOrdinary || read.outcome == Outcome::Failed, qPrintable(read.error));
    QVERIFY(read.bytes.isEmpty());
#endif
}

// A file this process may not read: the system's reason.
void TestFiles::unreadableFile()
{
#ifdef Q_OS_UNIX
    if (::geteuid() == 0)
        QSKIP("the superuser reads every file");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.txt"));
    QVERIFY(writeBytes(path, "secret"));
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    const BoundedRead read = files::readBoundedFile(path, 1000);
    QCOMPARE(read.outcome, Outcome::Failed);
    QCOMPARE(read.error, QString::fromLocal8Bit(std::strerror(EACCES)));
#else
    QSKIP("Windows takes no right to read away through QFile's permissions");
#endif
}

// A new file, and one written over, with their folder made first.
void TestFiles::writing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a/b/kept.ini"));
    QString error;
    QVERIFY2(files::systemWriter().write(path, "first\r\n", &error), qPrintable(error));
    QCOMPARE(contents(path), QByteArray("first\r\n"));
    QVERIFY2(files::systemWriter().write(path, "second", &error), qPrintable(error));
    QCOMPARE(contents(path), QByteArray("second"));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("a/b"))).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.ini"});
}

void TestFiles::failedWriteKeepsTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.ini"));
    QVERIFY(files::systemWriter().write(path, "as it was"));
    QString error;
    QVERIFY(!FullDiskWriter().write(path, QByteArray(10000, 'n'), &error));
    QCOMPARE(error, QStringLiteral("No space left on device"));
    QCOMPARE(contents(path), QByteArray("as it was"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.ini"});
}

// On a file system that is really full, the buffered write fails only at its flush: the
// old file stays, where commit() alone would have put a short one in its place.
void TestFiles::fullFileSystem()
{
    QTemporaryDir dir;
    const FullFileSystem disk(dir.path());
    if (!disk.problem().isEmpty())
        QSKIP(qPrintable(disk.problem() + QStringLiteral("; failedWriteKeepsTheFile covers the other systems")));
    const QString path = dir.filePath(QStringLiteral("kept.ini"));
    QVERIFY(files::systemWriter().write(path, "as it was"));
    QVERIFY(disk.fill());
    QString error;
    QVERIFY(!files::systemWriter().write(path, QByteArray(1000, 'n'), &error));
    QCOMPARE(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    QCOMPARE(contents(path), QByteArray("as it was"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"filler", "kept.ini"}));
}

void TestFiles::folderThatCannotBeMade()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("plain")), "x"));
    const QString path = dir.filePath(QStringLiteral("plain/sub/kept.ini"));
    QString error;
    QVERIFY(!files::systemWriter().write(path, "bytes", &error));
    // It says what stands in the way, not only that it failed.
    QCOMPARE(error, QStringLiteral("the folder %1 could not be made: %2 is a file, not a folder")
                        .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("plain/sub"))),
                             QDir::toNativeSeparators(dir.filePath(QStringLiteral("plain")))));
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
