// Which bases carry a runeword and which runewords a base in hand carries, on the supplied
// tables, as cases written from the game's rules: the item types of the word, exactly its
// sockets, the socket limit at the item level, the base's own level and its squares.

#include "libs/bases/base_matching.h"
#include "libs/runewords/runeword_table.h"
#include "support/table_records.h"

#include <QSet>
#include <QTest>

using bases::BaseMatch;
using bases::BaseTable;
using bases::WordNeeds;

namespace {

// Checks the match between runewords and bases in both directions. The two supplied tables are
// read once, on the first call of supplied(), and shared read-only by the tests, so initTestCase()
// must pass before the other results mean anything. A row number of the word table also indexes
// needs, and a match carries a base row number that leads back into the base table. needs is
// initialised from words and so must be declared after it. The parsing of item lines and a few
// hand-made records are tested apart from the supplied words.
struct Supplied {
    runewords::TableLoad words = runewords::readRunewordTable(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/Runewords.csv"));
    bases::BaseLoad bases = bases::readBaseTable(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/Bases.csv"));
    std::vector<WordNeeds> needs = bases::wordNeeds(words.records);

    // Gives the row of the first word with exactly this name, or -1. The row is good for
    // words.records and for needs alike; -1 must be ruled out before the cast to size_t, which
    // would turn it into a huge index.
    int word(const QString &name) const
    {
        for (int row = 0; row < words.records.count(); ++row)
            if (words.records.name(row) == name)
                return row;
        return -1;
    }
    QStringList names(const std::vector<int> &rows) const
    {
        QStringList out;
        for (int row : rows)
            out << words.records.name(row);
        return out;
    }
};

const Supplied &supplied()
{
    static const Supplied s;
    return s;
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot named like a test plus _data is no
// test itself: it fills the table first, and the test then runs once per row.
class TestBaseMatching : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void carries_data();
    void carries();
    void insightInPolearmsStavesAndBowsOfFour();
    void exileOnlyInPaladinShields();
    void wordsForABaseInHand_data();
    void wordsForABaseInHand();
    void noOrbTakesAMeleeWord();
    void itemLines_data();
    void itemLines();
    void recordsOfOtherShapes();
};

// Qt Test calls this slot before the first test and runs no test function if it fails. A table
// loaded only in part thus shows up once, with the loader's own message, rather than as many
// missing names.
void TestBaseMatching::initTestCase()
{
    QVERIFY2(supplied().words.complete(), qPrintable(supplied().words.message()));
    QVERIFY2(supplied().bases.complete(), qPrintable(supplied().bases.message()));
}

void TestBaseMatching::carries_data()
{
    // Each column's type must be the one that QFETCH or QTEST uses for it in carries(). String
    // literals in the rows are stored as QString, so they fit the text columns.
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("carries");
    QTest::addColumn<int>("itemLevelFrom");
    QTest::addColumn<QString>("larzuk");     // the item levels at which Larzuk gives exactly the sockets
    QTest::addColumn<int>("requiredLevel"); // the higher of the base's and the word's
    QTest::addColumn<QString>("classOnly");

    // Spirit: 4 runes, Swords/Shields, level 25.
    QTest::newRow("Spirit in a Crystal Sword: 3 below item level 26, 4 from it, 6 from 41")
        << "Spirit" << "Crystal Sword" << true << 26 << "item level 26-40" << 25 << "";
    // A row with false gives 0 and empty texts only to fill its columns: carries() returns before
    // it reads them.
    QTest::newRow("Spirit not in a Short Sword: 2 at most") << "Spirit" << "Short Sword" << false << 0 << "" << 0 << "";
    // At its own level 73 the blade already allows 6 sockets, so Larzuk gives 6 and not the 4 of
    // Spirit; hence the empty text. The required level is the higher of 25 and 54.
    QTest::newRow("Spirit in a Phase Blade: its level 54 wins") << "Spirit" << "Phase Blade" << true << 73 << ""
                                                                << 54 << "";
    // Shields reach 4 sockets from 41, but an item level below the Monarch's own counts as 72, so
    // the range starts there. 4 is also its maximum, which leaves the range open at the top.
    QTest::newRow("Spirit in a Monarch: 4 from its own level 72, not 41")
        << "Spirit" << "Monarch" << true << 72 << "item level 72 and up" << 54 << "";
    QTest::newRow("Breath of the Dying in a Phase Blade: 6 from 73") << "Breath of the Dying" << "Phase Blade" << true
                                                                     << 73 << "item level 73 and up" << 69 << "";
    QTest::newRow("Breath of the Dying in a Crystal Sword: 6 from 41") << "Breath of the Dying" << "Crystal Sword"
                                                                       << true << 41 << "item level 41 and up" << 69
                                                                       << "";
    QTest::newRow("Breath of the Dying not in a Flail: maces stop at 5") << "Breath of the Dying" << "Flail" << false
                                                                         << 0 << "" << 0 << "";
    // The word fits, since 3 is within the limit of 4, but Larzuk gives the full 4 from item level
    // 72 on, so there is no range to name.
    QTest::newRow("Ancient's Pledge in a Monarch: 3 only by the Cube or a drop")
        << "Ancient's Pledge" << "Monarch" << true << 72 << "" << 54 << "";
    QTest::newRow("Enigma not in a Monarch: body armor only") << "Enigma" << "Monarch" << false << 0 << "" << 0 << "";
    QTest::newRow("Exile in a Targe, a Paladin's shield") << "Exile" << "Targe" << true << 26 << "item level 26 and up"
                                                          << 57 << "Paladin";
    QTest::newRow("Exile not in a Monarch") << "Exile" << "Monarch" << false << 0 << "" << 0 << "";
    QTest::newRow("Coven in a Barbarian helm from 26") << "Coven" << "Jawbone Cap" << true << 26
                                                       << "item level 26 and up" << 51 << "Barbarian";
    QTest::newRow("Coven in a Diadem: 3 from 41, its own level 85") << "Coven" << "Diadem" << true << 85
                                                                    << "item level 85 and up" << 64 << "";
    QTest::newRow("Coven not in a Circlet: 2 at most") << "Coven" << "Circlet" << false << 0 << "" << 0 << "";
    QTest::newRow("Rhyme in a grimoire, a shield of 2") << "Rhyme" << "Tome" << true << 8 << "item level 8 and up" << 29
                                                        << "Warlock";
    QTest::newRow("Vigilance in a grimoire") << "Vigilance" << "Tome" << true << 8 << "item level 8 and up" << 53
                                             << "Warlock";
    QTest::newRow("Ancient's Pledge not in a grimoire: 3 runes") << "Ancient's Pledge" << "Tome" << false << 0 << ""
                                                                 << 0 << "";
    QTest::newRow("Venom in a 1x3 orb") << "Venom" << "Swirling Crystal" << true << 50 << "item level 50 and up" << 49
                                        << "Sorceress";
    QTest::newRow("Venom not in a 1x2 orb") << "Venom" << "Eagle Orb" << false << 0 << "" << 0 << "";
    QTest::newRow("Fury not in an orb: orbs are no melee weapons") << "Fury" << "Swirling Crystal" << false << 0 << ""
                                                                   << 0 << "";
    QTest::newRow("Ritual in a Blade, a dagger of 3") << "Ritual" << "Blade" << true << 26 << "item level 26 and up"
                                                      << 57 << "";
    QTest::newRow("Insight not in a sword") << "Insight" << "Crystal Sword" << false << 0 << "" << 0 << "";
}

void TestBaseMatching::carries()
{
    QFETCH(QString, word);
    QFETCH(QString, base);
    QFETCH(bool, carries);
    const Supplied &s = supplied();
    const int w = s.word(word);
    const int b = s.bases.bases.indexOf(base);
    // A misspelt name in a row must stop here: both row numbers are used as indexes just below.
    QVERIFY2(w >= 0 && b >= 0, qPrintable(word + QLatin1String(" / ") + base));
    BaseMatch m;
    QCOMPARE(bases::matchBase(s.needs[size_t(w)], s.bases.bases, b, m), carries);
    // The word's list of bases says the same.
    const std::vector<BaseMatch> all = bases::basesFor(s.needs[size_t(w)], s.bases.bases);
    const auto listed = std::find_if(all.begin(), all.end(), [&](const BaseMatch &x) { return x.base == b; });
    QCOMPARE(listed != all.end(), carries);
    if (!carries)
        return;
    QTEST(m.itemLevelFrom, "itemLevelFrom");
    QTEST(bases::larzukText(m), "larzuk");
    QTEST(m.requiredLevel, "requiredLevel");
    QCOMPARE(bases::itemLevelText(m), QStringLiteral("from item level %1").arg(m.itemLevelFrom));
    // A match reports the sockets the word needs, not the base's limit: 4 for Spirit in a Crystal
    // Sword, although 6 are possible from item level 41.
    QCOMPARE(m.sockets, s.needs[size_t(w)].sockets);
    QTEST(s.bases.bases.at(b).classOnly, "classOnly");
}

// Insight (Polearms/Staves/Missile Weapons, 4 runes) goes into every polearm, staff, bow and
// crossbow that can have 4 sockets, and into nothing else.
void TestBaseMatching::insightInPolearmsStavesAndBowsOfFour()
{
    const Supplied &s = supplied();
    const QSet<QString> classes = {"Polearms", "Staves", "Bows", "Crossbows", "Amazon Bows"};
    const WordNeeds &insight = s.needs[size_t(s.word(QStringLiteral("Insight")))];
    int carried = 0;
    for (int b = 0; b < s.bases.bases.count(); ++b) {
        const bases::ItemBase &base = s.bases.bases.at(b);
        // The expected answer comes from the class and the socket maximum alone, not from the item
        // types parsed from the word. A base wrongly taken therefore fails as surely as one
        // wrongly left out.
        const bool expected = classes.contains(base.className) && base.maxSockets() >= 4;
        BaseMatch m;
        QVERIFY2(bases::matchBase(insight, s.bases.bases, b, m) == expected, qPrintable(base.name));
        carried += expected;
    }
    // Guards against a pass without content: if the table's class names no longer fitted the set
    // above, expected would be false throughout, and a matcher that takes nothing would agree with
    // it.
    QVERIFY(carried > 30);
}

void TestBaseMatching::exileOnlyInPaladinShields()
{
    const Supplied &s = supplied();
    const std::vector<BaseMatch> all = bases::basesFor(s.needs[size_t(s.word(QStringLiteral("Exile")))], s.bases.bases);
    QCOMPARE(all.size(), size_t(15)); // every Paladin shield reaches 4
    for (const BaseMatch &m : all) {
        QCOMPARE(s.bases.bases.at(m.base).className, QStringLiteral("Paladin Shields"));
        QCOMPARE(s.bases.bases.at(m.base).classOnly, QStringLiteral("Paladin"));
    }
}

void TestBaseMatching::wordsForABaseInHand_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("sockets");
    QTest::addColumn<QStringList>("words");
    // An empty notWords column means that words is the whole answer, in its exact order. Otherwise
    // both lists are samples: words that must be found and words that must not.
    QTest::addColumn<QStringList>("notWords");
    // Every 3-rune word for shields; Phoenix and Spirit take shields, Enigma is a body armor word.
    QTest::newRow("a 3-socket Monarch") << "Monarch" << 3
                                        << QStringList{"Ancient's Pledge", "Dragon", "Dream", "Sanctuary"}
                                        << QStringList{};
    QTest::newRow("a 4-socket Monarch") << "Monarch" << 4 << QStringList{"Phoenix", "Spirit"}
                                        << QStringList{"Enigma", "Exile"};
    QTest::newRow("a 5-socket Monarch: it cannot have 5") << "Monarch" << 5 << QStringList{} << QStringList{};
    QTest::newRow("a 2-socket grimoire") << "Tome" << 2 << QStringList{"Rhyme", "Splendor", "Vigilance"}
                                         << QStringList{};
}

void TestBaseMatching::wordsForABaseInHand()
{
    QFETCH(QString, base);
    QFETCH(int, sockets);
    QFETCH(QStringList, words);
    QFETCH(QStringList, notWords);
    const Supplied &s = supplied();
    const int b = s.bases.bases.indexOf(base);
    QVERIFY(b >= 0);
    const QStringList found = s.names(bases::wordsFor(s.needs, s.bases.bases.at(b), sockets));
    if (notWords.isEmpty())
        QCOMPARE(found, words);
    for (const QString &w : words)
        QVERIFY2(found.contains(w), qPrintable(found.join(u',')));
    for (const QString &w : notWords)
        QVERIFY2(!found.contains(w), qPrintable(found.join(u',')));
    // The overload with flags returns the number of words that fit but leaves one flag for each
    // word, fitting or not, so the size of carries is that of needs and not the number found.
    std::vector<bool> carries;
    QCOMPARE(bases::wordsFor(s.needs, s.bases.bases.at(b), sockets, carries), int(found.size()));
    QCOMPARE(carries.size(), s.needs.size());
}

// Fury, Malice, Strength and Wind are for melee weapons; the game's orbs are not among them.
void TestBaseMatching::noOrbTakesAMeleeWord()
{
    const Supplied &s = supplied();
    for (const QString &word : QStringList{"Fury", "Malice", "Strength", "Wind", "Honor", "Eternity"}) {
        for (const BaseMatch &m : bases::basesFor(s.needs[size_t(s.word(word))], s.bases.bases)) {
            QVERIFY2(s.bases.bases.at(m.base).kind != 6, qPrintable(word + QLatin1String(" in ") + s.bases.bases.at(m.base).name));
            QVERIFY2(s.bases.bases.at(m.base).className != QLatin1String("Bows"), qPrintable(word));
        }
    }
}

void TestBaseMatching::itemLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("parts");
    QTest::newRow("one type") << "Body Armor" << true << 1;
    QTest::newRow("four types") << "Grimoires/Shields/Shrunken Heads/Paladin Shields" << true << 4;
    QTest::newRow("a restriction") << "Weapons (not Orbs, Claws, Clubs, Daggers, Wands)/Shields" << true << 2;
    QTest::newRow("a class line") << "Barbarian Helms" << true << 1;
    QTest::newRow("letter case aside") << "melee weapons (NOT wands)" << true << 1;
    QTest::newRow("a stat line") << "+50% Enhanced Defense" << false << 0;
    QTest::newRow("the sockets line") << "3 Sockets" << false << 0;
    QTest::newRow("an unknown restriction") << "Weapons (not Rings)" << false << 0;
    QTest::newRow("an unclosed restriction") << "Weapons (not Orbs" << false << 0;
    // The text after the last slash is an empty part. It spoils the whole line, so even the good
    // Swords before it is not reported: 0 parts, not 1.
    QTest::newRow("an empty part") << "Swords/" << false << 0;
}

void TestBaseMatching::itemLines()
{
    QFETCH(QString, line);
    std::vector<WordNeeds::Part> parts;
    QTEST(bases::parseItemLine(line, parts), "known");
    QTEST(int(parts.size()), "parts");
}

// Records written otherwise than the supplied table: a class line of their own, no item line
// (the kinds decide), no sockets line (the runes of the first line count, repeats included).
void TestBaseMatching::recordsOfOtherShapes()
{
    // All three records share kind 2. Only the first has a line that the item parser knows, and
    // that line narrows it to a single class.
    const QByteArray bytes = tableRecord(1, "Barbarian word", "Tal + Eth + Ort\r\nBarbarian Helms\r\nRequired Level: 70", {}, {2})
                             + tableRecord(2, "Helm word", "Sol + Um + Um\r\nAny helm you like", {12, 22}, {2})
                             + tableRecord(3, "Bare", "", {7, 5, 9}, {2});
    const runewords::TableLoad t = runewords::parseRunewordTable(bytes, QStringLiteral("x.csv"));
    QVERIFY2(t.complete(), qPrintable(t.message()));
    const std::vector<WordNeeds> needs = bases::wordNeeds(t.records);
    QCOMPARE(needs[0].sockets, 3);
    QCOMPARE(needs[0].level, 70);
    QCOMPARE(needs[0].parts.size(), size_t(1));
    // The rune flags 12 and 22 are only two and cannot show a repeat, so the count of 3 must come
    // from the text Sol + Um + Um.
    QCOMPARE(needs[1].sockets, 3); // Um twice
    QVERIFY(needs[1].parts.empty());
    QCOMPARE(needs[2].sockets, 3); // three rune flags

    const BaseTable &table = supplied().bases.bases;
    for (const BaseMatch &m : bases::basesFor(needs[0], table)) {
        QCOMPARE(table.at(m.base).className, QStringLiteral("Barbarian Helms"));
        QCOMPARE(m.requiredLevel, std::max(70, table.at(m.base).requiredLevel));
    }
    QCOMPARE(bases::basesFor(needs[0], table).size(), size_t(15));
    QSet<QString> classes;
    for (const BaseMatch &m : bases::basesFor(needs[1], table))
        classes << table.at(m.base).className;
    // The set stands in round brackets because the preprocessor does not treat braces as grouping
    // and would cut the macro's argument at the commas. Kind 2 alone spreads to these four
    // classes.
    QCOMPARE(classes, (QSet<QString>{"Helms", "Circlets", "Druid Pelts", "Barbarian Helms"}));
}

// Makes a main() with a QCoreApplication, which needs no display. The moc file is included after
// the class because Q_OBJECT stands in a .cpp file, and the generated code needs the class
// definition before it.
QTEST_GUILESS_MAIN(TestBaseMatching)
#include "tst_base_matching.moc"
