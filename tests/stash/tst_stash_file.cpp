// The stash file: its text, what reads as a stash and what does not, the atomic write and the
// renaming aside of a file that cannot be read.

#include "libs/common/runes.h"
#include "libs/stash/stash_file.h"
#include "support/full_disk_writer.h"
#include "support/full_file_system.h"
#include "support/named_pipe.h"
#include "libs/platform/data_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using stash::RuneCounts;
using stash::StashRead;

// Outcome is used as a column type in reading_data() and fetched again in reading(). Qt Test
// passes such values through QVariant, which needs the type declared here.
Q_DECLARE_METATYPE(StashRead::Outcome)

class TestStashFile : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots. Test mode moves the standard folders away from the user's
    // own, so stashFilePath() does not point at a real stash. dataFolderNotUtf8() switches it off
    // for a while and must switch it on again.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void text();
    // Qt Test does not run a slot ending in _data as a test: it calls it to fill the table, then
    // runs the slot of the same name without the ending once for each row.
    void reading_data();
    void reading();
    void favouriteNames_data();
    void favouriteNames();
    void favourites_data();
    void favourites();
    void writeAndRead();
    void movingAside();
    void specialFiles_data();
    void specialFiles();
    void failedWriteKeepsTheFile();
    void fullFileSystem();
    void saveLeftovers();
    void dataFolderNotUtf8_data();
    void dataFolderNotUtf8();
    void folderThatCannotBeMade_data();
    void folderThatCannotBeMade();
};

void TestStashFile::text()
{
    // Counts are indexed by rune number, 1 for El to 33 for Zod, so c[5] is Eth. The array starts
    // at zero, which gives the lines such as Eld=0 for runes that are not set.
    RuneCounts c{};
    c[1] = 3;
    c[33] = 9999;
    c[5] = 20000; // written at the limit
    // The favourites go in with Spirit first, so the order expected below shows that the writer
    // sorts them and does not keep the caller's order.
    const QByteArray bytes = stash::stashFileBytes(c, {QStringLiteral("Spirit"), QStringLiteral("Call to Arms")});
    QVERIFY(bytes.startsWith("[Stash]\r\nFormat=2\r\nEl=3\r\nEld=0\r\n"));
    QVERIFY(bytes.contains("\r\nEth=9999\r\n"));
    // The favourites after the counts, in the order of their names.
    QVERIFY(bytes.endsWith("\r\nCham=0\r\nZod=9999\r\n[Favourites]\r\nCount=2\r\nWord=\"Call to Arms\"\r\n"
                           "Word=\"Spirit\"\r\n"));
    // Two lines of heading and format, 33 runes, two lines of heading and count for the
    // favourites, and two names: 2 + 33 + 2 + 2 = 39.
    QCOMPARE(bytes.count('\n'), 39);
    // With no favourites the section is still written, with a count of 0. The reader takes a
    // format 2 stash without that section as cut short, so leaving it out would make the stash
    // unreadable.
    QVERIFY(stash::stashFileBytes(c, {}).endsWith("\r\nZod=9999\r\n[Favourites]\r\nCount=0\r\n"));
    // Just the end of the path is compared, as the folder in front of it depends on the system and
    // on test mode.
    QVERIFY(stash::stashFilePath().endsWith(QLatin1String("/stash.ini")));
}

namespace {

// The lines of the runes from Eld to Cham, each at 0.
QByteArray middle(const char *eol = "\n")
{
    // El and Zod are left out so that each row can set the first and the last rune itself, or drop
    // one of them. The line end is a parameter because rows also use CR LF and CR alone.
    QByteArray out;
    for (int n = 2; n <= 32; ++n)
        out += runes::name(n).toLatin1() + "=0" + eol;
    return out;
}

// The lines from El to Hel, as a stash cut at a line's end would hold.
QByteArray elToHel()
{
    // Every line here is whole and valid, so nothing but the absence of the other 18 runes can
    // show that the text was cut.
    QByteArray out = "[Stash]\r\nFormat=1\r\n";
    for (int n = 1; n <= 15; ++n)
        out += runes::name(n).toLatin1() + "=1\r\n";
    return out;
}

} // namespace

// Each row gives a text and what parseStashFile() must make of it. Unreadable rows expect 0 for
// both counts even where a valid El=1 comes before the fault: a stash that fails to parse must not
// hand out the part that was read.
void TestStashFile::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<StashRead::Outcome>("outcome");
    QTest::addColumn<int>("el");
    QTest::addColumn<int>("zod");
    QTest::addColumn<QString>("problem"); // part of what is said, when something is
    using O = StashRead::Outcome;
    const QByteArray head = "[Stash]\nFormat=1\n";
    // Format 1 ends after the runes. It must still be read, although the writer now produces
    // format 2.
    QTest::newRow("as written") << "[Stash]\r\nFormat=1\r\nEl=3\r\n" + middle("\r\n") + "Zod=1\r\n" << O::Read << 3 << 1
                                << QString();
    QTest::newRow("LF, blanks, comments, any letter case")
        << "; my runes\n\n[stash]\n  format = 1 \nEL = 12\n# none yet\n" + middle() + "zod=0\n" << O::Read << 12 << 0
        << QString();
    // The mark is accepted at the very start of the text and nowhere else; the last row puts the
    // same three bytes after the head and expects a refusal.
    QTest::newRow("a UTF-8 byte-order mark in front")
        << "\xEF\xBB\xBF[Stash]\r\nFormat=1\r\nEl=3\r\n" + middle("\r\n") + "Zod=1\r\n" << O::Read << 3 << 1 << QString();
    QTest::newRow("CR alone, as old Mac editors end lines")
        << "[Stash]\rFormat=1\rEl=4\r" + middle("\r") + "Zod=2\r" << O::Read << 4 << 2 << QString();
    // 9999 is the highest count that reads. The row with 10000 below is the first value beyond it,
    // and it is refused, not lowered to the limit as the writer does.
    QTest::newRow("the limit") << head + "El=9999\n" + middle() + "Zod=0\n" << O::Read << 9999 << 0 << QString();
    QTest::newRow("cut at a line's end") << elToHel() << O::Unreadable << 0 << 0
                                         << QStringLiteral("no count for Io, Lum, Ko, Fal, Lem, Pul, Um, Mal, Ist, Gul, "
                                                           "Vex, Ohm, Lo, Sur, Ber, Jah, Cham, Zod");
    // The blank after Zod matters: with it the text matches only if the list of missing runes
    // begins with Zod and has no comma after it.
    QTest::newRow("one rune left out") << head + "El=1\n" + middle() << O::Unreadable << 0 << 0
                                       << QStringLiteral("no count for Zod ");
    QTest::newRow("no rune at all") << QByteArray("[Stash]\r\nFormat=1\r\n") << O::Unreadable << 0 << 0
                                    << QStringLiteral("no count for El, Eld,");
    QTest::newRow("over the limit") << head + "El=10000\n" << O::Unreadable << 0 << 0 << QStringLiteral("line 3");
    // An empty problem in an Unreadable row asks for no certain wording. reading() still requires
    // that some problem is given.
    QTest::newRow("negative") << head + "El=-3\n" << O::Unreadable << 0 << 0 << QString();
    QTest::newRow("plus sign") << head + "El=+3\n" << O::Unreadable << 0 << 0 << QString();
    QTest::newRow("not a number") << head + "El=three\n" << O::Unreadable << 0 << 0 << QString();
    QTest::newRow("no value") << head + "El=\n" << O::Unreadable << 0 << 0 << QString();
    QTest::newRow("a line without =") << head + "El 3\n" << O::Unreadable << 0 << 0 << QString();
    QTest::newRow("unknown key") << head + "Gold=3\n" << O::Unreadable << 0 << 0 << QStringLiteral("names no rune");
    // The second line spells the rune in small letters, so the check for repeats has to compare
    // runes and not the text of the keys.
    QTest::newRow("rune twice") << head + "El=1\nel=2\n" << O::Unreadable << 0 << 0 << QStringLiteral("El a second time");
    QTest::newRow("second section") << head + "[Other]\nEl=1\n" << O::Unreadable << 0 << 0 << QString();
    // Formats 1 and 2 are known, so 3 is the nearest one that is not. It is refused at its own
    // line, before the missing runes could be reported.
    QTest::newRow("another format") << QByteArray("[Stash]\nFormat=3\n") << O::Unreadable << 0 << 0
                                    << QStringLiteral("line 2 names a format this program does not know");
    QTest::newRow("format twice") << QByteArray("[Stash]\nFormat=1\nFormat=1\n") << O::Unreadable << 0 << 0
                                  << QStringLiteral("line 3 says the format a second time");
    QTest::newRow("no format") << QByteArray("[Stash]\nEl=1\n") << O::Unreadable << 0 << 0 << QString();
    QTest::newRow("foreign") << QByteArray("[General]\nx=1\n") << O::Unreadable << 0 << 0 << QString();
    QTest::newRow("empty") << QByteArray() << O::Unreadable << 0 << 0 << QStringLiteral("it is empty");
    // The length is passed because a QByteArray made from a plain literal ends at the first NUL,
    // and the byte under test would be lost.
    QTest::newRow("NUL byte") << QByteArray("[Stash]\nFormat=1\nEl=1\0\n", 24) << O::Unreadable << 0 << 0
                              << QStringLiteral("it is not a text file (it holds the byte 0x00)");
    // The two bytes are valid UTF-8 for one letter, yet the text is refused: beyond the leading
    // mark a stash holds ASCII only. The message names the first offending byte.
    QTest::newRow("not ASCII") << QByteArray("[Stash]\nFormat=1\nEl=1\xc3\xa9\n") << O::Unreadable << 0 << 0
                               << QStringLiteral("it is not a text file (it holds the byte 0xC3)");
    QTest::newRow("a byte-order mark later on") << head + "\xEF\xBB\xBF" << O::Unreadable << 0 << 0
                                                << QStringLiteral("not a text file");
}

void TestStashFile::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(StashRead::Outcome, outcome);
    QFETCH(int, el);
    QFETCH(int, zod);
    QFETCH(QString, problem);
    const StashRead read = stash::parseStashFile(bytes);
    QCOMPARE(read.outcome, outcome);
    QCOMPARE(read.counts[1], el);
    QCOMPARE(read.counts[33], zod);
    // A problem is given exactly when the stash was not read. This holds for every row, also for
    // those that expect no certain wording.
    QCOMPARE(read.problem.isEmpty(), outcome == StashRead::Outcome::Read);
    // For rows that read, the expected text is empty and contains() is true for it, so the check
    // above is the one that counts there. The real message is printed on failure.
    QVERIFY2(read.problem.contains(problem), qPrintable(read.problem));
}

void TestStashFile::favouriteNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << QStringLiteral("Call to Arms") << QByteArray("\"Call to Arms\"");
    // Semicolon and equals sign stay as they are: inside the quotes they neither start a comment
    // nor split key from value.
    QTest::newRow("apostrophe, semicolon, equals") << QStringLiteral("King's = ;Grace") << QByteArray("\"King's = ;Grace\"");
    QTest::newRow("blanks at the ends") << QStringLiteral(" Enigma  ") << QByteArray("\" Enigma  \"");
    // The quote would end the name and the percent sign would start an escape, so both are
    // escaped: % becomes %25 and the quote %22.
    QTest::newRow("quote and percent") << QStringLiteral("50% \"Wrath\"") << QByteArray("\"50%25 %22Wrath%22\"");
    // A bare line break would split the entry over two lines of the file, so control characters
    // are written as escapes, CR LF as %0D%0A.
    QTest::newRow("line break and tab") << QStringLiteral("Two\r\nLines\t") << QByteArray("\"Two%0D%0ALines%09\"");
    // Beyond ASCII the escapes are those of the UTF-8 bytes, not of the UTF-16 units. The last
    // character is a surrogate pair in QString and comes out as four bytes, F0 9F 94 A5.
    QTest::newRow("beyond ASCII") << QStringLiteral("\u00C6ther \u2605 \U0001F525") << QByteArray("\"%C3%86ther %E2%98%85 %F0%9F%94%A5\"");
    QTest::newRow("empty") << QString(QStringLiteral("")) << QByteArray("\"\"");
    // A UTF-8 decoder may take these three bytes at the front for a byte-order mark and drop them.
    // Here they belong to the name and have to come back.
    QTest::newRow("U+FEFF in front") << QStringLiteral("\uFEFFBone") << QByteArray("\"%EF%BB%BFBone\"");
    // A string of one NUL character, not an empty one; it must not be cut off on the way through
    // byte arrays.
    QTest::newRow("NUL") << QString(QChar(0)) << QByteArray("\"%00\"");
}

// Any name is written in printable ASCII and reads back exactly.
void TestStashFile::favouriteNames()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, written);
    QCOMPARE(stash::favouriteText(name), written);
    const QString back = stash::fromFavouriteText(written);
    // QCOMPARE takes a null and an empty QString as equal, so the next line could not tell them
    // apart. The empty name must come back empty but not null.
    QVERIFY(!back.isNull());
    QCOMPARE(back, name);
    // Small letters in an escape read as well (a hand edit), and the same name comes back.
    QCOMPARE(stash::fromFavouriteText(QByteArray(written).replace("%C3%86", "%c3%86")), name);
}

namespace {

// A format 2 stash of zero counts with these lines in its favourites part.
QByteArray withFavourites(const QByteArray &part)
{
    QByteArray out = "[Stash]\r\nFormat=2\r\n";
    for (int n = 1; n <= 33; ++n)
        out += runes::name(n).toLatin1() + "=0\r\n";
    return out + part;
}

} // namespace

void TestStashFile::favourites_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("favourites"); // when read
    QTest::addColumn<QString>("problem");        // part of what is said, when unreadable
    // An empty problem marks a row that must be read; favourites() derives the expected outcome
    // from it.
    const QString read;
    // The names stand in the file in the wrong order and are expected sorted, so the order does
    // not depend on how the file was edited.
    QTest::newRow("as written") << withFavourites("[Favourites]\r\nCount=2\r\nWord=\"Spirit\"\r\nWord=\"Call to Arms\"\r\n")
                                << QStringList{"Call to Arms", "Spirit"} << read;
    QTest::newRow("none") << withFavourites("[Favourites]\r\nCount=0\r\n") << QStringList{} << read;
    // Blanks around the key and after the closing quote are dropped, those inside the quotes are
    // part of the name, and %25 comes back as a percent sign.
    QTest::newRow("LF, blanks, comments, letter case")
        << withFavourites("[favourites]\n  count = 1\n; starred\n word = \" Odd %25 \"  \n") << QStringList{" Odd % "} << read;
    // The first 19 bytes are the heading with its line end (9) and the format line (10). Skipping
    // them lets the same runes follow a format 1 head.
    QTest::newRow("format 1 has none") << QByteArray("[Stash]\r\nFormat=1\r\n") + withFavourites("").mid(19)
                                       << QStringList{} << read;
    const QString none;
    QTest::newRow("format 1 with favourites")
        << QByteArray("[Stash]\r\nFormat=1\r\n") + withFavourites("[Favourites]\r\nCount=0\r\n").mid(19) << QStringList{}
        << QStringLiteral("line 36 starts favourites, which a stash of format 1 does not have");
    QTest::newRow("favourites before the format")
        << QByteArray("[Stash]\r\n[Favourites]\r\nCount=0\r\n") << QStringList{}
        << QStringLiteral("line 2 starts favourites before the stash says its format");
    // All the counts are there, but format 2 promises a favourites section. Reading this as a
    // stash without favourites would lose them silently at the next save.
    QTest::newRow("cut before the favourites") << withFavourites("") << QStringList{}
                                               << QStringLiteral("its favourites are missing (it may have been cut short)");
    QTest::newRow("cut after the heading") << withFavourites("[Favourites]\r\n") << QStringList{}
                                           << QStringLiteral("its favourites are missing");
    // The cut falls right after the digit, so the count itself reads as 1, and it is the
    // comparison with the names found that gives the cut away.
    QTest::newRow("cut in the count") << withFavourites("[Favourites]\r\nCount=1") << QStringList{}
                                      << QStringLiteral("it names 0 of its 1 favourites (it may have been cut short)");
    // Each line is whole, so only the count of 3 against two names shows that something is gone.
    // That is why the count is written ahead of the names.
    QTest::newRow("cut at a line's end")
        << withFavourites("[Favourites]\r\nCount=3\r\nWord=\"Bone\"\r\nWord=\"Enigma\"\r\n") << QStringList{}
        << QStringLiteral("it names 2 of its 3 favourites");
    QTest::newRow("cut in a name") << withFavourites("[Favourites]\r\nCount=1\r\nWord=\"Eni") << QStringList{}
                                   << QStringLiteral("line 38 does not give a favourite's name as a name in quotes");
    QTest::newRow("cut in an escape") << withFavourites("[Favourites]\r\nCount=1\r\nWord=\"%C") << QStringList{}
                                      << QStringLiteral("line 38 does not give");
    QTest::newRow("more than counted")
        << withFavourites("[Favourites]\r\nCount=1\r\nWord=\"Bone\"\r\nWord=\"Enigma\"\r\n") << QStringList{}
        << QStringLiteral("line 39 names more favourites than their count, 1");
    // %6F is the letter o, so both lines name Bone. Repeats are looked for after decoding, while
    // the message quotes the name as it stands in the file.
    QTest::newRow("a name twice")
        << withFavourites("[Favourites]\r\nCount=2\r\nWord=\"Bone\"\r\nWord=\"B%6Fne\"\r\n") << QStringList{}
        << QStringLiteral("line 39 names the favourite \"B%6Fne\" a second time");
    QTest::newRow("no quotes") << withFavourites("[Favourites]\r\nCount=1\r\nWord=Bone\r\n") << QStringList{}
                               << QStringLiteral("line 38 does not give");
    QTest::newRow("a quote inside") << withFavourites("[Favourites]\r\nCount=1\r\nWord=\"Bo\"ne\"\r\n") << QStringList{}
                                    << QStringLiteral("line 38 does not give");
    // A percent sign must be followed by two hexadecimal digits; here a blank follows. It is
    // refused instead of being taken literally, as the writer would have put %25.
    QTest::newRow("a bare percent") << withFavourites("[Favourites]\r\nCount=1\r\nWord=\"50% off\"\r\n") << QStringList{}
                                    << QStringLiteral("line 38 does not give");
    // C3 opens a two-byte sequence and 28 cannot continue it. The escapes are well formed, so the
    // refusal comes from the check of the decoded bytes.
    QTest::newRow("not UTF-8") << withFavourites("[Favourites]\r\nCount=1\r\nWord=\"%C3%28\"\r\n") << QStringList{}
                               << QStringLiteral("line 38 does not give");
    QTest::newRow("a name before the count")
        << withFavourites("[Favourites]\r\nWord=\"Bone\"\r\nCount=1\r\n") << QStringList{}
        << QStringLiteral("line 37 names a favourite before their count");
    QTest::newRow("count twice") << withFavourites("[Favourites]\r\nCount=0\r\nCount=0\r\n") << QStringList{}
                                 << QStringLiteral("line 38 counts the favourites a second time");
    QTest::newRow("count not a number") << withFavourites("[Favourites]\r\nCount=many\r\n") << QStringList{}
                                        << QStringLiteral("line 37 is not \"Count=N\" (0 to 32766)");
    // One more than the 32766 the message gives as the highest count. The count alone is refused,
    // before any name is looked for.
    QTest::newRow("count over the bound") << withFavourites("[Favourites]\r\nCount=32767\r\n") << QStringList{}
                                          << QStringLiteral("line 37 is not \"Count=N\"");
    QTest::newRow("a rune among the favourites") << withFavourites("[Favourites]\r\nCount=0\r\nEl=1\r\n") << QStringList{}
                                                 << QStringLiteral("line 38 is not a favourite");
    QTest::newRow("a third section") << withFavourites("[Favourites]\r\nCount=0\r\n[Other]\r\n") << QStringList{}
                                     << QStringLiteral("line 38 is not");
    // Nothing but names may follow the count, so a second heading is refused just like an unknown
    // one, even when both counts are 0.
    QTest::newRow("favourites twice")
        << withFavourites("[Favourites]\r\nCount=0\r\n[Favourites]\r\nCount=0\r\n") << QStringList{}
        << QStringLiteral("line 38 is not");
}

void TestStashFile::favourites()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, favourites);
    QFETCH(QString, problem);
    const StashRead read = stash::parseStashFile(bytes);
    QVERIFY2(read.problem.contains(problem), qPrintable(read.problem));
    QCOMPARE(read.outcome, problem.isEmpty() ? StashRead::Outcome::Read : StashRead::Outcome::Unreadable);
    // Unreadable rows expect an empty list, also those where a valid name such as Bone came before
    // the fault: names read up to there are not handed out.
    QCOMPARE(read.favourites, favourites);
    // This covers format 1 as well: what was read from it is written as format 2, and must not
    // change on the way.
    if (read.outcome == StashRead::Outcome::Read) {
        // Written back in format 2, it reads the same.
        const StashRead again = stash::parseStashFile(stash::stashFileBytes(read.counts, read.favourites));
        QCOMPARE(again.outcome, StashRead::Outcome::Read);
        QCOMPARE(again.format, 2);
        QCOMPARE(again.favourites, favourites);
    }
}

void TestStashFile::writeAndRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a/b/stash.ini"));
    // Neither the file nor its folders exist yet. That is Absent, not Unreadable, so a first run
    // is not taken for a damaged stash.
    QCOMPARE(stash::readStashFile(path).outcome, StashRead::Outcome::Absent);
    RuneCounts c{};
    // The counts run from 300 to 9900, all different and below the limit of 9999. A count put on
    // the wrong rune would show, and none is lowered by the writer.
    for (int n = 1; n <= 33; ++n)
        c[size_t(n)] = n * 300;
    QString error;
    // The list is already in sorted order, as E comes before U+00C6, so it can be compared
    // unchanged with what is read. The second name needs escapes for a letter and for quotes.
    const QStringList stars{QStringLiteral("Enigma"), QStringLiteral("\u00C6ther \"1\"")};
    QVERIFY2(stash::writeStashFile(path, c, stars, &error), qPrintable(error)); // makes its folders
    const StashRead read = stash::readStashFile(path);
    QCOMPARE(read.outcome, StashRead::Outcome::Read);
    QCOMPARE(read.counts, c);
    QCOMPARE(read.favourites, stars);
    // The stash must be the only file in the folder, so a successful save leaves no temporary file
    // next to it.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("a/b"))).entryList(QDir::Files), QStringList{"stash.ini"});

    // A folder that cannot be made: false, and why.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    // An ordinary file now stands where the path below needs a folder, so making the folder has to
    // fail.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!stash::writeStashFile(dir.filePath(QStringLiteral("file/stash.ini")), c, {}, &error));
    QVERIFY(!error.isEmpty());

    // A folder standing where the file should be cannot be read.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("dir/stash.ini"))));
    QCOMPARE(stash::readStashFile(dir.filePath(QStringLiteral("dir/stash.ini"))).outcome,
             StashRead::Outcome::Unreadable);
}

void TestStashFile::movingAside()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stash.ini"));
    // Each round creates the stash anew while the earlier copies remain, so the next free name
    // must be found: first .bad, then .2.bad, then .3.bad.
    for (const char *expected : {"stash.ini.bad", "stash.ini.2.bad", "stash.ini.3.bad"}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The content is the name the file should end up with, which lets the check after the loop
        // see whether a later round overwrote the first copy.
        f.write(expected);
        f.close();
        QCOMPARE(stash::moveStashAside(path), dir.filePath(QLatin1String(expected)));
        QVERIFY(!QFile::exists(path));
    }
    QFile kept(dir.filePath(QStringLiteral("stash.ini.bad")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("stash.ini.bad"));
    // With no file to move the result is an empty string, so a caller can tell that nothing was
    // renamed.
    QCOMPARE(stash::moveStashAside(dir.filePath(QStringLiteral("absent.ini"))), QString());
}

namespace {

// A file that cannot be opened gives an empty array. Compared with the bytes of a written stash,
// that fails, so a vanished file is not missed.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bases 100 and 200 give 101 to 133 and 201 to 233, which share no value, so old and new counts
// cannot be confused. Index 0 stays 0, because whole arrays are compared and the file has no line
// for it.
RuneCounts someCounts(int base)
{
    RuneCounts c{};
    for (int n = 1; n <= 33; ++n)
        c[size_t(n)] = base + n;
    return c;
}

} // namespace

void TestStashFile::specialFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("problem");
    QTest::newRow("named pipe") << QStringLiteral("fifo") << QStringLiteral("it is not an ordinary file");
    QTest::newRow("link to a named pipe") << QStringLiteral("link to fifo") << QStringLiteral("it is not an ordinary file");
    // Reading /dev/zero never reaches an end, so this row would not finish if the content were
    // read before the kind of file is checked.
    QTest::newRow("link to a device") << QStringLiteral("link to /dev/zero") << QStringLiteral("it is not an ordinary file");
    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("it is a folder, not a file");
}

// Something that is not an ordinary file is never opened for reading (a named pipe would
// hold the program until something writes into it), and can be moved aside.
void TestStashFile::specialFiles()
{
#ifdef Q_OS_WIN
    QSKIP("named pipes, devices and links of this kind are Unix file system objects");
#else
    QFETCH(QString, kind);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stash.ini"));
    // symlink() takes bytes, not a QString, so the paths are encoded the way Qt encodes file
    // names.
    const QByteArray native = QFile::encodeName(path);
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
    // The kinds are matched by the text in the table, and anything not named here becomes a
    // folder. A new row needs its own branch.
    if (kind == QLatin1String("fifo"))
        QVERIFY(makeNamedPipe(path));
    else if (kind == QLatin1String("link to fifo"))
        QVERIFY(makeNamedPipe(QFile::decodeName(fifo)) && ::symlink(fifo.constData(), native.constData()) == 0);
    else if (kind == QLatin1String("link to /dev/zero"))
        QCOMPARE(::symlink("/dev/zero", native.constData()), 0);
    else
        QVERIFY(QDir().mkpath(path));
    const StashRead read = stash::readStashFile(path);
    QCOMPARE(read.outcome, StashRead::Outcome::Unreadable);
    QCOMPARE(read.problem, problem);
    // In the link rows it is the entry at this path that has to go, whatever it points to. The
    // next line confirms that the path is free for a new stash.
    QCOMPARE(stash::moveStashAside(path), path + QStringLiteral(".bad"));
    QCOMPARE(stash::readStashFile(path).outcome, StashRead::Outcome::Absent);
#endif
}

// Any write that fails leaves the file that was there as it was, and says why.
void TestStashFile::failedWriteKeepsTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stash.ini"));
    QVERIFY(stash::writeStashFile(path, someCounts(100), {}));
    const QByteArray before = readAll(path);
    QString error;
    // FullDiskWriter takes the place of the normal writing step, so running out of room can be
    // tested on systems where no full disk can be set up.
    const bool written = stash::writeStashFile(path, someCounts(200), {}, &error, FullDiskWriter());
    QVERIFY(!written);
    QCOMPARE(error, QStringLiteral("No space left on device"));
    QCOMPARE(readAll(path), before);
    // Hidden entries are listed too, so a temporary file with a leading dot would also be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"stash.ini"}); // no temporary left
}

// A real full file system: a small tmpfs filled to the last page. Qt's commit() alone
// reports success there and puts an empty file in place of the stash.
void TestStashFile::fullFileSystem()
{
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first, before QTemporaryDir removes the folder.
    const FullFileSystem disk(dir.path());
    if (!disk.problem().isEmpty())
        QSKIP(qPrintable(disk.problem() + QStringLiteral("; failedWriteKeepsTheFile covers the other systems")));
    const QString path = dir.filePath(QStringLiteral("stash.ini"));
    // The first stash has to be written while there is still room; it is the one that must survive
    // the failed save.
    QVERIFY(stash::writeStashFile(path, someCounts(100), {}));
    const QByteArray before = readAll(path);
    QVERIFY(disk.fill());
    QString error;
    QVERIFY(!stash::writeStashFile(path, someCounts(200), {}, &error));
    // The expected text is the system's own for ENOSPC, not a fixed string, since it can depend on
    // the language set.
    QCOMPARE(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    QCOMPARE(readAll(path), before);
    QCOMPARE(stash::readStashFile(path).counts, someCounts(100));
    // The file that fills the disk is expected beside the stash. Anything more would be a
    // temporary file, which would also keep taking up room.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"filler", "stash.ini"}));
    // Room again: the next save works.
    QVERIFY(disk.makeRoom());
    QVERIFY(stash::writeStashFile(path, someCounts(200), {}, &error));
    QCOMPARE(stash::readStashFile(path).counts, someCounts(200));
}

// What a save killed before its rename leaves is removed; nothing else is, neither files of
// other names nor files of that name from before the cut-off program took the lock.
void TestStashFile::saveLeftovers()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stash.ini"));
    QVERIFY(stash::writeStashFile(path, someCounts(1), {}));
    // The name QSaveFile gives its temporary file, as it really does.
    QString temporary;
    {
        // The block ends the life of the QSaveFile before the folder is filled below. The flush
        // puts the data on disk, so that a temporary file with a name can be listed.
        QSaveFile save(path);
        QVERIFY(save.open(QIODevice::WriteOnly));
        save.write("cut off");
        save.flush();
        const QStringList names = QDir(dir.path()).entryList({QStringLiteral("stash.ini.*")}, QDir::Files | QDir::Hidden);
        if (!names.isEmpty())
            temporary = names.first();
        // Gives up the write, so stash.ini keeps its counts. Only the name is remembered, and a
        // file of that name is made again further down.
        save.cancelWriting();
    }
    QDir folder(dir.path());
    // Each of these misses the pattern in one way: three, four or seven characters after the last
    // part of the name, a further dot, a dash among six characters, or another file's name in
    // front.
    const QStringList kept = {"stash.ini", "stash.ini.bad", "stash.ini.2.bad", "stash.ini.lock", "stash.ini.abc",
                              "stash.ini.AbC1234", "other.ini.Qx7Lm2", "stash.ini.Qx7L-2"};
    // What goes is the stash's name, a dot and exactly six letters or digits, in either case.
    const QStringList removed = {"stash.ini.Qx7Lm2", "stash.ini.abcdef", "stash.ini.000000"};
    // The stash itself is skipped because opening it for writing would empty it, and its counts
    // are checked at the end.
    for (const QString &name : kept + removed)
        if (name != QLatin1String("stash.ini")) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    // The name fits the pattern, six letters and digits, but it is a folder, and only files may be
    // removed.
    QVERIFY(folder.mkdir(QStringLiteral("stash.ini.Fo1der")));
    // A minute back, so the files just made are clearly newer than the cut-off even where file
    // times are coarse.
    const QDateTime since = QDateTime::currentDateTime().addSecs(-60);
    // Both endings have six letters or digits and fit the pattern, so their age is all that keeps
    // them.
    const QStringList older = {"stash.ini.backup", "stash.ini.241224"}; // the user's own copies
    for (const QString &name : older) {
        QFile f(folder.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One day before the cut-off. The time is set while the file is open, as setFileTime()
        // requires.
        QVERIFY(f.setFileTime(since.addDays(-1), QFileDevice::FileModificationTime));
    }
    if (!temporary.isEmpty()) {
        // The real temporary name matches what is removed (on Linux it has none until the rename).
        QFile f(folder.filePath(temporary));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    stash::removeSaveLeftovers(path, since);
    QStringList expected = kept + older;
    expected << QStringLiteral("stash.ini.Fo1der");
    // Sorted because the folder is listed by name, and the two lists are compared entry by entry.
    expected.sort();
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name), expected);
    QCOMPARE(stash::readStashFile(path).counts, someCounts(1));
}

// A data home whose name is not UTF-8 is reached through its own bytes, for reading and
// writing; no folder with U+FFFD in its name is made. It is named by XDG_DATA_HOME, or, when
// that is not set, it is .local/share in a home folder so named.
void TestStashFile::dataFolderNotUtf8_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("below");
    QTest::newRow("XDG_DATA_HOME") << QByteArray("XDG_DATA_HOME") << QByteArray();
    QTest::newRow("HOME, no XDG_DATA_HOME") << QByteArray("HOME") << QByteArray("/.local/share");
}

void TestStashFile::dataFolderNotUtf8()
{
#ifdef Q_OS_WIN
    QSKIP("Windows names files in UTF-16: every name is valid");
#elif !defined(Q_OS_LINUX)
    QSKIP("only Linux reaches a folder through its descriptor");
#else
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, below);
    QTemporaryDir dir;
    // The byte 0xFF occurs nowhere in valid UTF-8. It is appended to the encoded path, since a
    // QString could not carry it.
    const QByteArray top = QFile::encodeName(dir.path()) + "/dat\xff";
    const QByteArray home = top + below;
    QByteArrayList names{"XDG_DATA_HOME", "HOME"};
    // An optional keeps a variable that was not set apart from one set to nothing, so each can be
    // put back as it was.
    QList<std::optional<QByteArray>> previous;
    for (const QByteArray &name : std::as_const(names))
        previous << (qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData())) : std::nullopt);
    // XDG_DATA_HOME goes before HOME, so it must be gone for the HOME row to count. In the other
    // row the next line sets it again.
    qunsetenv("XDG_DATA_HOME");
    qputenv(variable.constData(), top);
    // In test mode Qt would use its own test folder and ignore XDG_DATA_HOME.
    QStandardPaths::setTestModeEnabled(false);
    // A failed QVERIFY returns from the function at once. The guard runs on that way out too, so
    // later tests do not inherit the changed variables or a test mode that is off.
    const auto restore = qScopeGuard([&] {
        QStandardPaths::setTestModeEnabled(true);
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (previous[i])
                qputenv(names[i].constData(), *previous[i]);
            else
                qunsetenv(names[i].constData());
        }
    });
    // The path for display is kept apart from the one for use: in the former the byte that cannot
    // be decoded appears as U+FFFD, and such a path would not lead to the folder.
    QString shown;
    const QString path = stash::stashFilePath(&shown);
    QVERIFY(!path.isEmpty());
    QVERIFY2(shown.endsWith(QStringLiteral("/dat\uFFFD%1/%2/stash.ini")
                                .arg(QString::fromLatin1(below), QCoreApplication::applicationName())),
             qPrintable(shown));
    QVERIFY(stash::writeStashFile(path, someCounts(7), {}));
    const QByteArray app = home + '/' + QFile::encodeName(QCoreApplication::applicationName());
    const QByteArray native = app + "/stash.ini";
    // stat() is called with the raw bytes, without Qt's handling of names, to prove that the file
    // is in the intended folder.
    struct stat st {};
    QVERIFY2(::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode), native.constData());
    QCOMPARE(stash::readStashFile(path).counts, someCounts(7));
    // Another run finds it as well.
    QCOMPARE(stash::readStashFile(stash::stashFilePath()).counts, someCounts(7));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("dat\uFFFD"))));
    // QTemporaryDir cannot name what it should remove.
    QCOMPARE(::unlink(native.constData()), 0);
    // Goes up from the program's folder to the one with the odd name, cutting the last part each
    // time; for HOME that is the program's folder, share, .local and then the top. It stops when
    // the path is shorter than top. rmdir() fails on a folder that is not empty, so stray files
    // would show.
    for (QByteArray folder = app; folder.size() >= top.size(); folder.truncate(folder.lastIndexOf('/')))
        QCOMPARE(::rmdir(folder.constData()), 0);
#endif
}

void TestStashFile::folderThatCannotBeMade_data()
{
    QTest::addColumn<QString>("blocker"); // what stands where a folder should be, below the temporary folder
    QTest::addColumn<QString>("below");   // the stash's folder, below the temporary folder
    QTest::addColumn<QString>("why");     // %1: the blocker's path
    QTest::newRow("a file in the folder's place") << "data" << "data" << "%1 is a file, not a folder";
    // The file stands two levels above the stash's folder. The reason must name that file, not the
    // folder asked for.
    QTest::newRow("a file above it") << "data" << "data/share/tamberlow" << "%1 is a file, not a folder";
    // The counter-check: with no blocker the missing folders are made, several levels at once, and
    // an empty reason marks success.
    QTest::newRow("nothing in the way") << "" << "data/share/tamberlow" << "";
#ifdef Q_OS_UNIX
    QTest::newRow("a link to nothing") << "link" << "link/tamberlow" << "%1 is a link to nothing";
#endif
}

// As when XDG_DATA_HOME names a file: the stash's folder cannot be made, and the stash says so
// and why (it was never there to be read or moved aside).
void TestStashFile::folderThatCannotBeMade()
{
    QFETCH(QString, blocker);
    QFETCH(QString, below);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString blockerPath = dir.filePath(blocker);
#ifdef Q_OS_UNIX
    // The link is made but its target is not, so the name is taken although a check that follows
    // links finds nothing there.
    if (blocker == u"link")
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), blockerPath));
#endif
    if (blocker == u"data") {
        QFile f(blockerPath);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
    }
    const QString folder = dir.filePath(below);
    const QString path = folder + QStringLiteral("/stash.ini");
    const QString said = stash::makeStashFolder(path, path);
    // An empty message means the folder was made, so the test ends here; what follows is for the
    // rows with a blocker.
    if (why.isEmpty()) {
        QCOMPARE(said, QString());
        QVERIFY(QFileInfo(folder).isDir());
        return;
    }
    const QString reason = why.arg(QDir::toNativeSeparators(blockerPath));
    QCOMPARE(said, QStringLiteral("The rune stash's folder, %1, could not be made: %2. The stash starts empty and is "
                                  "not saved during this run.")
                       .arg(QDir::toNativeSeparators(folder), reason));
    // A save says the same.
    QString error;
    // A save tries to make the folder itself and must give the same reason, in wording of its own.
    QVERIFY(!stash::writeStashFile(path, someCounts(3), {}, &error));
    QCOMPARE(error, QStringLiteral("the folder %1 could not be made: %2").arg(QDir::toNativeSeparators(folder), reason));
}

// The guiless main creates a QCoreApplication, which the tests need for applicationName(), and no
// GUI. The moc file is included after it because the class with Q_OBJECT is defined in a source
// file, not in a header.
QTEST_GUILESS_MAIN(TestStashFile)
#include "tst_stash_file.moc"
