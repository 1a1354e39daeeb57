// Following save files while a game writes them: read once steady, never half-written, at
// most one reading per read gap, a file gone or staying unreadable said once.

#include "libs/saves/save_watcher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

using saves::SaveRunes;
using saves::SaveWatcher;
using saves::SaveWatchTiming;

namespace {

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(TAMBERLOW_TEST_DATA "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing test data %s", name);
    return f.readAll();
}

// Two shared stashes of other counts: the file is changed from one to the other.
const QByteArray &stashA()
{
    static const QByteArray bytes = fixture("d2r-v99-SharedStashSoftCoreV2.d2i");
    return bytes;
}
const QByteArray &stashB()
{
    static const QByteArray bytes = fixture("made-v105-unidentified-40.d2i");
    return bytes;
}

saves::SaveRuneCounts looseOf(const QByteArray &bytes)
{
    return saves::readSaveRunes(bytes).loose;
}

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// As programs replace a file: written beside it, then renamed over it.
bool replaceByRename(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

SaveWatchTiming quickTiming()
{
    SaveWatchTiming t;
    t.settleMs = 100;
    t.settleTries = 3;
    t.readGapMs = 300;
    t.retryMs = 100;
    t.readTries = 3;
    t.pollMs = 100;
    return t;
}

// What a watcher reported, and every reading it made (with its time since the start).
struct Record {
    struct Read {
        QString file;
        QString fileName;
        std::vector<SaveRunes> results;
        QDateTime time;
    };
    QList<Read> reads;
    QList<std::pair<QString, QString>> problems;
    QList<qint64> readingsAt;
    QElapsedTimer clock;

    std::unique_ptr<SaveWatcher> watcher(const SaveWatchTiming &timing, SaveWatcher::Clock wallClock = {})
    {
        clock.start();
        auto w = std::make_unique<SaveWatcher>(timing, std::move(wallClock), [this](const QString &path) {
            readingsAt << clock.elapsed();
            return saves::readSaveFile(path);
        });
        QObject::connect(w.get(), &SaveWatcher::savesRead, w.get(),
                         [this](const std::vector<SaveRunes> &results, const QString &file, const QDateTime &time) {
                             reads.append({file, QFileInfo(file).fileName(), results, time});
                         });
        QObject::connect(w.get(), &SaveWatcher::saveProblem, w.get(), [this](const QString &file, const QString &why) {
            problems.append({file, why});
        });
        return w;
    }
};

// Writes a save in pieces on a timer, one piece a tick, the next save when one is whole; the
// saves taken in turn from `saves`. Ten saves a second at four pieces and 25 ms a tick.
class PieceWriter : public QObject {
public:
    PieceWriter(QString path, QList<QByteArray> saves, int pieces, int tickMs)
        : m_path(std::move(path)), m_saves(std::move(saves)), m_pieces(pieces)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(tickMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    }
    void start() { m_timer.start(); }
    // Stops once the save it is writing is whole.
    void stopWhole() { m_stopping = true; }
    bool stopped() const { return !m_timer.isActive(); }
    int savesWritten() const { return m_written; }
    QByteArray last() const { return m_saves[(m_written + m_saves.size() - 1) % m_saves.size()]; }

private:
    void tick()
    {
        const QByteArray &save = m_saves[m_written % m_saves.size()];
        const qsizetype size = (save.size() + m_pieces - 1) / m_pieces;
        QFile f(m_path);
        const bool first = m_piece == 0;
        if (!f.open(first ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly | QIODevice::Append))
            qFatal("cannot write %s", qPrintable(m_path));
        f.write(save.mid(m_piece * size, size));
        f.close();
        if (++m_piece == m_pieces) {
            m_piece = 0;
            ++m_written;
            if (m_stopping)
                m_timer.stop();
        }
    }

    QString m_path;
    QList<QByteArray> m_saves;
    int m_pieces;
    int m_piece = 0;
    int m_written = 0;
    bool m_stopping = false;
    QTimer m_timer;
};

} // namespace

Q_DECLARE_METATYPE(std::function<bool(const QString &, const QByteArray &)>)

class TestSaveWatcher : public QObject {
    Q_OBJECT
private slots:
    void readsAChangeOnceSteady_data();
    void readsAChangeOnceSteady();
    void neverHalfWrittenAndAtMostOneReadingAGap();
    void renamedOverAgainAndAgain();
    void aFileGoneIsSaidOnce();
    void aDamagedFileBecomingGood();
    void twoFilesAndTheTimeOfTheReading();
    void pollsOnlyWhereThereIsNoWatcher();
};

void TestSaveWatcher::readsAChangeOnceSteady_data()
{
    using Write = std::function<bool(const QString &, const QByteArray &)>;
    QTest::addColumn<Write>("write");
    QTest::newRow("written in place") << Write(writeWhole);
    QTest::newRow("renamed over") << Write(replaceByRename);
}

void TestSaveWatcher::readsAChangeOnceSteady()
{
    using Write = std::function<bool(const QString &, const QByteArray &)>;
    QFETCH(Write, write);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("SharedStashSoftCoreV2.d2i"));
    QVERIFY(writeWhole(path, stashA()));
    Record r;
    auto w = r.watcher(quickTiming());
    w->setFiles({path});
    QCOMPARE(r.readingsAt.size(), 1); // the starting point, said to no one
    QVERIFY(!w->isPolled(path));
    QTest::qWait(150);
    QVERIFY(r.reads.isEmpty());

    QVERIFY(write(path, stashB()));
    QTRY_COMPARE(r.reads.size(), 1);
    QCOMPARE(r.reads[0].file, QDir::cleanPath(path));
    QCOMPARE(r.reads[0].results.size(), size_t(1));
    QCOMPARE(r.reads[0].results[0].loose, looseOf(stashB()));
    QTest::qWait(400); // one change, one reading
    QCOMPARE(r.reads.size(), 1);
    QCOMPARE(r.readingsAt.size(), 2);
    QVERIFY(r.problems.isEmpty());
}

// A writer writing the save in four pieces, ten whole saves a second, for two seconds: every
// reading reported is one whole save or the other, the readings are at least a read gap
// apart, and the last save written is read once the writer stops.
void TestSaveWatcher::neverHalfWrittenAndAtMostOneReadingAGap()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("SharedStashSoftCoreV2.d2i"));
    QVERIFY(writeWhole(path, stashA()));
    SaveWatchTiming timing = quickTiming();
    timing.readGapMs = 500;
    Record r;
    auto w = r.watcher(timing);
    w->setFiles({path});
    PieceWriter writer(path, {stashB(), stashA()}, 4, 25);
    writer.start();
    QTest::qWait(2000);
    writer.stopWhole();
    QTRY_VERIFY(writer.stopped());
    QVERIFY2(writer.savesWritten() >= 8, qPrintable(QString::number(writer.savesWritten())));
    qInfo("%d saves written, %d read, %d readings reported", writer.savesWritten(), int(r.readingsAt.size() - 1),
          int(r.reads.size()));
    const saves::SaveRuneCounts last = looseOf(writer.last());
    QTRY_VERIFY_WITH_TIMEOUT(!r.reads.isEmpty() && r.reads.last().results[0].loose == last, 10000);

    for (const Record::Read &read : std::as_const(r.reads)) {
        const saves::SaveRuneCounts &loose = read.results[0].loose;
        QVERIFY(loose == looseOf(stashA()) || loose == looseOf(stashB()));
    }
    for (qsizetype i = 2; i < r.readingsAt.size(); ++i) // the first is the starting point
        QVERIFY2(r.readingsAt[i] - r.readingsAt[i - 1] >= timing.readGapMs,
                 qPrintable(QStringLiteral("readings at %1 and %2 ms").arg(r.readingsAt[i - 1]).arg(r.readingsAt[i])));
    // A half-written save fails its checks and is read again after the next change: never said.
    QVERIFY(r.problems.isEmpty());
}

// Each replacement renames another file over the followed one: the watch of the old one ends,
// and the next replacement is seen all the same.
void TestSaveWatcher::renamedOverAgainAndAgain()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Ann.d2i"));
    QVERIFY(writeWhole(path, stashA()));
    Record r;
    auto w = r.watcher(quickTiming());
    w->setFiles({path});
    const QList<QByteArray> turns = {stashB(), stashA(), stashB()};
    for (qsizetype i = 0; i < turns.size(); ++i) {
        QVERIFY(replaceByRename(path, turns[i]));
        QTRY_COMPARE(r.reads.size(), int(i + 1));
        QCOMPARE(r.reads.last().results[0].loose, looseOf(turns[i]));
    }
    QVERIFY(r.problems.isEmpty());
}

// A file removed is said once, however long it stays away; back and read, it is said again
// when it goes again.
void TestSaveWatcher::aFileGoneIsSaidOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Ann.d2i"));
    QVERIFY(writeWhole(path, stashA()));
    Record r;
    auto w = r.watcher(quickTiming());
    w->setFiles({path});
    QVERIFY(QFile::remove(path));
    QTRY_COMPARE(r.problems.size(), 1);
    QCOMPARE(r.problems[0], std::make_pair(QDir::cleanPath(path), QStringLiteral("the file was not found")));
    // The game goes on writing its other files there.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(writeWhole(dir.filePath(QStringLiteral("Ann.ma0")), QByteArray(i + 1, 'x')));
        QTest::qWait(200);
    }
    QCOMPARE(r.problems.size(), 1);
    QVERIFY(r.reads.isEmpty());
    QVERIFY(!w->lastReadings()[0]);

    QVERIFY(writeWhole(path, stashB()));
    QTRY_COMPARE(r.reads.size(), 1);
    QCOMPARE(r.reads[0].results[0].loose, looseOf(stashB()));
    QVERIFY(QFile::remove(path));
    QTRY_COMPARE(r.problems.size(), 2);
}

// A save that stays damaged is tried a few times, then said once, and the counts stay (no
// reading is reported); written whole again, it is read.
void TestSaveWatcher::aDamagedFileBecomingGood()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Ann.d2i"));
    QVERIFY(writeWhole(path, stashA()));
    Record r;
    auto w = r.watcher(quickTiming());
    w->setFiles({path});
    QVERIFY(writeWhole(path, stashB().left(stashB().size() - 10)));
    QTRY_COMPARE(r.problems.size(), 1);
    QCOMPARE(r.problems[0].second, saves::readSaveRunes(stashB().left(stashB().size() - 10)).reason);
    QCOMPARE(r.readingsAt.size(), 1 + quickTiming().readTries);
    QTest::qWait(500);
    QCOMPARE(r.problems.size(), 1);
    QCOMPARE(r.readingsAt.size(), 1 + quickTiming().readTries); // no reading without a change
    // Damaged again, otherwise: read again, not said again.
    QVERIFY(writeWhole(path, stashB().left(stashB().size() - 20)));
    QTRY_COMPARE(r.readingsAt.size(), 1 + 2 * quickTiming().readTries);
    QTest::qWait(300);
    QCOMPARE(r.problems.size(), 1);
    QVERIFY(r.reads.isEmpty());

    QVERIFY(writeWhole(path, stashB()));
    QTRY_COMPARE(r.reads.size(), 1);
    QCOMPARE(r.reads[0].results[0].loose, looseOf(stashB()));
    QCOMPARE(r.problems.size(), 1);
}

// The readings of every file go together, in the order given; while one is gone, a change of
// the other is not reported (the counts would be the saves' without it). The time is the
// clock's.
void TestSaveWatcher::twoFilesAndTheTimeOfTheReading()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("Ann.d2s"));
    const QString second = dir.filePath(QStringLiteral("SharedStashSoftCoreV2.d2i"));
    QVERIFY(writeWhole(first, fixture("d2r-v99-Barbarian.d2s")) && writeWhole(second, stashA()));
    const QDateTime at(QDate(2025, 3, 1), QTime(21, 14));
    Record r;
    auto w = r.watcher(quickTiming(), [at] { return at; });
    w->setFiles({first, second, first}); // each once
    QCOMPARE(w->files(), QStringList({QDir::cleanPath(first), QDir::cleanPath(second)}));

    QVERIFY(writeWhole(second, stashB()));
    QTRY_COMPARE(r.reads.size(), 1);
    QCOMPARE(r.reads[0].fileName, QStringLiteral("SharedStashSoftCoreV2.d2i"));
    QCOMPARE(r.reads[0].time, at);
    QCOMPARE(r.reads[0].results.size(), size_t(2));
    QCOMPARE(r.reads[0].results[0].loose, looseOf(fixture("d2r-v99-Barbarian.d2s")));
    QCOMPARE(r.reads[0].results[1].loose, looseOf(stashB()));

    QVERIFY(QFile::remove(first));
    QTRY_COMPARE(r.problems.size(), 1);
    QVERIFY(writeWhole(second, stashA()));
    QTRY_COMPARE(r.readingsAt.size(), 2 + 2);
    QTest::qWait(200);
    QCOMPARE(r.reads.size(), 1);
}

void TestSaveWatcher::pollsOnlyWhereThereIsNoWatcher()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Ann.d2i"));
    QVERIFY(writeWhole(path, stashA()));
    SaveWatchTiming timing = quickTiming();
    timing.systemWatcher = false; // as where the system gives none
    Record r;
    auto w = r.watcher(timing);
    w->setFiles({path});
    QVERIFY(w->isPolled(path));
    QVERIFY(replaceByRename(path, stashB()));
    QTRY_COMPARE(r.reads.size(), 1);
    QCOMPARE(r.reads[0].results[0].loose, looseOf(stashB()));

    // A folder that is not there yet gives the system nothing to watch: polled until it is.
    const QString later = dir.filePath(QStringLiteral("later/Ann.d2i"));
    Record s;
    auto v = s.watcher(quickTiming());
    v->setFiles({later});
    QVERIFY(v->isPolled(later));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("later")));
    QVERIFY(writeWhole(later, stashB()));
    QTRY_COMPARE(s.reads.size(), 1);
    QVERIFY(!v->isPolled(later));
}

QTEST_GUILESS_MAIN(TestSaveWatcher)
#include "tst_save_watcher.moc"
