// Where the player plays, kept between runs: the file's text, a file that cannot be read
// (moved aside and said once, never written over), a write that fails, and the signal.

#include "libs/runewords/place_choice.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using runewords::PlaceChoice;
using runewords::PlaceRead;
using runewords::PlayPlace;

// Checks that the chosen place survives in a one-line text file. readPlaceFile() is tested alone
// on raw bytes; PlaceChoice is then driven through its whole path: the constructor reads the file,
// setPlace() holds the place, signals and writes, and takeMessage() hands out a problem once. Each
// test that touches a file works in a temporary folder of its own. The declaration here lets the
// outcome travel through QTest data columns.
Q_DECLARE_METATYPE(PlaceRead::Outcome)

namespace {

// True when the file opened and took every byte. The file closes on return, so a reader opened
// afterwards finds the bytes.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty file. The callers compare
// with texts that are not empty, so both cases fail their checks.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The tests share no state; each builds its own PlaceChoice or reads its own file.
class TestPlaceChoice : public QObject {
    Q_OBJECT
private slots:
    // livesInTheDataFolder() asks for the real data path; test mode moves that path away from the
    // user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void fileTexts_data();
    void fileTexts();
    void keptBetweenRuns();
    void unreadableFileIsMovedAsideAndSaidOnce_data();
    void unreadableFileIsMovedAsideAndSaidOnce();
    void fileThatCannotBeMovedIsNeverWrittenOver();
    void failedWriteIsSaidOnce();
    void livesInTheDataFolder();
};

void TestPlaceChoice::fileTexts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PlaceRead::Outcome>("outcome");
    // For an unreadable file this is 0, since the place read then stays off ladder.
    QTest::addColumn<int>("season");
    using O = PlaceRead::Outcome;
    QTest::newRow("off ladder, CR LF") << QByteArray("Offline or non-ladder\r\n") << O::Read << 0;
    QTest::newRow("a season, LF") << QByteArray("Ladder, season 14\n") << O::Read << 14;
    QTest::newRow("no line end") << QByteArray("Ladder, season 3") << O::Read << 3;
    // The escape \xBF ends before the L because L is no hex digit. A text starting with a letter
    // from A to F would be drawn into the escape.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFLadder, season 2\r\n") << O::Read << 2;
    QTest::newRow("two lines") << QByteArray("Ladder, season 3\r\nLadder, season 4\r\n") << O::Unreadable << 0;
    QTest::newRow("cut short") << QByteArray("Ladder, sea") << O::Unreadable << 0;
    // An empty file counts as unreadable, unlike a missing one, which keptBetweenRuns() expects to
    // pass without a message.
    QTest::newRow("empty") << QByteArray("") << O::Unreadable << 0;
    QTest::newRow("season 0") << QByteArray("Ladder, season 0\r\n") << O::Unreadable << 0;
    QTest::newRow("far too long") << QByteArray(4096, 'x') << O::Unreadable << 0;
    // The length is given because the first byte is NUL, which would end a C string at once.
    QTest::newRow("binary") << QByteArray("\x00\x01\x02", 3) << O::Unreadable << 0;
}

void TestPlaceChoice::fileTexts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(PlaceRead::Outcome, outcome);
    QFETCH(int, season);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("place.txt"));
    QVERIFY(writeBytes(path, bytes));
    const PlaceRead read = runewords::readPlaceFile(path);
    QCOMPARE(read.outcome, outcome);
    QCOMPARE(read.place.season, season);
    // The problem text must be there exactly when the outcome is something other than Read.
    QCOMPARE(read.problem.isEmpty(), outcome == PlaceRead::Outcome::Read);
}

void TestPlaceChoice::keptBetweenRuns()
{
    QTemporaryDir dir;
    // The folder "sub" does not exist yet, so the first setPlace() has to create it before it can
    // write.
    const QString path = dir.filePath(QStringLiteral("sub/place.txt"));
    {
        PlaceChoice choice(path);
        QCOMPARE(choice.place(), PlayPlace::offLadder()); // no file yet
        // The spy is attached after the constructor, so it counts just the signals of the two
        // setPlace() calls.
        QSignalSpy changed(&choice, &PlaceChoice::placeChanged);
        choice.setPlace(PlayPlace::ladder(13));
        choice.setPlace(PlayPlace::ladder(13)); // no change, no signal
        QCOMPARE(changed.count(), 1);
        QCOMPARE(choice.takeMessage(), QString());
    }
    // Read after the first object is gone, so these bytes are what the next start finds. The line
    // ends with CR LF.
    QCOMPARE(readBytes(path), QByteArray("Ladder, season 13\r\n"));
    PlaceChoice again(path);
    QCOMPARE(again.place(), PlayPlace::ladder(13));
    QCOMPARE(again.takeMessage(), QString());
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files), QStringList{"place.txt"});
}

void TestPlaceChoice::unreadableFileIsMovedAsideAndSaidOnce_data()
{
    QTest::addColumn<QString>("what"); // "junk", "folder", "fifo"
    QTest::newRow("junk") << "junk";
    QTest::newRow("a folder") << "folder";
#ifdef Q_OS_UNIX
    QTest::newRow("a named pipe") << "fifo"; // never opened: it would hold the program
#endif
}

void TestPlaceChoice::unreadableFileIsMovedAsideAndSaidOnce()
{
    QFETCH(QString, what);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("place.txt"));
    if (what == QLatin1String("junk"))
        QVERIFY(writeBytes(path, "Hardcore\r\n"));
    if (what == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("place.txt")));
#ifdef Q_OS_UNIX
    if (what == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    // Reading the file and moving it aside both happen in the constructor, so the place and the
    // message can be asked for at once.
    PlaceChoice choice(path);
    QCOMPARE(choice.place(), PlayPlace::offLadder());
    const QString message = choice.takeMessage();
    QVERIFY2(message.contains(QLatin1String("could not be read")), qPrintable(message));
    // The file keeps its full name and gains ".bad": place.txt becomes place.txt.bad. The message
    // shows the path with the platform's own separators.
    QVERIFY2(message.contains(QDir::toNativeSeparators(path + QStringLiteral(".bad"))), qPrintable(message));
    QVERIFY2(message.contains(QLatin1String("\"Offline or non-ladder\" is taken")), qPrintable(message));
    QCOMPARE(choice.takeMessage(), QString()); // said once
    QVERIFY(QFileInfo::exists(path + QStringLiteral(".bad")));
    // Moving aside is a rename, so the player's old text must still be there byte for byte.
    if (what == QLatin1String("junk"))
        QCOMPARE(readBytes(path + QStringLiteral(".bad")), QByteArray("Hardcore\r\n"));
    // The next choice is written in its place.
    choice.setPlace(PlayPlace::ladder(2));
    // The bad file has left the name free, so this choice is stored like any other.
    QCOMPARE(readBytes(path), QByteArray("Ladder, season 2\r\n"));
}

void TestPlaceChoice::fileThatCannotBeMovedIsNeverWrittenOver()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/place.txt");
    // Written before the folder loses its write permission, since no file could be created in it
    // afterwards.
    QVERIFY(writeBytes(path, "Hardcore\r\n"));
    // A folder the program may not change: the file can be read but not renamed.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Gives the folder its write permission back on every way out, including a failed check or a
    // skip. It is declared after the temporary folder and so runs before that folder is removed,
    // which needs the permission.
    const auto restore = qScopeGuard([&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    if (QFileInfo(folder).isWritable() || QFile(path).open(QIODevice::Append))
        QSKIP("this user may change any folder (root): the rename cannot be made to fail");
    PlaceChoice choice(path);
    const QString message = choice.takeMessage();
    QVERIFY2(message.contains(QLatin1String("could not be moved aside")), qPrintable(message));
    QSignalSpy changed(&choice, &PlaceChoice::placeChanged);
    choice.setPlace(PlayPlace::ladder(5));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(choice.place(), PlayPlace::ladder(5)); // held while the program runs
    QCOMPARE(choice.takeMessage(), QString());       // already said
    QCOMPARE(readBytes(path), QByteArray("Hardcore\r\n"));
#else
    QSKIP("folder permissions that forbid a rename are a Unix test");
#endif
}

void TestPlaceChoice::failedWriteIsSaidOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("place.txt"));
    PlaceChoice choice(path);
    // A missing file is the normal first start and gives no message, so the one taken further down
    // comes from the write.
    QCOMPARE(choice.takeMessage(), QString());
    // A folder put at its name after the start: the file cannot be written there.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("place.txt")));
    choice.setPlace(PlayPlace::ladder(1));
    // A failed write does not undo the choice: the place is held in memory for this run.
    QCOMPARE(choice.place(), PlayPlace::ladder(1));
    const QString message = choice.takeMessage();
    QVERIFY2(message.contains(QLatin1String("could not be kept")), qPrintable(message));
    choice.setPlace(PlayPlace::ladder(2));
    // The second write fails as well, but the player has been told already.
    QCOMPARE(choice.takeMessage(), QString());
    // The folder at the file's name is left where it is, neither replaced nor moved.
    QVERIFY(QFileInfo(path).isDir());
}

void TestPlaceChoice::livesInTheDataFolder()
{
    const QString path = runewords::placeFilePath();
    QVERIFY(path.endsWith(QLatin1String("/place.txt")));
    // Both sides follow test mode, so the check holds without naming a folder.
    QVERIFY(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
}

// No test needs a window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestPlaceChoice)
#include "tst_place_choice.moc"
