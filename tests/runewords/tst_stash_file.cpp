// The stash file: its text, what reads as a stash and what does not, the atomic write and the
// renaming aside of a file that cannot be read.

#include "runewords/stash_file.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using runewords::RuneCounts;
using runewords::StashRead;

// Follows the stash from counts to bytes to disk and back: stashFileBytes writes the text,
// parseStashFile judges it, and writeStashFile, readStashFile and moveStashAside work on real
// files. Counts are indexed by rune number, from 1 for El to 33 for Zod. The tests that touch the
// disk each make their own temporary folder, so they do not depend on one another. Outcome is
// declared as a metatype so that it can be a column of test data.
Q_DECLARE_METATYPE(StashRead::Outcome)

class TestStashFile : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before the other tests. In test mode QStandardPaths gives locations apart
    // from the user's own, so a path taken from it does not lead to real data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void text();
    void reading_data();
    void reading();
    void writeAndRead();
    void movingAside();
};

void TestStashFile::text()
{
    RuneCounts c{};
    c[1] = 3;
    c[33] = 9999;
    c[5] = 20000; // written at the limit
    const QByteArray bytes = runewords::stashFileBytes(c);
    QVERIFY(bytes.startsWith("[Stash]\r\nFormat=1\r\nEl=3\r\nEld=0\r\n"));
    // Eth is rune 5, set to 20000 above. The count is cut to 9999 on writing because the reader
    // refuses anything larger; written as it stood, it would make the whole file unreadable.
    QVERIFY(bytes.contains("\r\nEth=9999\r\n"));
    QVERIFY(bytes.endsWith("\r\nCham=0\r\nZod=9999\r\n"));
    // One line for the section, one for the format and 33 for the runes, zero counts included. The
    // last line ends in a newline too, or the count would be 34.
    QCOMPARE(bytes.count('\n'), 35);
    QVERIFY(runewords::stashFilePath().endsWith(QLatin1String("/stash.ini")));
}

void TestStashFile::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<StashRead::Outcome>("outcome");
    QTest::addColumn<int>("el");
    QTest::addColumn<int>("zod");
    using O = StashRead::Outcome;
    QTest::newRow("as written") << QByteArray("[Stash]\r\nFormat=1\r\nEl=3\r\nZod=1\r\n") << O::Read << 3 << 1;
    QTest::newRow("LF, blanks, comments, any letter case")
        << QByteArray("; my runes\n\n[stash]\n  format = 1 \nEL = 12\n# none yet\nzod=0\n") << O::Read << 12 << 0;
    QTest::newRow("runes left out count 0") << QByteArray("[Stash]\r\nFormat=1\r\n") << O::Read << 0 << 0;
    QTest::newRow("the limit") << QByteArray("[Stash]\nFormat=1\nEl=9999\n") << O::Read << 9999 << 0;
    // The reader does not cut a count down to the limit as the writer does: one count too large
    // refuses the file.
    QTest::newRow("over the limit") << QByteArray("[Stash]\nFormat=1\nEl=10000\n") << O::Unreadable << 0 << 0;
    QTest::newRow("negative") << QByteArray("[Stash]\nFormat=1\nEl=-3\n") << O::Unreadable << 0 << 0;
    QTest::newRow("plus sign") << QByteArray("[Stash]\nFormat=1\nEl=+3\n") << O::Unreadable << 0 << 0;
    QTest::newRow("not a number") << QByteArray("[Stash]\nFormat=1\nEl=three\n") << O::Unreadable << 0 << 0;
    QTest::newRow("no value") << QByteArray("[Stash]\nFormat=1\nEl=\n") << O::Unreadable << 0 << 0;
    QTest::newRow("a line without =") << QByteArray("[Stash]\nFormat=1\nEl 3\n") << O::Unreadable << 0 << 0;
    QTest::newRow("unknown key") << QByteArray("[Stash]\nFormat=1\nGold=3\n") << O::Unreadable << 0 << 0;
    // The first El=1 is valid by itself, yet the expected count is 0: a refused file hands back
    // none of what was read before the fault. The second key differs in letter case and still
    // counts as the same rune.
    QTest::newRow("rune twice") << QByteArray("[Stash]\nFormat=1\nEl=1\nel=2\n") << O::Unreadable << 0 << 0;
    QTest::newRow("second section") << QByteArray("[Stash]\nFormat=1\n[Other]\nEl=1\n") << O::Unreadable << 0 << 0;
    QTest::newRow("another format") << QByteArray("[Stash]\nFormat=2\n") << O::Unreadable << 0 << 0;
    QTest::newRow("format twice") << QByteArray("[Stash]\nFormat=1\nFormat=1\n") << O::Unreadable << 0 << 0;
    QTest::newRow("no format") << QByteArray("[Stash]\nEl=1\n") << O::Unreadable << 0 << 0;
    QTest::newRow("foreign") << QByteArray("[General]\nx=1\n") << O::Unreadable << 0 << 0;
    QTest::newRow("empty") << QByteArray() << O::Unreadable << 0 << 0;
    // The length is given because a QByteArray made from a plain C string would end at the first
    // NUL, and the row would lose the very byte it tests.
    QTest::newRow("NUL byte") << QByteArray("[Stash]\nFormat=1\nEl=1\0\n", 24) << O::Unreadable << 0 << 0;
    QTest::newRow("not ASCII") << QByteArray("[Stash]\nFormat=1\nEl=1\xc3\xa9\n") << O::Unreadable << 0 << 0;
}

void TestStashFile::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(StashRead::Outcome, outcome);
    QFETCH(int, el);
    QFETCH(int, zod);
    const StashRead read = runewords::parseStashFile(bytes);
    QCOMPARE(read.outcome, outcome);
    QCOMPARE(read.counts[1], el);
    QCOMPARE(read.counts[33], zod);
    // A problem text goes with a refusal and with nothing else: it must be empty for Read and
    // filled for Unreadable.
    QCOMPARE(read.problem.isEmpty(), outcome == StashRead::Outcome::Read);
}

void TestStashFile::writeAndRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a/b/stash.ini"));
    // Neither the file nor its folders exist yet, and that is Absent, an outcome distinct from
    // Unreadable.
    QCOMPARE(runewords::readStashFile(path).outcome, StashRead::Outcome::Absent);
    RuneCounts c{};
    // Each rune gets a count of its own, so two runes swapped on the way would show. The largest
    // is 33 * 300 = 9900, below the limit of 9999, so nothing is cut on writing.
    for (int n = 1; n <= 33; ++n)
        c[size_t(n)] = n * 300;
    QString error;
    QVERIFY2(runewords::writeStashFile(path, c, &error), qPrintable(error)); // makes its folders
    const StashRead read = runewords::readStashFile(path);
    QCOMPARE(read.outcome, StashRead::Outcome::Read);
    QCOMPARE(read.counts, c);
    // The stash must be alone in its folder: a temporary file left over from the write would
    // appear in this list.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("a/b"))).entryList(QDir::Files), QStringList{"stash.ini"});

    // A folder that cannot be made: false, and why.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!runewords::writeStashFile(dir.filePath(QStringLiteral("file/stash.ini")), c, &error));
    QVERIFY(!error.isEmpty());

    // A folder standing where the file should be cannot be read.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("dir/stash.ini"))));
    QCOMPARE(runewords::readStashFile(dir.filePath(QStringLiteral("dir/stash.ini"))).outcome,
             StashRead::Outcome::Unreadable);
}

void TestStashFile::movingAside()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stash.ini"));
    // Each turn writes a new stash.ini whose content is the name it should be moved to. The files
    // moved earlier stay in the folder, so the plain ".bad" name is taken from the second turn on
    // and a number is needed.
    for (const char *expected : {"stash.ini.bad", "stash.ini.2.bad", "stash.ini.3.bad"}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(expected);
        f.close();
        QCOMPARE(runewords::moveStashAside(path), dir.filePath(QLatin1String(expected)));
        QVERIFY(!QFile::exists(path));
    }
    QFile kept(dir.filePath(QStringLiteral("stash.ini.bad")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The first file still holds its own name, so the two later moves did not overwrite it.
    QCOMPARE(kept.readAll(), QByteArray("stash.ini.bad"));
    // With no file to move, the result is an empty string instead of a path.
    QCOMPARE(runewords::moveStashAside(dir.filePath(QStringLiteral("absent.ini"))), QString());
}

QTEST_GUILESS_MAIN(TestStashFile)
#include "tst_stash_file.moc"
