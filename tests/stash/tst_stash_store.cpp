// Where the stash is kept, without a window: read and saved after the pause, one writer at a
// time, an unreadable file kept aside and said once, the looks beside it, the saves read
// again, and the saves followed while the stash is open.

#include "support/full_disk_writer.h"
#include "support/rune_number.h"
#include "support/table_records.h"

#include "libs/common/runes.h"
#include "libs/stash/save_import.h"
#include "libs/stash/stash_file.h"
#include "libs/stash/stash_session.h"
#include "libs/stash/stash_store.h"
#include "libs/saves/save_runes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace stash;

namespace {

int rune(const char *name) { return runeNumber(QString::fromLatin1(name)); }

// Ends the whole run when the file is missing, since an empty result would read like a save
// without runes and could let a comparison pass.
QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(TAMBERLOW_SOURCE_DIR "/tests/saves/data/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing test data %s", name);
    return f.readAll();
}

// The stash's counts of a save: its loose runes, as "Replace my counts" takes them.
RuneCounts countsOf(const QByteArray &save)
{
    // Replace over all-zero counts leaves just what the save holds.
    return combineCounts(RuneCounts{}, ownedRunes({saves::readSaveRunes(save)}), ImportMode::Replace).counts;
}

// QSaveFile writes to a temporary file and puts it in place of the old one on commit, so the
// follower meets a whole new file at the path, not one that is still growing. A failure at any
// stage gives false and leaves the old file.
bool replaceByRename(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

// Short waits, so that a test follows a file in well under a second.
saves::SaveWatchTiming quick()
{
    saves::SaveWatchTiming t;
    t.settleMs = 30;
    t.readGapMs = 50;
    t.retryMs = 30;
    // Keep this well under the 300 ms that two tests wait to show that nothing happens: at 100 ms
    // about three polls fit into that wait.
    t.pollMs = 100;
    return t;
}

} // namespace

class TestStashStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void readAndSavedAfterThePause();
    void aSecondProgramWritesNothing();
    void anUnreadableStashIsKeptAside_data();
    void anUnreadableStashIsKeptAside();
    void looksAreKeptBesideTheStash();
    void aFullDiskKeepsTheLooksFile();
    void savesReadAgainReplaceTheCounts();
    void followedSavesReplaceTheCountsWhileOpen();
    void aFollowedSaveGoneIsSaidOnceAndTheCountsStay();

private:
    // Held by pointer so that init can put a new folder in its place; the old one is deleted with
    // its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Lies in a subfolder that a new folder does not have yet, so a test that writes here before a
    // store has saved must make it first.
    QString path() const { return m_dir->filePath(QStringLiteral("stash/stash.ini")); }
};

// Qt Test runs this before each test function and each data row, so no stash, lock or looks file
// carries over.
void TestStashStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestStashStore::readAndSavedAfterThePause()
{
    RuneCounts counts{};
    counts[size_t(rune("Ber"))] = 2;
    // The stash file is written without a store here, so its folder has to exist.
    QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
    QVERIFY(writeStashFile(path(), counts, {QStringLiteral("Enigma")}));
    StashSession session;
    StashStore store(session, files::systemWriter(), path());
    const StashRead read = store.open();
    QCOMPARE(read.outcome, StashRead::Outcome::Read);
    QCOMPARE(read.counts, counts);
    QCOMPARE(read.favourites, QStringList{QStringLiteral("Enigma")});
    QVERIFY(!store.readOnly());
    session.setCount(rune("Jah"), 1);
    // Only starts the pause. The checks read the file from the disk, because the session holds the
    // new count at once and would prove nothing about the saving.
    store.scheduleSave();
    QVERIFY(store.savePending());
    QCOMPARE(readStashFile(path()).counts[size_t(rune("Jah"))], 0); // not before the pause
    // Runs the event loop until the pause has ended; without it the timer could not fire.
    QTRY_VERIFY(!store.savePending());
    QCOMPARE(readStashFile(path()).counts[size_t(rune("Jah"))], 1);
}

void TestStashStore::aSecondProgramWritesNothing()
{
    // Two sessions and two stores on one path act as two running programs. Both stay alive to the
    // end, and the one that opens first is the writer.
    StashSession first;
    StashStore owner(first, files::systemWriter(), path());
    owner.open();
    StashSession second;
    StashStore other(second, files::systemWriter(), path());
    other.open();
    QVERIFY(!owner.readOnly());
    QVERIFY(other.readOnly());
    second.setCount(rune("Zod"), 3);
    other.scheduleSave();
    QVERIFY(!other.savePending());
    // Saving at once is held back as well as saving after the pause. The owner has saved nothing,
    // so any file at the path could only come from the second store.
    other.saveNow();
    QVERIFY(!QFile::exists(path()));
}

void TestStashStore::anUnreadableStashIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The literal is split after \x7f because E is a hex digit and would otherwise be read as part
    // of the escape.
    QTest::newRow("another program's file") << QByteArray("\x7f" "ELF\x02\x01\x01", 7);
    QTest::newRow("a stash of a later format") << QByteArray("[Stash]\r\nFormat=9\r\n");
}

void TestStashStore::anUnreadableStashIsKeptAside()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
    QVERIFY(write(path(), bytes));
    StashSession session;
    StashStore store(session, files::systemWriter(), path());
    // Connected before open, as the problem is told during that call.
    QSignalSpy said(&store, &StashStore::problem);
    // Once the file is moved aside the stash counts as absent, so a caller starts with an empty
    // one and needs no special case.
    QCOMPARE(store.open().outcome, StashRead::Outcome::Absent);
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().first().toString().contains(QLatin1String("It was kept as")), qPrintable(said.first().first().toString()));
    QFile aside(path() + QStringLiteral(".bad"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), bytes);
    // The next save makes a new stash; the one kept aside stays as it was.
    session.setCount(rune("El"), 1);
    store.saveNow();
    QCOMPARE(readStashFile(path()).counts[size_t(rune("El"))], 1);
}

void TestStashStore::looksAreKeptBesideTheStash()
{
    {
        // This store ends with the block. A second one opened on the same path beside it would be
        // read only.
        StashSession session;
        StashStore store(session, files::systemWriter(), path());
        store.open();
        QCOMPARE(store.looksPath(), QFileInfo(path()).dir().filePath(QStringLiteral("stash-columns.ini")));
        store.readLooks();
        // A missing looks file gives empty looks and is no problem.
        QVERIFY(store.looks().isEmpty());
        // Looks are whole numbers by group and then by key; both levels come into being when first
        // written to.
        store.looks()[QStringLiteral("Columns")][QStringLiteral("Runeword")] = 123;
        store.looks()[QStringLiteral("Window")][QStringLiteral("Width")] = 1200;
        store.writeLooks();
    }
    QFile written(QFileInfo(path()).dir().filePath(QStringLiteral("stash-columns.ini")));
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Compared byte for byte: each group under its heading, with CRLF line ends.
    QCOMPARE(written.readAll(), QByteArray("[Columns]\r\nRuneword=123\r\n[Window]\r\nWidth=1200\r\n"));
    written.close();
    // Read again, with a value that is no number passed over.
    QVERIFY(write(written.fileName(), "[Columns]\r\nRuneword=123\r\nItemKinds=abc\r\n[Window]\r\nWidth=1200\r\n"));
    StashSession session;
    StashStore store(session, files::systemWriter(), path());
    store.open();
    store.readLooks();
    QCOMPARE(store.looks().value(QStringLiteral("Columns")).value(QStringLiteral("Runeword")), 123);
    // The entry is left out, not read as 0, so whoever asks for it can tell that no width was
    // kept.
    QVERIFY(!store.looks().value(QStringLiteral("Columns")).contains(QStringLiteral("ItemKinds")));
    QCOMPARE(store.looks().value(QStringLiteral("Window")).value(QStringLiteral("Width")), 1200);
}

void TestStashStore::aFullDiskKeepsTheLooksFile()
{
    const QString looks = QFileInfo(path()).dir().filePath(QStringLiteral("stash-columns.ini"));
    QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
    // Written around the store's writer, so there is an earlier file to lose.
    QVERIFY(write(looks, "[Columns]\r\nRuneword=99\r\n"));
    const FullDiskWriter full;
    StashSession session;
    StashStore store(session, full, path());
    QSignalSpy said(&store, &StashStore::problem);
    store.open();
    store.readLooks();
    store.looks()[QStringLiteral("Columns")][QStringLiteral("Runeword")] = 150;
    store.writeLooks();
    store.writeLooks();
    // The second write fails as the first did but adds no message. As the spy was set before open,
    // this also shows that opening and reading said nothing.
    QCOMPARE(said.size(), 1); // only looks: said once a run
    QVERIFY(said.first().first().toString().startsWith(QLatin1String("The column widths and the window's size could not be kept")));
    QFile kept(looks);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("[Columns]\r\nRuneword=99\r\n"));
}

void TestStashStore::savesReadAgainReplaceTheCounts()
{
    const QString save = m_dir->filePath(QStringLiteral("SharedStashSoftCoreV2.d2i"));
    QVERIFY(write(save, fixture("d2r-v99-SharedStashSoftCoreV2.d2i")));
    StashSession session;
    StashStore store(session, files::systemWriter(), path());
    store.open();
    // No value, rather than all zeros, means that nothing was read and the counts in use are to
    // stay.
    QVERIFY(!store.readSavesAgain(session.counts())); // nothing remembered
    RememberedImport import;
    import.again = true;
    import.files = {save};
    store.remember(import);
    QCOMPARE(store.remembered().files, import.files);
    RuneCounts typed{};
    typed[size_t(rune("Cham"))] = 7;
    const std::optional<RuneCounts> read = store.readSavesAgain(typed);
    QVERIFY(read);
    // The result is the save's own counts: the seven Cham typed in are replaced, not added to.
    QCOMPARE(*read, countsOf(fixture("d2r-v99-SharedStashSoftCoreV2.d2i")));
    // One of them gone: none are read, and it is said.
    QVERIFY(QFile::remove(save));
    QSignalSpy said(&store, &StashStore::problem);
    QVERIFY(!store.readSavesAgain(typed));
    QCOMPARE(said.size(), 1);
}

void TestStashStore::followedSavesReplaceTheCountsWhileOpen()
{
    const QByteArray first = fixture("d2r-v99-SharedStashSoftCoreV2.d2i");
    const QByteArray second = fixture("made-v105-unidentified-40.d2i");
    // If the two saves held the same runes, the wait for the second one's counts would end before
    // anything was followed.
    QVERIFY(countsOf(first) != countsOf(second));
    const QString save = m_dir->filePath(QStringLiteral("SharedStashSoftCoreV2.d2i"));
    QVERIFY(write(save, first));
    StashSession session;
    // The session starts with what the save holds, so taking the save at the start of following
    // changes no count, and the single note checked below belongs to the replaced file.
    session.setCounts(countsOf(first));
    StashStore store(session, files::systemWriter(), path());
    store.setFollowTiming(quick());
    store.open();
    QSignalSpy notes(&store, &StashStore::savesFollowed);
    QSignalSpy said(&store, &StashStore::problem);
    // Not followed before the user chose to have the saves read again.
    store.followSaves(true);
    QVERIFY(!store.followingSaves());
    store.remember(RememberedImport{true, {save}});
    // Following was asked for earlier and starts as soon as there is something remembered, so the
    // two calls may come in either order.
    QVERIFY(store.followingSaves());
    QVERIFY(replaceByRename(save, second));
    QTRY_COMPARE(session.counts(), countsOf(second));
    QCOMPARE(notes.size(), 1);
    QVERIFY2(notes.first().first().toString().startsWith(QLatin1String("Counts read from SharedStashSoftCoreV2.d2i at ")),
             qPrintable(notes.first().first().toString()));
    QTRY_VERIFY(!store.savePending()); // and saved
    // The test never asks for a save: the store schedules one itself after taking new counts.
    QCOMPARE(readStashFile(path()).counts, countsOf(second));
    QVERIFY(said.isEmpty());
    // The window closed: a change is no longer followed.
    store.followSaves(false);
    QVERIFY(!store.followingSaves());
    QVERIFY(replaceByRename(save, first));
    // A fixed wait, as there is no event to wait for when nothing should happen.
    QTest::qWait(300);
    QCOMPARE(session.counts(), countsOf(second));
    // Shown again: what changed meanwhile is taken at once, as at an opening.
    store.followSaves(true);
    // Compared without waiting: followSaves reads the saves before it returns.
    QCOMPARE(session.counts(), countsOf(first));
}

void TestStashStore::aFollowedSaveGoneIsSaidOnceAndTheCountsStay()
{
    const QString save = m_dir->filePath(QStringLiteral("SharedStashSoftCoreV2.d2i"));
    QVERIFY(write(save, fixture("d2r-v99-SharedStashSoftCoreV2.d2i")));
    StashSession session;
    StashStore store(session, files::systemWriter(), path());
    store.setFollowTiming(quick());
    store.open();
    store.remember(RememberedImport{true, {save}});
    // Trouble while following has its own signal, apart from problem, which the other tests listen
    // to.
    QSignalSpy said(&store, &StashStore::followProblem);
    store.followSaves(true);
    const RuneCounts counts = session.counts();
    QCOMPARE(counts, countsOf(fixture("d2r-v99-SharedStashSoftCoreV2.d2i"))); // taken as at an opening
    QVERIFY(QFile::remove(save));
    QTRY_COMPARE(said.size(), 1);
    QVERIFY2(said.first().first().toString().contains(QLatin1String("The counts stay as they are.")),
             qPrintable(said.first().first().toString()));
    // Several more polls find the save still gone and must not say it again.
    QTest::qWait(300);
    QCOMPARE(said.size(), 1);
    QCOMPARE(session.counts(), counts);
}

QTEST_GUILESS_MAIN(TestStashStore)
#include "tst_stash_store.moc"
