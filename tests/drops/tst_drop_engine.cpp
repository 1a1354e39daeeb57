// The drop engine: the three figures published for the shipped 3.2 tables, small tables whose
// chances are worked out by hand (positive and negative picks, NoDrop at /players 1, 3 and 8
// with party sizes, the six-item cap, a TC upgrade across a group, monster levels), both
// layouts, and every kind of damaged table, refused with one message naming file and line.

#include "libs/drops/drop_engine.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace drops;

namespace {

// `sub` is a folder name below data/drops in the source tree, so these tests read the shipped
// tables in place and do not depend on the current directory.
QString shipped(const char *sub)
{
    return QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/drops/") + QLatin1String(sub);
}

// Counts the matches instead of stopping at the first as findSource does, so that a source listed
// twice can be seen.
int countSources(const QList<DropSource> &sources, const QString &id, SourceKind kind, Difficulty d,
                 const QString &area)
{
    return int(std::count_if(sources.begin(), sources.end(), [&](const DropSource &s) {
        return s.id == id && s.kind == kind && s.difficulty == d && s.areaId == area;
    }));
}

// Gives the index of the first match, which is also the number the engine takes for a source. With
// no area given, the first area in list order wins, so a test that cares about the place must name
// it.
int findSource(const QList<DropSource> &sources, const QString &id, SourceKind kind, Difficulty d,
               const QString &area = {})
{
    for (int i = 0; i < sources.size(); ++i)
        if (sources[i].id == id && sources[i].kind == kind && sources[i].difficulty == d
            && (area.isEmpty() || sources[i].areaId == area))
            return i;
    // Some tests expect this answer, to show that a monster is not a source in an area.
    return -1;
}

// A small set of tables, written as the game writes them (tab-separated, first line the
// headings), in either layout. Each test changes the rows it is about.
struct Tables {
    // Changes the headings write() gives to monstats.txt and levels.txt, and nothing else; the
    // rows are the same in both layouts.
    bool classic = false;
    // Treasure classes: name, group, level, picks, nodrop, then item/prob pairs.
    QList<QStringList> tcs;
    // Monsters: id, name key, level N/NM/H, minion1, then regular, champion, unique, quest TC
    // (one set used at every difficulty).
    QList<QStringList> monsters;
    QList<QStringList> superuniques; // id, name key, class, maxgrp, tc N, NM, H
    QList<QStringList> levels;       // name, level-name key, mlvl N, NM, H, mon1, nmon1, umon1
    QList<QStringList> placements;   // kind, monster, level
    // Goes after the last row exactly as it stands, with no tab or line end supplied.
    QByteArray extra;                // bytes added to treasureclassex.txt

    void write(const QString &folder) const;
};

// A failed QVERIFY returns from this function alone: the failure is recorded, but the caller runs
// on. The file is closed when `f` goes out of scope, so the bytes are on disk once this returns.
void writeFile(const QString &path, const QList<QStringList> &rows, const QByteArray &extra = {})
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (const QStringList &row : rows)
        f.write(row.join(u'\t').toUtf8() + "\r\n");
    f.write(extra);
}

void Tables::write(const QString &folder) const
{
    // Nine fixed columns, then ten pairs of item and weight, 29 in all. Unique, Set, Rare and
    // Magic stand between Picks and NoDrop and are left blank in the rows.
    QStringList tcHead = {"Treasure Class", "group", "level", "Picks", "Unique", "Set", "Rare", "Magic", "NoDrop"};
    for (int i = 1; i <= 10; ++i)
        tcHead << QStringLiteral("Item%1").arg(i) << QStringLiteral("Prob%1").arg(i);
    QList<QStringList> tcRows = {tcHead};
    for (const QStringList &t : tcs) {
        // {"A", "", "", "1", "0", "r01", "1"} becomes A, two blanks, 1, four blanks, 0, r01, 1.
        // The row ends after its last pair, so most rows are shorter than the heading and the
        // loader has to accept that.
        QStringList row = {t[0], t[1], t[2], t[3], "", "", "", "", t[4]};
        row << t.mid(5);
        tcRows << row;
    }
    writeFile(folder + "/treasureclassex.txt", tcRows, extra);

    QStringList monHead = {"Id", "NameStr", "Level", "Level(N)", "Level(H)", "minion1", "minion2"};
    // The order of the suffixes must match the rows, which repeat their four treasure classes once
    // per difficulty: Normal without a suffix, then (N), then (H).
    for (const char *suffix : {"", "(N)", "(H)"}) {
        const QStringList names = classic ? QStringList{"TreasureClass1", "TreasureClass2", "TreasureClass3", "TreasureClass4"}
                                          : QStringList{"TreasureClass", "TreasureClassChamp", "TreasureClassUnique",
                                                        "TreasureClassQuest"};
        for (const QString &n : names)
            monHead << n + QLatin1String(suffix);
    }
    QList<QStringList> monRows = {monHead};
    for (const QStringList &m : monsters) {
        // The first six cells are the id, the name key, three levels and minion1. The blank after
        // them is minion2, and without it every treasure class would slide one column to the left.
        QStringList row = m.mid(0, 6);
        row << "";
        for (int d = 0; d < 3; ++d)
            row << m.mid(6, 4);
        monRows << row;
    }
    writeFile(folder + "/monstats.txt", monRows);

    QList<QStringList> suRows = {{"Superunique", "Name", "Class", "MaxGrp", "TC", "TC(N)", "TC(H)"}};
    suRows << superuniques;
    writeFile(folder + "/superuniques.txt", suRows);

    QStringList levelHead = {"Name", "LevelName"};
    levelHead << (classic ? QStringList{"MonLvl1Ex", "MonLvl2Ex", "MonLvl3Ex"}
                          : QStringList{"MonLvlEx", "MonLvlEx(N)", "MonLvlEx(H)"});
    // Three lists of ten monster columns: "mon" for Normal, "nmon" for Nightmare and "umon" for
    // Hell, as the Hell-only and Den areas in sourcesAndLevels bear out.
    for (const char *list : {"mon", "nmon", "umon"})
        for (int i = 1; i <= 10; ++i)
            levelHead << QStringLiteral("%1%2").arg(QLatin1String(list)).arg(i);
    QList<QStringList> levelRows = {levelHead};
    for (const QStringList &l : levels) {
        QStringList row = l.mid(0, 5);
        for (int list = 0; list < 3; ++list) {
            // Fills the first column of each list and pads the other nine, so the next list begins
            // at its own heading. value() gives an empty cell where the row is too short to have
            // one.
            row << l.value(5 + list);
            for (int i = 1; i < 10; ++i)
                row << "";
        }
        levelRows << row;
    }
    writeFile(folder + "/levels.txt", levelRows);
    QList<QStringList> placementRows = {{"Kind", "Monster", "Level"}};
    placementRows << placements;
    writeFile(folder + "/placements.tsv", placementRows);
    // The names the tests can look up. A key that is not here, such as "Rotter Name" in
    // sourcesAndLevels, is expected to come back as the name itself.
    writeFile(folder + "/names-monsters.tsv", {{"Key", "enUS"}, {"Zom", "Zombie"}, {"Big", "Big Boss"}});
    writeFile(folder + "/names-levels.tsv", {{"Key", "enUS"}, {"Field", "The Field"}});
}

// One monster "zombie" in "Act 1 - Field" (area levels 1 / 25 / 28) dropping from `tc` as a regular.
Tables oneMonster(const QString &tc)
{
    Tables t;
    // The monster's own levels are 5, 40 and 70. The tests below expect 5 in Normal, but the
    // area's 25 and 28 in Nightmare and Hell. The last cell, the quest treasure class, is empty,
    // so there is no quest kill.
    t.monsters = {{"zombie", "Zom", "5", "40", "70", "", tc, tc, tc, ""}};
    t.levels = {{"Act 1 - Field", "Field", "1", "25", "28", "zombie", "zombie", "zombie"}};
    return t;
}

// Keeps the temporary folder for as long as the tables read from it. It is handed around by
// pointer because a QTemporaryDir cannot be copied.
struct Loaded {
    QTemporaryDir dir;
    DropTablesLoad load;
};

std::unique_ptr<Loaded> loadTables(const Tables &t)
{
    auto out = std::make_unique<Loaded>();
    t.write(out->dir.path());
    // The second argument is the folder to take names from when the first has none. It is empty
    // here, as write() supplies both names files.
    out->load = loadDropTables(out->dir.path(), {});
    return out;
}

// The chance of `code` for the regular zombie at a difficulty.
double regularChance(const Tables &t, const QString &code, int players = 1, int party = 1,
                     Difficulty d = Difficulty::Normal)
{
    const auto loaded = loadTables(t);
    // The loader's message goes to the log and -1 comes back. No chance is negative, so a table
    // that fails to load cannot pass for a result of zero.
    if (!loaded->load.tables)
        qWarning() << loaded->load.error;
    if (!loaded->load.tables)
        return -1;
    const DropEngine engine(loaded->load.tables);
    // No area is named, which is enough because oneMonster() has a single one.
    return engine.chance(findSource(engine.sources(), "zombie", SourceKind::Regular, d), code, players, party);
}

// The tolerance is 1e-12, relative above 1 and absolute below it; chances never exceed 1, so for
// them it is absolute. It allows for the last bits that differ when the hand-written expression
// multiplies in another order than the engine.
bool near(double got, double expected)
{
    return std::abs(got - expected) <= 1e-12 * std::max(1.0, std::abs(expected));
}

} // namespace

// No state is shared: the tests either write small tables into a temporary folder of their own or
// read the shipped ones. A function with a partner ending in _data runs once for each of that
// partner's rows.
class TestDropEngine : public QObject {
    Q_OBJECT
private slots:
    void shippedFigures_data();
    void shippedFigures();
    void bothShippedGamesLoad_data();
    void bothShippedGamesLoad();
    void handWorkedChances_data();
    void handWorkedChances();
    void noDropByPlayersAndParty_data();
    void noDropByPlayersAndParty();
    void upgradeAcrossAGroup_data();
    void upgradeAcrossAGroup();
    void sourcesAndLevels();
    void classicLayoutGivesTheSameFigures();
    void damagedTablesAreRefused_data();
    void damagedTablesAreRefused();
    void oversizedTablesAreRefused_data();
    void oversizedTablesAreRefused();
    void duriel();
};

void TestDropEngine::shippedFigures_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("party");
    // Kept as text because its number of decimals is the precision asked for; a double would lose
    // that.
    QTest::addColumn<QString>("figure"); // as published, to its last digit
    QTest::newRow("The Countess, Tower Cellar Level 5, Ist")
        << "The Countess" << int(SourceKind::Superunique) << "Act 1 - Crypt 3 E" << "r24" << 1 << 1 << "0.0042397";
    QTest::newRow("Baal, not his quest kill, Ber")
        << "baalcrab" << int(SourceKind::Boss) << "Act 5 - World Stone" << "r30" << 1 << 1 << "0.000016025";
    QTest::newRow("Hell Cow, The Secret Cow Level, Zod")
        << "hellbovine" << int(SourceKind::Regular) << "Act 1 - Moo Moo Farm" << "r33" << 1 << 1 << "0.0000003905";
    // e = 1, yet floor(67 r / (1 - r)) of NoDrop 15 gives 14 in double arithmetic: unlike
    // /players 1, NoDrop is not left as written.
    QTest::newRow("Baal, /players 2 alone, El")
        << "baalcrab" << int(SourceKind::Boss) << "Act 5 - World Stone" << "r01" << 2 << 1 << "0.000551659";
}

// Hell: the figure is the chance rounded to the figure's own digits.
void TestDropEngine::shippedFigures()
{
    QFETCH(QString, id);
    QFETCH(int, kind);
    QFETCH(QString, area);
    QFETCH(QString, code);
    QFETCH(int, players);
    QFETCH(int, party);
    QFETCH(QString, figure);
    const DropTablesLoad load = loadDropTables(shipped("resurrected-3.2"), {});
    QVERIFY2(load.tables, qPrintable(load.error));
    const DropEngine engine(load.tables);
    const int s = findSource(engine.sources(), id, SourceKind(kind), Difficulty::Hell, area);
    // The index is used in the calls below, so a source that was not found must stop the test
    // here.
    QVERIFY(s >= 0);
    const double got = engine.chance(s, code, players, party);
    // For "0.0042397" there are 9 characters with the point at index 1, so 9 - 1 - 1 = 7 decimals.
    // The unit is then 0.0000001 and the chance may be off by half of it.
    const int decimals = int(figure.size() - figure.indexOf(u'.') - 1);
    const double unit = std::pow(10.0, -decimals);
    QVERIFY2(std::abs(got - figure.toDouble()) <= unit / 2, qPrintable(QString::number(got, 'g', 17)));
    // The array starts at the first rune, so "r24" is read at index 23. The chance asked for one
    // code and the one from the whole list must agree.
    QCOMPARE(engine.runeChances(s, players, party)[size_t(code.mid(1).toInt() - 1)], got);
}

void TestDropEngine::bothShippedGamesLoad_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("layout");
    QTest::newRow("3.2") << shipped("resurrected-3.2") << int(TableLayout::Resurrected);
    QTest::newRow("1.14d") << shipped("classic-1.14d") << int(TableLayout::Classic);
}

// The classic folder has no names of its own: it takes the fallback's (its levels.txt writes one
// key with a trailing blank). No source is listed twice, though placements.tsv's extra spawn
// stands in one area that already lists it.
void TestDropEngine::bothShippedGamesLoad()
{
    QFETCH(QString, folder);
    QFETCH(int, layout);
    // The 3.2 folder is given as the fallback in both rows, so in the first row it is its own.
    const DropTablesLoad load = loadDropTables(folder, shipped("resurrected-3.2"));
    QVERIFY2(load.tables, qPrintable(load.error));
    QCOMPARE(int(load.tables->layout()), layout);
    const DropEngine engine(load.tables);
    const int countess = findSource(engine.sources(), "The Countess", SourceKind::Superunique, Difficulty::Hell);
    QVERIFY(countess >= 0);
    QCOMPARE(engine.sources()[countess].areaName, QStringLiteral("Tower Cellar Level 5"));
    // A lower bound that both games must pass, not a figure: the 3.2 tables give about 0.0042
    // here.
    QVERIFY(engine.chance(countess, u"r24", 1, 1) > 0.003);
    QCOMPARE(findSource(engine.sources(), "hellbovine", SourceKind::Regular, Difficulty::Hell, "Act 5 - Pandemonium 1"), -1);
    for (const DropSource &s : engine.sources())
        if (s.areaId == QLatin1String("Act 2 - Basement 1"))
            QCOMPARE(s.areaName, QStringLiteral("Palace Cellar Level 1"));
    QSet<QString> seen;
    for (const DropSource &s : engine.sources()) {
        // Id, kind, difficulty and area together make a source. The same monster may appear many
        // times as long as one of the four differs.
        const QString key = QStringLiteral("%1 / %2 / %3 / %4").arg(s.id).arg(int(s.kind)).arg(int(s.difficulty)).arg(s.areaId);
        QVERIFY2(!seen.contains(key), qPrintable(key));
        seen.insert(key);
    }
    QVERIFY(findSource(engine.sources(), "minion6", SourceKind::Regular, Difficulty::Normal, "Act 5 - Temple Boss") >= 0);
}

// Cells are name, group, level, picks, NoDrop, then pairs of item and weight. Group and level stay
// blank, so no upgrade gets in the way and the class named in `top` is the one used.
void TestDropEngine::handWorkedChances_data()
{
    QTest::addColumn<QList<QStringList>>("tcs");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("expected");
    // One pick without NoDrop and with weights 1 and 3: r01 comes 1 time in 4 and r02 3 times in
    // 4. Several rows below build on these two numbers.
    const QStringList a = {"A", "", "", "1", "0", "r01", "1", "r02", "3"};
    QTest::newRow("one pick by weight") << QList<QStringList>{a} << "A" << "r01" << 0.25;
    // The pick is made among 4 + 1 + 3 = 8 parts, and r02 has 3 of them.
    QTest::newRow("NoDrop counts as a weight")
        << QList<QStringList>{{"A", "", "", "1", "4", "r01", "1", "r02", "3"}} << "A" << "r02" << 3.0 / 8;
    // Each pick misses r01 with 0.75, so both miss with 0.5625 and at least one hits with 0.4375.
    QTest::newRow("two picks: at least one")
        << QList<QStringList>{{"A", "", "", "2", "0", "r01", "1", "r02", "3"}} << "A" << "r01" << 1 - 0.75 * 0.75;
    // What follows the comma does not belong to the code: r01 still has one weight in two.
    QTest::newRow("an entry with a comma") << QList<QStringList>{{"A", "", "", "1", "0", "\"r01,mul=1280\"", "1", "r02", "1"}}
                                          << "A" << "r01" << 0.5;
    // B reaches A with 1 in 2, as NoDrop 1 stands against weight 1, and A gives r01 with 1 in 4.
    // The 3 picks of B times the 2 of A make 6 tries at 0.125, about 0.551 in all.
    QTest::newRow("picks multiply down the tree")
        << QList<QStringList>{{"A", "", "", "2", "0", "r01", "1", "r02", "3"}, {"B", "", "", "3", "1", "A", "1"}}
        << "B" << "r01" << 1 - std::pow(1 - 0.5 * 0.25, 6);
    // 3 times 3 would be 9 tries, but the exponent stays 6, the same figure as in the row above.
    QTest::newRow("six items at most")
        << QList<QStringList>{{"A", "", "", "3", "0", "r01", "1", "r02", "3"}, {"B", "", "", "3", "1", "A", "1"}}
        << "B" << "r01" << 1 - std::pow(1 - 0.5 * 0.25, 6);
    // NoDrop 1 against weight 3 lets the pick through 3 times in 4, and A then gives r02 3 times
    // in 4: 0.5625.
    QTest::newRow("a chain of single picks")
        << QList<QStringList>{a, {"B", "", "", "1", "1", "A", "3"}} << "B" << "r02" << 0.75 * 0.75;
    // An unknown code has a chance of zero; it is not an error.
    QTest::newRow("an item not in the tree") << QList<QStringList>{a} << "A" << "r03" << 0.0;
    QTest::newRow("an item code that is not a rune")
        << QList<QStringList>{{"A", "", "", "1", "1", "hp1", "1"}} << "A" << "hp1" << 0.5;
    // With negative picks the number after an item is how many times it is taken, not a weight, so
    // r03 comes every time. The -2 is enough for both entries.
    QTest::newRow("negative: each entry for sure")
        << QList<QStringList>{a, {"N", "", "", "-2", "0", "r03", "1", "A", "1"}} << "N" << "r03" << 1.0;
    QTest::newRow("negative: a TC taken once") << QList<QStringList>{a, {"N", "", "", "-2", "0", "r03", "1", "A", "1"}}
                                              << "N" << "r02" << 0.75;
    // A is taken twice and misses r02 with 0.25 each time, so the chance is 1 - 0.0625 = 0.9375.
    QTest::newRow("negative: a TC taken twice") << QList<QStringList>{a, {"N", "", "", "-2", "0", "A", "2"}}
                                               << "N" << "r02" << 1 - 0.25 * 0.25;
    // A misses r02 with 0.25, and C with 0.5 because its NoDrop equals its weight. Both miss with
    // 0.125, which leaves 0.875.
    QTest::newRow("negative: two entries reaching one code")
        << QList<QStringList>{a, {"C", "", "", "1", "1", "r02", "1"}, {"N", "", "", "-2", "0", "A", "1", "C", "1"}}
        << "N" << "r02" << 1 - 0.25 * 0.5;
    // Entries are taken in the order written. The single pick is spent on r01, so nothing is left
    // for r02.
    QTest::newRow("negative: the picks run out") << QList<QStringList>{{"N", "", "", "-1", "0", "r01", "1", "r02", "1"}}
                                                << "N" << "r02" << 0.0;
    // Each pick of P reaches N with 0.5, and N takes A once, which gives r02 with 0.75. A pick
    // therefore misses with 0.625, and two of them leave 1 - 0.390625 = 0.609375.
    QTest::newRow("negative inside positive")
        << QList<QStringList>{a, {"N", "", "", "-1", "0", "A", "1"}, {"P", "", "", "2", "1", "N", "1"}}
        << "P" << "r02" << 1 - std::pow(1 - 0.5 * 0.75, 2);
    QTest::newRow("no picks") << QList<QStringList>{{"A", "", "", "0", "0", "r01", "1"}} << "A" << "r01" << 0.0;
}

void TestDropEngine::handWorkedChances()
{
    QFETCH(QList<QStringList>, tcs);
    QFETCH(QString, top);
    QFETCH(QString, code);
    QFETCH(double, expected);
    Tables t = oneMonster(top);
    t.tcs = tcs;
    const double got = regularChance(t, code);
    QVERIFY2(near(got, expected), qPrintable(QStringLiteral("%1, not %2").arg(got, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}

void TestDropEngine::noDropByPlayersAndParty_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("party");
    QTest::addColumn<int>("noDrop");
    QTest::addColumn<double>("expected");
    // NoDrop against weights 60 + 40: e = floor(1 + (n-1)/2 + (m-1)/2), r = (NoDrop/(NoDrop + 100))^e,
    // new NoDrop = floor(100 r / (1 - r)), chance of r01 = 60 / (100 + new NoDrop).
    QTest::newRow("/players 1") << 1 << 1 << 100 << 60.0 / 200;
    // e = floor(1.5) = 1 and r = 0.5, so the new NoDrop is 100 × 0.5 / 0.5 = 100, as written.
    QTest::newRow("/players 2: e = 1") << 2 << 1 << 100 << 60.0 / 200;
    // r = 0.5 squared = 0.25, and 100 × 0.25 / 0.75 = 33.3 rounds down to 33.
    QTest::newRow("/players 3, alone: e = 2, NoDrop 33") << 3 << 1 << 100 << 60.0 / 133;
    QTest::newRow("/players 3, party 3: e = 3, NoDrop 14") << 3 << 3 << 100 << 60.0 / 114;
    // e = floor(1 + 3.5) = 4 and r = 1/16, so 100 / 15 = 6.67 rounds down to 6.
    QTest::newRow("/players 8, alone: e = 4, NoDrop 6") << 8 << 1 << 100 << 60.0 / 106;
    // The party adds 1.5 here, so e = floor(1 + 3.5 + 1.5) = 6 and r = 1/64; 100 / 63 = 1.59
    // rounds down to 1.
    QTest::newRow("/players 8, party 4: e = 6, NoDrop 1") << 8 << 4 << 100 << 60.0 / 101;
    QTest::newRow("/players 8, party 8: e = 8, NoDrop 0") << 8 << 8 << 100 << 60.0 / 100;
    // A party of 5 among 2 players is taken as 2: e = floor(1 + 0.5 + 0.5) = 2, which gives NoDrop
    // 33 again.
    QTest::newRow("a party larger than the players counts as all of them") << 2 << 5 << 100 << 60.0 / 133;
    QTest::newRow("beyond 8 players counts as 8") << 20 << 20 << 100 << 60.0 / 100;
    // 100 (7/107) / (100/107) is 6.999... in double arithmetic: the formula runs at e = 1 too,
    // and only one player leaves NoDrop as written.
    QTest::newRow("/players 1, NoDrop 7 as written") << 1 << 1 << 7 << 60.0 / 107;
    QTest::newRow("/players 2, alone: e = 1, NoDrop 7 rounds down to 6") << 2 << 1 << 7 << 60.0 / 106;
    // r = (7/107) squared, about 0.0043, so the new NoDrop is 0.43 and rounds down to 0.
    QTest::newRow("/players 2, party 2: e = 2, NoDrop 0") << 2 << 2 << 7 << 60.0 / 100;
}

void TestDropEngine::noDropByPlayersAndParty()
{
    QFETCH(int, players);
    QFETCH(int, party);
    QFETCH(int, noDrop);
    QFETCH(double, expected);
    Tables t = oneMonster("P");
    // Q picks once, has no NoDrop and leads to P alone, so going through it must leave the chance
    // unchanged. Cell 6 of the monster, changed below, is its regular treasure class.
    t.tcs = {{"P", "", "", "1", QString::number(noDrop), "r01", "60", "r02", "40"}, {"Q", "", "", "1", "0", "P", "1"}};
    QVERIFY(near(regularChance(t, "r01", players, party), expected));
    t.monsters[0][6] = "Q"; // NoDrop is lowered in the TC it belongs to, below as at the top
    QVERIFY(near(regularChance(t, "r01", players, party), expected));
    t.tcs[0][5] = "hp1"; // an item that is not a rune is worked out apart, by the same rule
    QVERIFY(near(regularChance(t, "hp1", players, party), expected));
}

// A class moves up within its group as long as the monster's level reaches the next one. Champions
// stand 2 above the area's level and uniques 3, which gives the levels in the last column.
void TestDropEngine::upgradeAcrossAGroup_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("tc");
    QTest::addColumn<int>("level");
    // Area levels 25 (Nightmare) and 28 (Hell); the group's levels 10, 20, 30.
    QTest::newRow("Normal never upgrades") << 0 << int(SourceKind::Unique) << "G1" << 8;
    QTest::newRow("Nightmare regular, level 25") << 1 << int(SourceKind::Regular) << "G2" << 25;
    // 25 + 3 = 28 passes 20 but not 30, so the upgrade stops at G2.
    QTest::newRow("Nightmare unique, level 28") << 1 << int(SourceKind::Unique) << "G2" << 28;
    QTest::newRow("Hell regular, level 28") << 2 << int(SourceKind::Regular) << "G2" << 28;
    // 28 + 2 = 30 equals the level of G3, and equal is enough.
    QTest::newRow("Hell champion, level 30") << 2 << int(SourceKind::Champion) << "G3" << 30;
    QTest::newRow("Hell unique, level 31") << 2 << int(SourceKind::Unique) << "G3" << 31;
}

void TestDropEngine::upgradeAcrossAGroup()
{
    QFETCH(int, difficulty);
    QFETCH(int, kind);
    QFETCH(QString, tc);
    QFETCH(int, level);
    Tables t = oneMonster("G1");
    // "Other" has a level between G1 and G2 but belongs to group 8, so the upgrade must step over
    // it. Each class drops one rune of its own, which shows the class that was really used.
    t.tcs = {{"G1", "7", "10", "1", "0", "r01", "1"}, {"Other", "8", "15", "1", "0", "r09", "1"},
             {"G2", "7", "20", "1", "0", "r02", "1"}, {"G3", "7", "30", "1", "0", "r03", "1"}};
    const auto loaded = loadTables(t);
    QVERIFY2(loaded->load.tables, qPrintable(loaded->load.error));
    const DropEngine engine(loaded->load.tables);
    const int s = findSource(engine.sources(), "zombie", SourceKind(kind), Difficulty(difficulty));
    QVERIFY(s >= 0);
    QCOMPARE(engine.sources()[s].treasureClass, tc);
    QCOMPARE(engine.sources()[s].monsterLevel, level);
    // The last letter of the class is also the number of its rune: "G2" asks for "r02", which must
    // be certain.
    QCOMPARE(engine.chance(s, QStringLiteral("r0") + tc.back(), 1, 1), 1.0);
}

// Bosses keep their own level, and so do their minions; superuniques and minions of uniques
// take the area's level and 3; the quest kill is a source apart; a Hell-only area has none
// elsewhere; an extra spawn counts once where the area's own list for that difficulty already
// has it; names come from the names tables, by a key written with or without blanks around it.
void TestDropEngine::sourcesAndLevels()
{
    Tables t = oneMonster("A");
    t.tcs = {{"A", "", "", "1", "0", "r01", "1"}, {"Q", "", "", "1", "0", "r02", "1"}};
    // The boss has zombies as minions, A as regular class and Q for the quest kill. The two
    // dropping different runes lets the end of the test tell the two kills apart.
    t.monsters << QStringList{"boss", "Big", "30", "60", "90", "zombie", "A", "", "", "Q"};
    t.superuniques = {{"Rotter", "Rotter Name", "zombie", "3", "A", "A", "A"}};
    // The lists of Lair are empty, so its sources can come from the placements alone. Pit lists
    // the zombie for Normal and Nightmare but not for Hell, and Den lists it for Normal alone,
    // with a blank after its name key.
    t.levels << QStringList{"Act 1 - Lair", "", "2", "30", "50", "", "", ""}
             << QStringList{"Act 1 - Pit", "", "2", "31", "51", "zombie", "zombie", ""}
             << QStringList{"Act 1 - Den", "Field ", "3", "26", "29", "zombie", "", ""};
    // Den's placement supplies Nightmare and Hell and repeats Normal, while Field's repeats all
    // three difficulties. The Hell-only row names no monster, since it speaks of the area.
    t.placements = {{"boss", "boss", "Act 1 - Lair"}, {"superunique", "Rotter", "Act 1 - Lair"},
                    {"hell-only level", "", "Act 1 - Pit"}, {"regular", "zombie", "Act 1 - Field"},
                    {"regular", "zombie", "Act 1 - Den"}};
    const auto loaded = loadTables(t);
    QVERIFY2(loaded->load.tables, qPrintable(loaded->load.error));
    const QList<DropSource> &s = loaded->load.tables->sources();
    struct Expect { const char *id; SourceKind kind; Difficulty d; const char *area; int level; const char *name; };
    // A minion's id is its own and its leader's joined by a colon. Rotter in Hell has the area's
    // 50 + 3 = 53, but in Normal the zombie's own 5 + 3 = 8, not a level from the area's 2. The
    // champion in Normal has 5 + 2 = 7.
    const Expect expected[] = {
        {"boss", SourceKind::Boss, Difficulty::Hell, "Act 1 - Lair", 90, "Big Boss"},
        {"boss", SourceKind::QuestKill, Difficulty::Hell, "Act 1 - Lair", 90, "Big Boss"},
        {"zombie:boss", SourceKind::Minion, Difficulty::Hell, "Act 1 - Lair", 90, "Zombie"},
        {"Rotter", SourceKind::Superunique, Difficulty::Hell, "Act 1 - Lair", 53, "Rotter Name"},
        {"Rotter", SourceKind::Superunique, Difficulty::Normal, "Act 1 - Lair", 8, "Rotter Name"},
        {"zombie:Rotter", SourceKind::Minion, Difficulty::Nightmare, "Act 1 - Lair", 33, "Zombie"},
        {"zombie:zombie", SourceKind::Minion, Difficulty::Hell, "Act 1 - Field", 31, "Zombie"},
        {"zombie", SourceKind::Regular, Difficulty::Normal, "Act 1 - Field", 5, "Zombie"},
        {"zombie", SourceKind::Champion, Difficulty::Normal, "Act 1 - Field", 7, "Zombie"},
        {"zombie", SourceKind::Regular, Difficulty::Hell, "Act 1 - Pit", 51, "Zombie"},
    };
    for (const Expect &e : expected) {
        const int i = findSource(s, e.id, e.kind, e.d, e.area);
        QVERIFY2(i >= 0, e.id);
        QCOMPARE(s[i].monsterLevel, e.level);
        QCOMPARE(s[i].name, QString::fromLatin1(e.name));
    }
    QCOMPARE(s[findSource(s, "zombie", SourceKind::Regular, Difficulty::Normal, "Act 1 - Field")].areaName,
             QStringLiteral("The Field"));
    // `leader` is an index into the same list of sources, so it must move with that list if the
    // order changes.
    QCOMPARE(s[findSource(s, "zombie:boss", SourceKind::Minion, Difficulty::Hell)].leader,
             findSource(s, "boss", SourceKind::Boss, Difficulty::Hell));
    // Pit does list the zombie for Nightmare; the Hell-only placement must win over the list.
    QCOMPARE(findSource(s, "zombie", SourceKind::Regular, Difficulty::Nightmare, "Act 1 - Pit"), -1);
    // One source for each difficulty, whether the zombie came from the list, the placement or
    // both.
    for (const Difficulty d : {Difficulty::Normal, Difficulty::Nightmare, Difficulty::Hell}) {
        QCOMPARE(countSources(s, "zombie", SourceKind::Regular, d, "Act 1 - Field"), 1);
        QCOMPARE(countSources(s, "zombie", SourceKind::Regular, d, "Act 1 - Den"), 1);
    }
    QCOMPARE(s[findSource(s, "zombie", SourceKind::Regular, Difficulty::Hell, "Act 1 - Den")].areaName,
             QStringLiteral("The Field"));
    QCOMPARE(findSource(s, "boss", SourceKind::QuestKill, Difficulty::Normal) >= 0, true);
    const DropEngine engine(loaded->load.tables);
    // The quest kill uses Q, which always drops r02, and the ordinary kill uses A, which never
    // does.
    QCOMPARE(engine.chance(findSource(s, "boss", SourceKind::QuestKill, Difficulty::Hell), u"r02", 1, 1), 1.0);
    QCOMPARE(engine.chance(findSource(s, "boss", SourceKind::Boss, Difficulty::Hell), u"r02", 1, 1), 0.0);
}

void TestDropEngine::classicLayoutGivesTheSameFigures()
{
    Tables t = oneMonster("B");
    t.tcs = {{"A", "", "", "2", "5", "r01", "1", "r02", "3"}, {"B", "", "", "3", "1", "A", "1", "r05", "2"}};
    // With 3 players and a party of 2, e = floor(1 + 1 + 0.5) = 2, so the lowering of NoDrop takes
    // part in the comparison too.
    const double resurrected = regularChance(t, "r02", 3, 2, Difficulty::Hell);
    t.classic = true;
    // A failed load gives -1 in either layout, and two of those would compare equal; this line
    // rules that out.
    QVERIFY(resurrected > 0);
    QCOMPARE(regularChance(t, "r02", 3, 2, Difficulty::Hell), resurrected);
}

void TestDropEngine::damagedTablesAreRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("no treasure classes") << "delete treasureclassex.txt" << "treasureclassex.txt cannot be read: there is no such file";
    QTest::newRow("a folder for a table") << "folder monstats.txt" << "monstats.txt cannot be read: it is a folder";
    QTest::newRow("an empty table") << "empty levels.txt" << "levels.txt cannot be read: it is empty";
    QTest::newRow("a column missing") << "tc heading Picks" << "treasureclassex.txt cannot be read: line 1: it has no column 'Picks'";
    QTest::newRow("no TC columns") << "monstats heading TreasureClass" << "monstats.txt cannot be read: line 1: it has neither";
    QTest::newRow("picks not a number") << "tc A 4 x" << "treasureclassex.txt cannot be read: line 2: 'x' is not a whole number";
    QTest::newRow("a number too large") << "tc A 5 99999999999" << "line 2: '99999999999' is not a whole number of at most a billion";
    QTest::newRow("NoDrop below zero") << "tc A 5 -1" << "line 2: NoDrop -1 is below zero";
    QTest::newRow("a weight below zero") << "tc A 7 -3" << "line 2: Prob1 -3 is below zero";
    QTest::newRow("a TC naming itself") << "tc A 6 A" << "line 2: Item1 names the treasure class 'A' of line 2, which does not stand above it";
    QTest::newRow("a cycle through two") << "cycle" << "line 2: Item1 names the treasure class 'B' of line 3";
    QTest::newRow("nested too deep") << "deep" << "its treasure classes nest more than 256 deep";
    QTest::newRow("a NUL byte") << "nul" << "treasureclassex.txt cannot be read: line 4: it holds a NUL byte";
    QTest::newRow("a monster's TC unknown") << "monster tc Nope" << "monstats.txt cannot be read: line 2: the treasure class 'Nope' is not in treasureclassex.txt";
    QTest::newRow("a minion unknown") << "monster minion ghost" << "monstats.txt cannot be read: line 2: its minion 'ghost' is not in monstats.txt";
    QTest::newRow("a superunique's class unknown") << "superunique class ghost" << "superuniques.txt cannot be read: line 2: its Class 'ghost'";
    QTest::newRow("an area's monster unknown") << "level monster ghost" << "levels.txt cannot be read: line 2: the monster 'ghost' is not in monstats.txt";
    // A damaged byte in a name is written as an escape, so that the message stays one line.
    QTest::newRow("an unknown name with a carriage return") << "level monster gh\rost"
                                                            << "line 2: the monster 'gh\\rost' is not in monstats.txt";
    QTest::newRow("a placement of no kind") << "placement kind king" << "placements.tsv cannot be read: line 2: the kind 'king' is none of";
    QTest::newRow("a placement of nobody") << "placement monster ghost" << "placements.tsv cannot be read: line 2: 'ghost' or its level is not in these tables";
}

void TestDropEngine::damagedTablesAreRefused()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    Tables t = oneMonster("A");
    t.tcs = {{"A", "", "", "1", "0", "r01", "1"}, {"B", "", "", "1", "0", "A", "1"}};
    t.placements = {{"regular", "zombie", "Act 1 - Field"}};
    const QStringList words = change.split(u' ');
    // The empty branch keeps "tc heading Picks" out of the next one, where "Picks" would read as 0
    // and the cell index become -1.
    if (words[0] == "tc" && words.value(1) == "heading")
        ; // below, on the written file
    else if (words[0] == "tc")
        t.tcs[0][words[2].toInt() - 1] = words[3];
    else if (change == "cycle")
        t.tcs = {{"A", "", "", "1", "0", "B", "1"}, {"B", "", "", "1", "0", "A", "1"}};
    else if (change == "deep") {
        // A chain of 300 classes, each naming the one just above it. The order is therefore
        // allowed and the depth alone, more than 256, is refused.
        for (int i = 0; i < 300; ++i)
            t.tcs << QStringList{QStringLiteral("D%1").arg(i + 1), "", "", "1", "0", QStringLiteral("D%1").arg(i), "1"};
        // The first link, D1 at index 2 after A and B, would name a D0 that does not exist, so it
        // is tied to A.
        t.tcs[2][5] = "A";
    } else if (change == "nul")
        t.extra = QByteArray("C\t\t\t1\t\t\t\t\t0\tr0") + '\0' + QByteArray("1\t1\r\n");
    else if (words[0] == "monster")
        t.monsters[0][words[1] == "tc" ? 6 : 5] = words[2];
    else if (words[0] == "superunique")
        t.superuniques = {{"Rotter", "", words[2], "0", "A", "A", "A"}};
    else if (words[0] == "level")
        t.levels[0][6] = words[2];
    else if (words[0] == "placement")
        t.placements[0][words[1] == "kind" ? 0 : 1] = words[2];
    QTemporaryDir dir;
    t.write(dir.path());
    // For delete, folder and empty the last word is the file's name. These changes have to wait
    // until the tables are written; for the other commands this path is not used.
    const QString file = dir.filePath(words.last());
    if (words[0] == "delete")
        QVERIFY(QFile::remove(file));
    if (words[0] == "folder")
        QVERIFY(QFile::remove(file) && QDir(dir.path()).mkdir(words.last()));
    if (words[0] == "empty") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    if (words.value(1) == "heading") {
        const QString path = dir.filePath(words[0] == "tc" ? "treasureclassex.txt" : "monstats.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        // An open QFile cannot be opened again, so it is closed between reading and writing.
        f.close();
        // The tabs on both sides match a whole heading cell: "TreasureClass" is renamed, while
        // "TreasureClassChamp" and "TreasureClass(N)" keep their names.
        bytes.replace("\t" + words[2].toUtf8() + "\t", "\tX" + words[2].toUtf8() + "\t");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    const DropTablesLoad load = loadDropTables(dir.path(), {});
    QVERIFY(!load.tables);
    QVERIFY2(load.error.contains(message), qPrintable(load.error));
    QVERIFY(load.error.startsWith(QStringLiteral("The drop table ")));
    // The whole error must fit on one line, even where the damaged name holds a carriage return.
    QVERIFY(!load.error.contains(u'\n') && !load.error.contains(u'\r'));
}

void TestDropEngine::oversizedTablesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // One byte over the limit, so the size is refused at the nearest value above it.
    QTest::newRow("larger than 16 MiB") << QByteArray(16 * 1024 * 1024 + 1, 'a') << "it is larger than 16 MiB";
    // 3000 tabs separate 3001 columns.
    QTest::newRow("too many columns") << QByteArray(3000, '\t') << "line 1: more than 2048 columns";
    QTest::newRow("too many rows") << QByteArray("Treasure Class\n") + QByteArray(30000 * 2, 'x').replace("xx", "x\n")
                                   << "line 20002: more than 20000 rows";
}

void TestDropEngine::oversizedTablesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The full set is written first, so that the treasure class table replaced below is the one
    // file out of order.
    oneMonster("A").write(dir.path());
    QFile f(dir.filePath("treasureclassex.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    const DropTablesLoad load = loadDropTables(dir.path(), {});
    QVERIFY(!load.tables);
    QVERIFY2(load.error.contains(message), qPrintable(load.error));
}

// Duriel picks 5 times from a table that picks 7 times: the common reading multiplies them,
// and the figures say so where he is shown.
void TestDropEngine::duriel()
{
    const DropTablesLoad load = loadDropTables(shipped("resurrected-3.2"), {});
    QVERIFY(load.tables);
    const DropEngine engine(load.tables);
    // Each id is collected once, however many areas, kinds and difficulties it has, so the
    // comparison below says that one monster alone has nested picks.
    QStringList nested;
    for (int i = 0; i < engine.sources().size(); ++i)
        if (engine.hasNestedPicks(i) && !nested.contains(engine.sources()[i].id))
            nested << engine.sources()[i].id;
    QCOMPARE(nested, QStringList{"duriel"});
    // 35 is 5 times 7, the two numbers of picks multiplied.
    QVERIFY(engine.duriellReadingNote().contains(QStringLiteral("35 picks")));
}

// No windows are made here, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestDropEngine)
#include "tst_drop_engine.moc"
