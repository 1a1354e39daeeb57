// The drops window's kept choices: read back as written (also folders with odd names), a file
// that is not such a file refused with a reason, and nothing but an ordinary file ever opened.

#include "ui/drops/drops_state_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace dropsui;

// Lets a DropsState travel as a column of the data table that roundTrip_data fills, and come back
// out of it by value in QFETCH.
Q_DECLARE_METATYPE(dropsui::DropsState)

class TestDropsStateFile : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
    void partyHeldToPlayers();
    void missingFileGivesTheDefaults();
    void notAnOrdinaryFile();
    void writtenWholeOverTheOld();
};

// Each row is written by dropsStateBytes and read by parseDropsState, so a new field of DropsState
// needs a row here with a value other than its default.
void TestDropsStateFile::roundTrip_data()
{
    QTest::addColumn<DropsState>("state");
    QTest::newRow("defaults") << DropsState{};
    QTest::newRow("classic at /players 8") << DropsState{Game::Classic114d, {}, 8, 3};
    QTest::newRow("a folder") << DropsState{Game::Folder, QStringLiteral("/home/me/mods/My Mod/data/global/excel"), 2, 2};
    QTest::newRow("a folder with signs, blanks at the ends and letters beyond ASCII")
        << DropsState{Game::Folder, QStringLiteral(" C:\\Spiele\\Müll=%20;#[x] \n"), 5, 1};
}

void TestDropsStateFile::roundTrip()
{
    QFETCH(DropsState, state);
    const QByteArray bytes = dropsStateBytes(state);
    // The file may hold only CR, LF and the characters 0x20 to 0x7E, so the "ü" of the last row
    // has to be written in an escaped form. A byte of 0x80 or more fails whether char is signed or
    // not: signed it is below 0x20, unsigned it is above 0x7E.
    for (char c : bytes)
        QVERIFY2(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F), bytes.constData());
    const DropsStateRead read = parseDropsState(bytes);
    // Compared before the state, because a refused read also gives the defaults and the "defaults"
    // row would then pass on its state alone.
    QCOMPARE(read.problem, QString());
    QCOMPARE(read.state, state);
}

// Every row is faulty in one way and names the exact sentence expected, so rewording a reason in
// the parser means changing it here too.
void TestDropsStateFile::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty") << QByteArray() << "it is cut short";
    QTest::newRow("foreign") << QByteArray("[Stash]\r\nFormat=1\r\n") << "it does not start with a [Drops] line";
    // The game named here is one the parser knows, which leaves the format number as the only
    // ground for refusal.
    QTest::newRow("another format") << QByteArray("[Drops]\r\nFormat=2\r\nGame=classic-1.14d\r\n") << "it is of another format (2)";
    QTest::newRow("no game") << QByteArray("[Drops]\r\nFormat=1\r\nPlayers=2\r\n") << "it is cut short";
    QTest::newRow("unknown game") << QByteArray("[Drops]\r\nFormat=1\r\nGame=diablo-iv\r\n")
                                  << "it names a game this program does not know";
    // 9 and, in the next row, 0 are the nearest numbers outside the range 1 to 8.
    QTest::newRow("players 9") << QByteArray("[Drops]\r\nFormat=1\r\nGame=resurrected-3.2\r\nPlayers=9\r\n")
                               << "its Players is not a number from 1 to 8";
    QTest::newRow("party 0") << QByteArray("[Drops]\r\nFormat=1\r\nGame=resurrected-3.2\r\nParty=0\r\n")
                             << "its Party is not a number from 1 to 8";
    QTest::newRow("not key=value") << QByteArray("[Drops]\r\nFormat=1\r\nGame\r\n") << "a line is not of the form key=value";
    QTest::newRow("a folder game without its folder") << QByteArray("[Drops]\r\nFormat=1\r\nGame=folder\r\n")
                                                      << "it names no folder of tables";
}

void TestDropsStateFile::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    const DropsStateRead read = parseDropsState(bytes);
    QCOMPARE(read.problem, problem);
    // A refusal gives back the whole default state, never the part read so far: "another format"
    // names the classic game, yet none of it may show.
    QCOMPARE(read.state, DropsState{});
}

// A party larger than the game is lowered, not refused: Party=5 with Players=2 becomes 2. The same
// text also checks that a byte order mark, bare LF line ends and an unknown key are accepted.
void TestDropsStateFile::partyHeldToPlayers()
{
    const DropsStateRead read =
        parseDropsState("\xEF\xBB\xBF[Drops]\nFormat=1\nGame=classic-1.14d\nPlayers=2\nParty=5\nLater=kept for later\n");
    QCOMPARE(read.problem, QString());
    // The outer parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    QCOMPARE(read.state, (DropsState{Game::Classic114d, {}, 2, 2}));
}

void TestDropsStateFile::missingFileGivesTheDefaults()
{
    QTemporaryDir dir;
    const DropsStateRead read = readDropsState(dir.filePath(QStringLiteral("drops.ini")));
    // No file is the normal first start, so it must not count as a problem.
    QCOMPARE(read.problem, QString());
    QCOMPARE(read.state, DropsState{});
}

void TestDropsStateFile::notAnOrdinaryFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drops.ini"));
    QVERIFY(QDir().mkdir(path));
    QCOMPARE(readDropsState(path).problem, QStringLiteral("a folder has its name"));
#ifdef Q_OS_UNIX
    const QString pipe = dir.filePath(QStringLiteral("pipe.ini"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Never opened: opening a pipe would wait for a writer.
    QCOMPARE(readDropsState(pipe).problem, QStringLiteral("it is not an ordinary file"));
#endif
    QFile big(dir.filePath(QStringLiteral("big.ini")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // The beginning is well formed, so only the size can be at fault: 70 * 1024 is 71,680 blanks,
    // past the limit of 65,536 bytes.
    big.write("[Drops]\r\nFormat=1\r\nGame=resurrected-3.2\r\n" + QByteArray(70 * 1024, ' '));
    big.close();
    QCOMPARE(readDropsState(big.fileName()).problem, QStringLiteral("it is larger than 64 KB"));
}

void TestDropsStateFile::writtenWholeOverTheOld()
{
    QTemporaryDir dir;
    // The folder "sub" does not exist yet; the first write has to make it.
    const QString path = dir.filePath(QStringLiteral("sub/drops.ini"));
    const DropsState first{Game::Folder, dir.filePath(QStringLiteral("excel")), 4, 2};
    QString error;
    QVERIFY2(writeDropsState(path, first, &error), qPrintable(error));
    QCOMPARE(readDropsState(path).state, first);
    // This state has no folder and so a shorter text than the first, which would show any tail of
    // the old file left behind.
    const DropsState second{Game::Classic114d, {}, 1, 1};
    QVERIFY(writeDropsState(path, second, &error));
    QCOMPARE(readDropsState(path).state, second);
    // Nothing left beside it.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden), QStringList{"drops.ini"});
#ifdef Q_OS_UNIX
    // A folder that cannot be written: the old file stays, and the reason is given.
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("sub")), QFile::ReadOwner | QFile::ExeOwner));
    // Some users, root among them, may write despite the permission bits. The checks run only
    // where the folder really refuses.
    if (!QFileInfo(dir.filePath(QStringLiteral("sub"))).isWritable()) {
        QVERIFY(!writeDropsState(path, first, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readDropsState(path).state, second);
    }
    // Write permission returns so that QTemporaryDir can delete the folder's contents at the end.
    QFile::setPermissions(dir.filePath(QStringLiteral("sub")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#endif
}

// No widgets are used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestDropsStateFile)
#include "tst_drops_state_file.moc"
