// Combining the runes found in saves with the stash's counts, the save files of a folder,
// and the remembered list of saves read again at each opening.

#include "support/full_disk_writer.h"
#include "support/full_file_system.h"
#include "support/table_records.h"

#include "libs/stash/save_import.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace stash;

// Checks how runes read from save files become new stash counts, and how the list of saves to read
// again is kept. The tests go from plain calculation, combining and summing counts, through the
// sentences shown for a file and the choice of files in a folder, to writing and reading the
// remembered list, with damaged text and a full disk among the cases. Tests that write files do so
// in a temporary folder of their own, so none depends on what another left behind. Count arrays
// are indexed by rune number, and the metatype declarations let test rows carry them, the mode and
// the capped list through QVariant.
Q_DECLARE_METATYPE(stash::ImportMode)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// {rune, count} pairs into counts.
RuneCounts stashCounts(std::initializer_list<std::pair<int, int>> pairs)
{
    // The braces set every count to zero, so runes a row does not name are expected to be exactly
    // 0.
    RuneCounts c{};
    for (auto [rune, n] : pairs)
        c[size_t(rune)] = n;
    return c;
}

// A file that cannot be opened gives the same empty result as an empty one, so callers must check
// for emptiness where it matters.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes 64-bit counts, since the runes found may add up to more than an int holds; one row below
// uses 5,000,000,000.
FoundCounts found(std::initializer_list<std::pair<int, qint64>> pairs)
{
    FoundCounts c{};
    for (auto [rune, n] : pairs)
        c[size_t(rune)] = n;
    return c;
}

} // namespace

// Qt Test pairs a slot with its rows by name: combine_data() fills the table that combine() runs
// through once per row. Renaming one without the other leaves the test without its data.
class TestSaveImport : public QObject {
    Q_OBJECT
private slots:
    // Runs before the first test and turns QStandardPaths to its test locations, away from the
    // user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void combine_data();
    void combine();
    void ownedRunesLeaveOutWhatWasNotRead();
    void notesOfAFile_data();
    void notesOfAFile();
    void saveFilesOfAFolder();
    void rememberedImportRoundTrip();
    void damagedRememberedImport_data();
    void damagedRememberedImport();
    void failedWriteKeepsTheRememberedImport();
    void fullFileSystemKeepsTheRememberedImport();
};

void TestSaveImport::combine_data()
{
    QTest::addColumn<RuneCounts>("current");
    QTest::addColumn<FoundCounts>("found");
    QTest::addColumn<ImportMode>("mode");
    QTest::addColumn<RuneCounts>("expected");
    QTest::addColumn<std::vector<int>>("capped");

    // Rune 33 starts close to the bound of 9,999 and rune 30 is in none of the found sets, so the
    // rows show both capping and what happens to a rune the saves do not hold: kept by Add,
    // cleared by Replace.
    const RuneCounts mine = stashCounts({{1, 3}, {30, 2}, {33, 9000}});
    QTest::newRow("replace") << mine << found({{1, 5}, {8, 4}}) << ImportMode::Replace
                             << stashCounts({{1, 5}, {8, 4}}) << std::vector<int>{};
    QTest::newRow("replace with nothing found") << mine << found({}) << ImportMode::Replace << RuneCounts{}
                                                << std::vector<int>{};
    QTest::newRow("add") << mine << found({{1, 5}, {8, 4}}) << ImportMode::Add
                         << stashCounts({{1, 8}, {8, 4}, {30, 2}, {33, 9000}}) << std::vector<int>{};
    // 9000 + 999 is 9,999 exactly: the bound itself is allowed, and the rune is not reported as
    // capped.
    QTest::newRow("add up to the bound exactly") << mine << found({{33, 999}}) << ImportMode::Add
                                                 << stashCounts({{1, 3}, {30, 2}, {33, 9999}}) << std::vector<int>{};
    // Both sums are 10,000 (3 + 9997 and 9000 + 1000), one over the bound. The capped runes are
    // expected in ascending order, whatever order the pairs are written in.
    QTest::newRow("add beyond the bound") << mine << found({{33, 1000}, {1, 9997}}) << ImportMode::Add
                                          << stashCounts({{1, 9999}, {30, 2}, {33, 9999}}) << std::vector<int>{1, 33};
    // The second count does not fit a 32-bit int, so the bound must be applied before the value is
    // narrowed; narrowing first would give some other number.
    QTest::newRow("replace beyond the bound") << mine << found({{12, 10000}, {13, 5'000'000'000LL}})
                                              << ImportMode::Replace << stashCounts({{12, 9999}, {13, 9999}})
                                              << std::vector<int>{12, 13};
}

void TestSaveImport::combine()
{
    QFETCH(RuneCounts, current);
    QFETCH(FoundCounts, found);
    QFETCH(ImportMode, mode);
    QFETCH(RuneCounts, expected);
    QFETCH(std::vector<int>, capped);
    const CombinedCounts c = combineCounts(current, found, mode);
    QCOMPARE(c.counts, expected);
    QCOMPARE(c.capped, capped);
}

void TestSaveImport::ownedRunesLeaveOutWhatWasNotRead()
{
    saves::SaveRunes a;
    a.outcome = saves::SaveRunes::Outcome::Read;
    a.loose[1] = 2;
    a.socketed[5] = 7; // in sockets: never owned
    saves::SaveRunes b = a;
    b.loose[33] = 1;
    saves::SaveRunes refused = a;
    refused.outcome = saves::SaveRunes::Outcome::Unreadable;
    refused.loose[2] = 4; // a reader that gave up part way would leave such counts: they count for nothing
    const FoundCounts f = ownedRunes({a, refused, b});
    // Rune 1 is 2 from each of the two saves that were read. Counting the refused one as well
    // would give 6, and 4 of rune 2.
    QCOMPARE(f, found({{1, 4}, {33, 1}}));
    QCOMPARE(readNote(a), QStringLiteral("Read"));
    // The reader's reason starts in lower case and has no full stop, so that it can stand inside a
    // longer sentence; readNote() adds the capital and the stop when it stands alone.
    refused.message = QStringLiteral("this save could not be read: its checksum does not match its contents");
    QCOMPARE(readNote(refused), QStringLiteral("This save could not be read: its checksum does not match its contents."));
}

void TestSaveImport::notesOfAFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("notReadAgain"); // %1: the file as the system spells it
    const QByteArray character = readAll(QStringLiteral(TAMBERLOW_SOURCE_DIR "/tests/saves/data/d2r-v99-Barbarian.d2s"));
    // The rows below cut and alter these bytes, so they mean nothing without the fixture; other[4]
    // would not even exist.
    QVERIFY(!character.isEmpty());
    QTest::newRow("read") << "Ann.d2s" << character << "Read" << "";
    QTest::newRow("cut short") << "Ann.d2s" << character.left(character.size() / 2)
                               << "This save could not be read: its length is not the one it records."
                               << "The saves were not read again, since %1 could not be read: its length is not the "
                                  "one it records. The counts are those the stash kept.";
    // Only the version byte is changed and the checksum is not made to fit again, so the row also
    // requires the version to be reported ahead of a checksum mismatch.
    QByteArray other = character;
    other[4] = char(98);
    QTest::newRow("another version") << "Ann.d2s" << other << "This save's version (98) is not one this program reads."
                                     << "The saves were not read again, since %1 could not be read: its version (98) "
                                        "is not one this program reads. The counts are those the stash kept.";
    QTest::newRow("not a save") << "notes.d2s" << QByteArray("El Eld Tir")
                                << "This file is not a Diablo II save this program knows."
                                << "The saves were not read again, since %1 could not be read: it is not a Diablo II "
                                   "save this program knows. The counts are those the stash kept.";
    // Empty bytes mean that the test writes no file at all, which is how this row gets a missing
    // one.
    QTest::newRow("gone") << "gone.d2s" << QByteArray() << "The file was not found."
                          << "The saves were not read again, since %1 could not be read: the file was not found. The "
                             "counts are those the stash kept.";
}

// What the preview says of a file, and what the stash says when a remembered file cannot be
// read again: one sentence, the reader's reason once, no capital inside it.
void TestSaveImport::notesOfAFile()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, note);
    QFETCH(QString, notReadAgain);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(path);
    if (!bytes.isEmpty())
        QVERIFY(write(file, bytes));
    const saves::SaveRunes read = saves::readSaveFile(file);
    QCOMPARE(readNote(read), note);
    // A save that was read has no reason to report, so the second sentence is checked only for the
    // failing rows.
    if (!read.ok())
        QCOMPARE(notReadAgainNote(file, read), notReadAgain.arg(QDir::toNativeSeparators(file)));

    // A mod's save read with its own items stepped over says how many.
    saves::SaveRunes mod = saves::readSaveFile(file);
    // The outcome is forced so that every row, also those whose file failed, reaches the wording
    // for stepped-over items. Counts of 1 and 12 check both "item ... it" and "items ... them".
    mod.outcome = saves::SaveRunes::Outcome::Read;
    mod.steppedOver = 1;
    QCOMPARE(readNote(mod), QStringLiteral("Read, with 1 item of the mod stepped over: runes inside it may be missed."));
    mod.steppedOver = 12;
    QCOMPARE(readNote(mod),
             QStringLiteral("Read, with 12 items of the mod stepped over: runes inside them may be missed."));
}

void TestSaveImport::saveFilesOfAFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The extension is matched whatever its case (amazon.D2S), while the character's companion
    // files .key and .ma0 and the plain text file must be left out.
    for (const char *name : {"Zed.d2s", "amazon.D2S", "SharedStashSoftCoreV2.d2i", "_LOD_SharedStashSave.sss",
                             "Zed.d2x", "Zed.key", "Zed.ma0", "notes.txt"})
        QVERIFY(write(dir.filePath(QLatin1String(name)), "x"));
    // A folder with a save's extension must not be listed as a file.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.d2s")));
    QStringList names;
    for (const QString &path : saveFilesIn(dir.path()))
        names << QFileInfo(path).fileName();
    // The order ignores case: a plain comparison of character codes would put "SharedStash" and
    // "Zed" before "_LOD" and "amazon".
    QCOMPARE(names, QStringList({"_LOD_SharedStashSave.sss", "amazon.D2S", "SharedStashSoftCoreV2.d2i", "Zed.d2s",
                                 "Zed.d2x"}));
    QVERIFY(saveFilesIn(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

void TestSaveImport::rememberedImportRoundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = rememberedImportPath(dir.filePath(QStringLiteral("stash.ini")));
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("saves.ini"));
    // A missing file is the normal first state, so it must not be reported as a problem.
    QVERIFY(readRememberedImport(path).problem.isEmpty()); // none yet: nothing remembered
    QVERIFY(!readRememberedImport(path).import.again);

    RememberedImport r;
    r.again = true;
    // Each path tests a different danger to the file's format: spaces, then backslashes, a percent
    // sign, an accented letter and an equals sign, then line breaks inside a name.
    r.files = {QStringLiteral("/home/me/Saved Games/Diablo II Resurrected/Zed.d2s"),
               QStringLiteral("C:\\Users\\me\\Saved Games\\Diablo II\\100% Héros=1.d2s"),
               QStringLiteral("/odd/line\nbreak\r.d2i")};
    QString error;
    QVERIFY2(writeRememberedImport(path, r, &error), qPrintable(error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The file is opened without QIODevice::Text, so the bytes are compared as stored and the \r\n
    // endings are really checked.
    QVERIFY(text.startsWith("[Import]\r\nFormat=1\r\nAgain=1\r\nFile=/home/me/Saved Games/"));
    // The percent sign is itself escaped, or a name holding "%0A" would come back as a line break.
    // The equals sign stays as it is, so a line must be split at its first one only.
    QVERIFY(text.contains("100%25 H\xC3\xA9ros=1.d2s\r\n"));
    // Unescaped, the line break would end the entry early and leave "break" as a line of its own.
    QVERIFY(text.contains("line%0Abreak%0D.d2i\r\n"));
    const RememberedRead back = readRememberedImport(path);
    QVERIFY2(back.problem.isEmpty(), qPrintable(back.problem));
    QVERIFY(back.import.again);
    QCOMPARE(back.import.files, r.files);
}

void TestSaveImport::damagedRememberedImport_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("foreign") << QByteArray("[Stash]\r\nFormat=1\r\n") << "it does not start with [Import]";
    QTest::newRow("another format") << QByteArray("[Import]\r\nFormat=2\r\nAgain=1\r\n")
                                    << "it is of another format (2)";
    // Format alone is not enough: without an Again line the list counts as incomplete, just as an
    // empty file does.
    QTest::newRow("cut short") << QByteArray("[Import]\r\nFormat=1\r\n") << "it is cut short";
    QTest::newRow("empty") << QByteArray() << "it is cut short";
    QTest::newRow("a foreign line") << QByteArray("[Import]\r\nFormat=1\r\nAgain=1\r\nAdd=1\r\n")
                                    << "line 4 is not one this program writes";
    // A repeated key is refused even though its value is valid, so neither of the two values
    // silently wins.
    QTest::newRow("again twice") << QByteArray("[Import]\r\nFormat=1\r\nAgain=1\r\nAgain=0\r\n")
                                 << "line 4 is not one this program writes";
    QTest::newRow("not a flag") << QByteArray("[Import]\r\nFormat=1\r\nAgain=yes\r\n")
                                << "line 3 is not one this program writes";
    QTest::newRow("no value") << QByteArray("[Import]\r\nFormat=1\r\nAgain\r\n") << "line 3 is not a key and a value";
}

void TestSaveImport::damagedRememberedImport()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saves.ini"));
    QVERIFY(write(path, text));
    const RememberedRead r = readRememberedImport(path);
    QCOMPARE(r.problem, problem);
    QVERIFY(!r.import.again);
    QVERIFY(r.import.files.isEmpty());
}

namespace {

// Sets again as well, so that lists differ only in their files.
RememberedImport remembered(const QStringList &files)
{
    RememberedImport r;
    r.again = true;
    r.files = files;
    return r;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A write that fails halfway (a full disk) leaves the saves remembered before, says why,
// and leaves no temporary file.
void TestSaveImport::failedWriteKeepsTheRememberedImport()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saves.ini"));
    QVERIFY(writeRememberedImport(path, remembered({QStringLiteral("/saves/Old.d2s")})));
    const QByteArray before = contents(path);
    QString error;
    // The last argument takes the place of the ordinary writing step and fails as a full disk
    // would, so this runs on any system.
    QVERIFY(!writeRememberedImport(path, remembered({QStringLiteral("/saves/New.d2s"), QStringLiteral("/saves/Other.d2s")}),
                                   &error, FullDiskWriter()));
    QCOMPARE(error, QStringLiteral("No space left on device"));
    QCOMPARE(contents(path), before);
    QCOMPARE(readRememberedImport(path).import.files, QStringList{QStringLiteral("/saves/Old.d2s")});
    // Hidden files are listed too, since a leftover temporary file could have a name starting with
    // a dot.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"saves.ini"});
}

// The same on a file system that is really full: no short file takes the old one's place.
void TestSaveImport::fullFileSystemKeepsTheRememberedImport()
{
    QTemporaryDir dir;
    const FullFileSystem disk(dir.path());
    // Where such a file system cannot be set up, the test is skipped with the reason instead of
    // failing.
    if (!disk.problem().isEmpty())
        QSKIP(qPrintable(disk.problem() + QStringLiteral("; failedWriteKeepsTheRememberedImport covers the other systems")));
    const QString path = dir.filePath(QStringLiteral("saves.ini"));
    // The old list has to be written before the disk is filled; afterwards there would be nothing
    // to preserve.
    QVERIFY(writeRememberedImport(path, remembered({QStringLiteral("/saves/Old.d2s")})));
    const QByteArray before = contents(path);
    QVERIFY(disk.fill());
    // 200 entries of 29 to 31 bytes make a list of about 6,100 bytes, far longer than the one
    // already there.
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many << QStringLiteral("/saves/Character %1.d2s").arg(i);
    QString error;
    QVERIFY(!writeRememberedImport(path, remembered(many), &error));
    // This error comes from the system itself, so the expected text is asked of the system too,
    // not written out as in the test above.
    QCOMPARE(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    QCOMPARE(contents(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"filler", "saves.ini"}));
    // With room again the same call must succeed, which shows that the failed attempt left nothing
    // behind that blocks a later one.
    QVERIFY(disk.makeRoom());
    QVERIFY2(writeRememberedImport(path, remembered(many), &error), qPrintable(error));
    QCOMPARE(readRememberedImport(path).import.files, many);
}

// Nothing here shows a window, so the tests run on a QCoreApplication and need no display.
QTEST_GUILESS_MAIN(TestSaveImport)
#include "tst_save_import.moc"
