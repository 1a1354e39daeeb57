// The gem bonus table against texts written out by hand: every single-gem row, the
// pattern examples, the cells the list writes its own way, the trailing-blank and Skull
// mana rules and the shields, armors and helms for five and six gems (none has that many
// sockets); and the key rules of the lookup.

#include "libs/gems/gem_bonus_table.h"
#include "support/cube_rows.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using gembonus::Quality;
using gembonus::Type;

namespace {

// The text a shield and an armor or helm show for five and six gems. The tests use it both as an
// expected text and to tell a real bonus from none.
const QString kNotPossible = QStringLiteral("Not possible on realm");

// Joins two lines with CR LF, the break in the Saphire weapon texts. A bare LF would fail the
// exact comparison.
QString two(const char *first, const char *second)
{
    return QString::fromLatin1(first) + QStringLiteral("\r\n") + QString::fromLatin1(second);
}

} // namespace

// The _data slots hold the expected texts row by row, and their partners look each row up and
// compare it. The other slots walk through all keys or the cube rows and check rules instead of
// single texts. Nothing is shared between tests, so they can run in any order.
class TestGemBonusTable : public QObject {
    Q_OBJECT
private slots:
    void singleGemRows_data();
    void singleGemRows();
    void severalGems_data();
    void severalGems();
    void exceptionCells_data();
    void exceptionCells();
    void fiveAndSixGemsOnlyInWeapons();
    void everyCombinationHasOneSetOfTexts();
    void lookupKeys_data();
    void lookupKeys();
    void gemKindsMatchTheCube();
};

void TestGemBonusTable::singleGemRows_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("quality");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("weapon");
    QTest::addColumn<QString>("shield");
    QTest::addColumn<QString>("armor");
    QTest::addColumn<QString>("level");

    const QSize sq(28, 28);
    // The values must follow the order and types of the columns above, as the stream operator
    // fills them by position. The weapon comes as a QString because the Saphire rows build theirs
    // with two(), while the other texts are plain literals. The tag, such as "Ruby Chipped", names
    // the row in a failure.
    auto row = [](const char *type, const char *quality, const char *picture, QSize size, const QString &weapon,
                  const char *shield, const char *armor, const char *level) {
        QTest::addRow("%s %s", type, quality)
            << QString::fromLatin1(type) << QString::fromLatin1(quality) << QString::fromLatin1(picture) << size
            << weapon << QString::fromLatin1(shield) << QString::fromLatin1(armor) << QString::fromLatin1(level);
    };
    auto s = [](const char *t) { return QString::fromLatin1(t); };

    // The texts are compared character by character, so signs, capitals and blanks count and must
    // not be evened out. The level depends on the quality alone: 1, 5, 12, 15 and 18 in every
    // block.
    row("Ruby", "Chipped", "Ruby1", sq, s("3-4 fire damage"), "12% Resist Fire", "+10 to Life", "1");
    row("Ruby", "Flawled", "Ruby2", sq, s("5-8 Fire Damage"), "16% Resist Fire", "+17 to Life", "5");
    // The picture name starts with a small letter from this quality on, unlike Ruby1 and Ruby2,
    // and the comparison minds the case.
    row("Ruby", "Normal", "ruby3", sq, s("8-12 fire damage"), "22% Resist Fire", "+24 to Life", "12");
    row("Ruby", "Flawless", "ruby4", sq, s("10-16 Fire Damage"), "28% Resist Fire", "+31 to Life", "15");
    // The one ruby row with a picture 27 px high, and the one whose shield text has a plus sign
    // and small letters.
    row("Ruby", "Perfect", "ruby5", QSize(28, 27), s("15-20 fire damage"), "+40% resist fire", "+38 to Life", "18");

    row("Topaz", "Chipped", "Topaz1", sq, s("+1-8 Lightning Damage"), "12% Resist Lightning",
        "+9% chance to find magic items", "1");
    row("Topaz", "Flawled", "Topaz2", sq, s("+1-14 lightning damage"), "16% resist lightning",
        "+13% chance to find magic items", "5");
    row("Topaz", "Normal", "Topaz3", sq, s("+1-22 lightning damage"), "22% resist lightning",
        "+16% chance to find magic items", "12");
    row("Topaz", "Flawless", "Topaz4", sq, s("+1-30 lightning damage"), "28% resist lightning",
        "+20% chance to find magic items", "15");
    row("Topaz", "Perfect", "Topaz5", sq, s("+1-40 lightning damage"), "40% resist lightning",
        "+24% chance to find magic items", "18");

    row("Amethyst", "Chipped", "Amethyst1", sq, s("+40 to attack rating"), "+8 to defense", "+3 to strength", "1");
    row("Amethyst", "Flawled", "Amethyst2", sq, s("+60 to attack rating"), "+12 to defense", "+4 to strength", "5");
    row("Amethyst", "Normal", "Amethyst3", sq, s("+80 to attack rating"), "+18 to defense", "+6 to strength", "12");
    row("Amethyst", "Flawless", "Amethyst4", sq, s("+100 to attack rating"), "+24 to defense", "+8 to strength",
        "15");
    row("Amethyst", "Perfect", "Amethyst5", sq, s("+150 to attack rating"), "+30 to defense", "+10 to strength",
        "18");

    // Chipped is the one quality with the words "to poison damage"; the others say "poison
    // damage". The picture stem is "Emeral", one letter shorter than the type key.
    row("Emerald", "Chipped", "Emeral1", sq, s("+10 to poison damage over 3 seconds"), "12% resist poison",
        "+3 to dexterity", "1");
    row("Emerald", "Flawled", "Emeral2", sq, s("+20 poison damage over 4 seconds"), "16% resist poison",
        "+4 to dexterity", "5");
    // The plus sign before 22% stands in this row alone; the other single emeralds have none on
    // the shield.
    row("Emerald", "Normal", "Emeral3", sq, s("+40 poison damage over 5 seconds"), "+22% resist poison",
        "+6 to dexterity", "12");
    row("Emerald", "Flawless", "Emeral4", sq, s("+60 poison damage over 6 seconds"), "28% resist poison",
        "+8 to dexterity", "15");
    // "Dexterity" has a capital letter here and a small one in the four rows above.
    row("Emerald", "Perfect", "Emeral5", sq, s("+100 poison damage over 7 seconds"), "40% resist poison",
        "+10 to Dexterity", "18");

    // This picture is 27 px wide and 28 high, the other way round from Ruby Perfect and Skull
    // Chipped. The weapon text starts without a plus sign here and for Normal, and with one for
    // the other three qualities.
    row("Saphire", "Chipped", "Saphire1", QSize(27, 28), two("1-3 cold damage", "- 1.0 sec Duration"),
        "12% Resist Cold", "+10 Max Mana", "1");
    row("Saphire", "Flawled", "Saphire2", sq, two("+3-5 cold damage", "- 1.4 sec Duration"), "16% Resist Cold",
        "+17 Max Mana", "5");
    row("Saphire", "Normal", "Saphire3", sq, two("4-7 cold damage", "- 2.0 sec Duration"), "22% Resist Cold",
        "+24 Max Mana", "12");
    row("Saphire", "Flawless", "Saphire4", sq, two("+6-10 cold damage", "- 2.4 sec Duration"), "28% Resist Cold",
        "+31 Max Mana", "15");
    row("Saphire", "Perfect", "Saphire5", sq, two("+10-14 cold damage", "- 3.0 sec Duration"), "40% Resist Cold",
        "+38 Max Mana", "18");

    // The blank after "rating" belongs to the text. For a single diamond every quality but
    // Flawless has it, which differs from the rule for several gems, where Chipped has none
    // either.
    row("Diamond", "Chipped", "Diamond1", sq, s("+28% damage vs. undead"), "all resistances +6%",
        "+20 to attack rating ", "1");
    row("Diamond", "Flawled", "Diamond2", sq, s("34% damage vs. undead"), "all resistances +8%",
        "+40 to attack rating ", "5");
    row("Diamond", "Normal", "Diamond3", sq, s("44% damage vs. undead"), "all resistances +11%",
        "+60 to attack rating ", "12");
    row("Diamond", "Flawless", "Diamond4", sq, s("54% damage vs. undead"), "all resistances +14%",
        "+80 to attack rating", "15");
    row("Diamond", "Perfect", "Diamond5", sq, s("68% damage vs. undead"), "all resistances +19%",
        "+100 to attack rating ", "18");

    // The mana share of the helm text does not rise with each quality: it runs 8, 8, 12, 12, 19.
    row("Skull", "Chipped", "Skull1", QSize(28, 27), s("steals 2% life, 1% mana"), "attacker takes 4 damage",
        "replenish life +2, regenerate mana 8%", "1");
    row("Skull", "Flawled", "Skull2", sq, s("steals 2% life, 2% mana"), "attacker takes 8 damage",
        "replenish life +3, regenerate mana 8%", "5");
    row("Skull", "Normal", "Skull3", sq, s("steals 3% life, 2% mana"), "attacker takes 12 damage",
        "replenish life +3, regenerate mana 12%", "12");
    row("Skull", "Flawless", "Skull4", sq, s("steals 3% life, 3% mana"), "attacker takes 16 damage",
        "replenish life +4, regenerate mana 12%", "15");
    row("Skull", "Perfect", "Skull5", sq, s("steals 4% life, 3% mana"), "attacker takes 20 damage",
        "replenish life +5, regenerate mana 19%", "18");
}

void TestGemBonusTable::singleGemRows()
{
    QFETCH(QString, type);
    QFETCH(QString, quality);
    const auto found = gembonus::lookup(type, quality, QStringLiteral("1"));
    // The result is an optional, and the fields may be read only after it is known to hold a
    // value. A failed check ends this row before the first access.
    QVERIFY(found);
    // QTEST compares with the column of the given name in the current row, so the names here must
    // match those added in singleGemRows_data.
    QTEST(found->picture, "picture");
    QTEST(found->pictureSize, "size");
    QTEST(found->weapon, "weapon");
    QTEST(found->shield, "shield");
    QTEST(found->armorHelm, "armor");
    QTEST(found->level, "level");
}

// Worked out by hand from the single-gem numbers and each type's wording for more gems.
void TestGemBonusTable::severalGems_data()
{
    // There is no column for the picture here. everyCombinationHasOneSetOfTexts covers it by
    // holding every quantity to the picture of the single gem.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("quality");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("weapon");
    QTest::addColumn<QString>("shield");
    QTest::addColumn<QString>("armor");
    QTest::addColumn<QString>("level");

    auto row = [](const char *type, const char *quality, const char *n, const QString &weapon, const QString &shield,
                  const char *armor, const char *level) {
        QTest::addRow("%s %s %s", type, quality, n)
            << QString::fromLatin1(type) << QString::fromLatin1(quality) << QString::fromLatin1(n) << weapon
            << shield << QString::fromLatin1(armor) << QString::fromLatin1(level);
    };
    auto s = [](const char *t) { return QString::fromLatin1(t); };

    // Both ends of the range are multiplied: 2 x 3-4 = 6-8. This weapon text has no plus sign,
    // while the one for three gems has it.
    row("Ruby", "Chipped", "2", s("6-8 fire damage"), s("+24% resist fire"), "+20 to life", "1");
    row("Ruby", "Chipped", "3", s("+9-12 fire damage"), s("+36% resist fire"), "+30 to life", "1");
    row("Ruby", "Chipped", "5", s("+15-20 fire damage"), kNotPossible, "Not possible on realm", "1");
    row("Ruby", "Flawled", "2", s("+10-16 fire damage"), s("+32% resist fire"), "+34 to life", "5");
    row("Ruby", "Normal", "3", s("+24-36 fire damage"), s("+66% resist fire"), "+72 to life", "12");
    row("Ruby", "Flawless", "3", s("+30-48 fire damage"), s("+84% resist fire"), "+93 to life", "15");
    // Four sockets are the most a shield has, and the fourth gem counts in full: 4 x 28 = 112%
    // resist and 4 x 31 = 124 life.
    row("Ruby", "Flawless", "4", s("+40-64 fire damage"), s("+112% resist fire"), "+124 to life", "15");
    row("Ruby", "Perfect", "6", s("+90-120 fire damage"), kNotPossible, "Not possible on realm", "18");

    // The lower end grows as well: 2 x 1-8 gives 2-16, not 1-16.
    row("Topaz", "Chipped", "2", s("+2-16 lightning damage"), s("+24% resist lightning"),
        "+18% chance to find magic items", "1");
    // This combination breaks the pattern twice: no plus sign before 44%, and capitals in "Chance
    // to Find Magic Items".
    row("Topaz", "Normal", "2", s("+2-44 lightning damage"), s("44% resist lightning"),
        "+32% Chance to Find Magic Items", "12");
    row("Topaz", "Normal", "3", s("+3-66 lightning damage"), s("+66% resist lightning"),
        "+48% chance to find magic items", "12");
    row("Topaz", "Perfect", "4", s("+4-160 lightning damage"), s("+160% resist lightning"),
        "+96% chance to find magic items", "18");

    row("Amethyst", "Normal", "2", s("+160 to attack rating"), s("+36 to defense"), "+12 to strength", "12");
    row("Amethyst", "Normal", "3", s("+240 to attack rating"), s("+54 to defense"), "+18 to strength", "12");
    row("Amethyst", "Normal", "4", s("+320 to attack rating"), s("+72 to defense"), "+24 to strength", "12");
    row("Amethyst", "Perfect", "4", s("+600 to attack rating"), s("+120 to defense"), "+40 to strength", "18");

    // Damage and duration both grow with the number of gems: 2 x 10 = 20 damage over 2 x 3 = 6
    // seconds.
    row("Emerald", "Chipped", "2", s("+20 to poison damage over 6 seconds"), s("24% resist poison"),
        "+6 to dexterity", "1");
    row("Emerald", "Chipped", "3", s("+30 to poison damage over 9 seconds"), s("36% resist poison"),
        "+9 to dexterity", "1");
    row("Emerald", "Chipped", "4", s("+40 to poison damage over 12 seconds"), s("+48% resist poison"),
        "+12 to dexterity", "1");
    // The duration stops short of the pattern: six gems would give 6 x 3 = 18 seconds, but the
    // list says 15. The damage still adds up to 60.
    row("Emerald", "Chipped", "6", s("+60 to poison damage over 15 seconds"), kNotPossible,
        "Not possible on realm", "1");
    // Two gems double the damage to 40 and keep the 4 seconds of a single one, where the pattern
    // would give 8. Three gems are back on it with 3 x 4 = 12.
    row("Emerald", "Flawled", "2", s("+40 poison damage over 4 seconds"), s("+32% resist poison"),
        "+8 to dexterity", "5");
    row("Emerald", "Flawled", "3", s("+60 poison damage over 12 seconds"), s("+48% resist poison"),
        "+12 to dexterity", "5");
    row("Emerald", "Flawled", "4", s("+80 poison damage over 16 seconds"), s("+64% resist poison"),
        "+16 to dexterity", "5");
    row("Emerald", "Flawled", "5", s("+100 poison damage over 20 seconds"), kNotPossible, "Not possible on realm",
        "5");
    // Six gems keep the 20 seconds of five instead of 6 x 4 = 24.
    row("Emerald", "Flawled", "6", s("+120 poison damage over 20 seconds"), kNotPossible, "Not possible on realm",
        "5");
    row("Emerald", "Normal", "2", s("+80 poison damage over 10 seconds"), s("+44% resist poison"),
        "+12 to dexterity", "12");
    row("Emerald", "Normal", "3", s("+120 poison damage over 15 seconds"), s("+66% resist poison"),
        "+18 to dexterity", "12");
    // Here the pattern holds up to six gems: 6 x 100 = 600 damage over 6 x 7 = 42 seconds.
    row("Emerald", "Perfect", "6", s("+600 poison damage over 42 seconds"), kNotPossible, "Not possible on realm",
        "18");

    // From two gems on the helm text reads "to mana" instead of "Max Mana", and every weapon text
    // has a plus sign, also for Chipped and Normal, whose single-gem texts lack it.
    row("Saphire", "Chipped", "2", two("+2-6 cold damage", "- 2.0 sec Duration"), s("+24% resist cold"),
        "+20 to mana", "1");
    // The duration is multiplied and written with one decimal: 4 x 1.4 = 5.6 seconds. A whole
    // result keeps its zero, as in "2.0" above.
    row("Saphire", "Flawled", "4", two("+12-20 cold damage", "- 5.6 sec Duration"), s("+64% resist cold"),
        "+68 to mana", "5");
    row("Saphire", "Normal", "5", two("+20-35 cold damage", "- 10.0 sec Duration"), kNotPossible,
        "Not possible on realm", "12");
    row("Saphire", "Flawless", "4", two("+24-40 cold damage", "- 9.6 sec Duration"), s("+112% resist cold"),
        "+124 to mana", "15");
    row("Saphire", "Flawless", "5", two("+30-50 cold damage", "- 12.0 sec Duration"), kNotPossible,
        "Not possible on realm", "15");
    row("Saphire", "Flawless", "6", two("+36-60 cold damage", "- 14.4 sec Duration"), kNotPossible,
        "Not possible on realm", "15");
    row("Saphire", "Perfect", "3", two("+30-42 cold damage", "- 9.0 sec Duration"), s("+120% resist cold"),
        "+114 to mana", "18");

    // Trailing blank after "rating": Flawled, Normal and Perfect, never Chipped or Flawless.
    // No plus sign on the Flawled and Normal weapon texts.
    row("Diamond", "Chipped", "2", s("+56% damage vs. undead"), s("all resistances +12%"), "+40 to attack rating",
        "1");
    row("Diamond", "Chipped", "6", s("+168% damage vs. undead"), kNotPossible, "Not possible on realm", "1");
    row("Diamond", "Flawled", "2", s("68% damage vs. undead"), s("all resistances +16%"), "+80 to attack rating ",
        "5");
    row("Diamond", "Flawled", "6", s("204% damage vs. undead"), kNotPossible, "Not possible on realm", "5");
    row("Diamond", "Normal", "2", s("88% damage vs. undead"), s("all resistances +22%"), "+120 to attack rating ",
        "12");
    row("Diamond", "Normal", "4", s("176% damage vs. undead"), s("all resistances +44%"), "+240 to attack rating ",
        "12");
    row("Diamond", "Normal", "5", s("220% damage vs. undead"), kNotPossible, "Not possible on realm", "12");
    row("Diamond", "Normal", "6", s("264% damage vs. undead"), kNotPossible, "Not possible on realm", "12");
    // The plus sign on the weapon appears here although the single flawless diamond has none: 3 x
    // 54 = 162. Perfect does the same below, with 2 x 68 = 136.
    row("Diamond", "Flawless", "3", s("+162% damage vs. undead"), s("all resistances +42%"),
        "+240 to attack rating", "15");
    row("Diamond", "Perfect", "2", s("+136% damage vs. undead"), s("all resistances +38%"),
        "+200 to attack rating ", "18");
    row("Diamond", "Perfect", "3", s("+204% damage vs. undead"), s("all resistances +57%"),
        "+300 to attack rating ", "18");
    row("Diamond", "Perfect", "4", s("+272% damage vs. undead"), s("all resistances +76%"),
        "+400 to attack rating ", "18");
    row("Diamond", "Perfect", "6", s("+408% damage vs. undead"), kNotPossible, "Not possible on realm", "18");

    // Mana: Flawled stays 8, Perfect is 19 and 9 more per extra gem, the rest scale.
    row("Skull", "Chipped", "3", s("steals 6% life, 3% mana"), s("attacker takes 12 damage"),
        "replenish life +6, regenerate mana 24%", "1");
    // Life doubles from 3 to 6 while mana stays at the 8 of a single gem.
    row("Skull", "Flawled", "2", s("steals 4% life, 4% mana"), s("attacker takes 16 damage"),
        "replenish life +6, regenerate mana 8%", "5");
    row("Skull", "Flawled", "6", s("steals 12% life, 12% mana"), kNotPossible, "Not possible on realm", "5");
    row("Skull", "Normal", "4", s("steals 12% life, 8% mana"), s("attacker takes 48 damage"),
        "replenish life +12, regenerate mana 48%", "12");
    row("Skull", "Flawless", "5", s("steals 15% life, 15% mana"), kNotPossible, "Not possible on realm", "15");
    // Mana is 19 + 9 = 28 here, then 19 + 18 = 37 for three gems and 19 + 27 = 46 for four. Plain
    // multiplying would give 38, 57 and 76.
    row("Skull", "Perfect", "2", s("steals 8% life, 6% mana"), s("attacker takes 40 damage"),
        "replenish life +10, regenerate mana 28%", "18");
    row("Skull", "Perfect", "3", s("steals 12% life, 9% mana"), s("attacker takes 60 damage"),
        "replenish life +15, regenerate mana 37%", "18");
    row("Skull", "Perfect", "4", s("steals 16% life, 12% mana"), s("attacker takes 80 damage"),
        "replenish life +20, regenerate mana 46%", "18");
    // With five and six gems only the weapon still adds up: 5 x 4 = 20% life and 5 x 3 = 15% mana.
    row("Skull", "Perfect", "5", s("steals 20% life, 15% mana"), kNotPossible, "Not possible on realm", "18");
    row("Skull", "Perfect", "6", s("steals 24% life, 18% mana"), kNotPossible, "Not possible on realm", "18");
}

void TestGemBonusTable::severalGems()
{
    QFETCH(QString, type);
    QFETCH(QString, quality);
    QFETCH(QString, quantity);
    const auto found = gembonus::lookup(type, quality, quantity);
    QVERIFY(found);
    QTEST(found->weapon, "weapon");
    QTEST(found->shield, "shield");
    QTEST(found->armorHelm, "armor");
    QTEST(found->level, "level");
}

// The cells where the list once broke its own rule. Those that gave a wrong bonus (a fourth
// gem adding nothing, a miscopied number) now add up like the others; the rest keep the
// list's own sign, letter case and poison duration.
void TestGemBonusTable::exceptionCells_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("quality");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("text");

    // The slot is part of the tag because one combination can appear twice, as Topaz Normal 2 does
    // with its shield and its armor.
    auto cell = [](const char *type, const char *quality, const char *n, const char *slot, const QString &text) {
        QTest::addRow("%s %s %s %s", type, quality, n, slot)
            << QString::fromLatin1(type) << QString::fromLatin1(quality) << QString::fromLatin1(n)
            << QString::fromLatin1(slot) << text;
    };
    auto s = [](const char *t) { return QString::fromLatin1(t); };
    // Each text in this list also stands in severalGems_data, so a change of wording has to be
    // made in both places.
    cell("Ruby", "Chipped", "2", "weapon", s("6-8 fire damage"));
    // A fourth gem that adds: 4 x 28 = 112, where three gems give 84.
    cell("Ruby", "Flawless", "4", "shield", s("+112% resist fire"));
    cell("Topaz", "Normal", "2", "shield", s("44% resist lightning"));
    cell("Topaz", "Normal", "2", "armor", s("+32% Chance to Find Magic Items"));
    cell("Amethyst", "Normal", "3", "shield", s("+54 to defense"));
    cell("Amethyst", "Normal", "4", "shield", s("+72 to defense"));
    cell("Emerald", "Chipped", "2", "shield", s("24% resist poison"));
    cell("Emerald", "Chipped", "3", "shield", s("36% resist poison"));
    // The total of 60 follows the pattern, but the 15 seconds are the list's own; 6 x 3 would be
    // 18.
    cell("Emerald", "Chipped", "6", "weapon", s("+60 to poison damage over 15 seconds"));
    cell("Emerald", "Flawled", "2", "weapon", s("+40 poison damage over 4 seconds"));
    cell("Emerald", "Flawled", "3", "weapon", s("+60 poison damage over 12 seconds"));
    cell("Emerald", "Flawled", "4", "weapon", s("+80 poison damage over 16 seconds"));
    cell("Emerald", "Flawled", "5", "weapon", s("+100 poison damage over 20 seconds"));
    cell("Emerald", "Flawled", "6", "weapon", s("+120 poison damage over 20 seconds"));
    // The duration follows the pattern for both quantities: 5 x 2.4 = 12.0 and 6 x 2.4 = 14.4
    // seconds.
    cell("Saphire", "Flawless", "5", "weapon", two("+30-50 cold damage", "- 12.0 sec Duration"));
    cell("Saphire", "Flawless", "6", "weapon", two("+36-60 cold damage", "- 14.4 sec Duration"));
    // Adds up as 3 x 19 = 57, and with a fourth gem as 4 x 19 = 76.
    cell("Diamond", "Perfect", "3", "shield", s("all resistances +57%"));
    cell("Diamond", "Perfect", "4", "shield", s("all resistances +76%"));
}

void TestGemBonusTable::exceptionCells()
{
    QFETCH(QString, type);
    QFETCH(QString, quality);
    QFETCH(QString, quantity);
    QFETCH(QString, slot);
    const auto found = gembonus::lookup(type, quality, quantity);
    QVERIFY(found);
    // Any slot name other than "weapon" and "shield" falls through to the armor text, so a
    // misspelt slot in the data would compare the wrong field without a message of its own.
    const QString shown = slot == QLatin1String("weapon")   ? found->weapon
                          : slot == QLatin1String("shield") ? found->shield
                                                            : found->armorHelm;
    QTEST(shown, "text");
}

// A shield, a body armor and a helm have four sockets at most; weapons up to six.
void TestGemBonusTable::fiveAndSixGemsOnlyInWeapons()
{
    for (const QString &type : gembonus::typeKeys()) {
        for (const QString &quality : gembonus::qualityKeys()) {
            for (const char *n : {"5", "6"}) {
                const auto found = gembonus::lookup(type, quality, QString::fromLatin1(n));
                QVERIFY(found);
                QCOMPARE(found->shield, kNotPossible);
                QCOMPARE(found->armorHelm, kNotPossible);
                // Weapons must keep a real bonus at these quantities, so the text for "not
                // possible" may not spread to all three fields.
                QVERIFY(found->weapon != kNotPossible);
            }
            // The other side of the limit: up to four gems the shield and the helm must show a
            // bonus for every type and quality.
            for (const char *n : {"1", "2", "3", "4"}) {
                const auto found = gembonus::lookup(type, quality, QString::fromLatin1(n));
                QVERIFY(found);
                QVERIFY(found->shield != kNotPossible);
                QVERIFY(found->armorHelm != kNotPossible);
            }
        }
    }
}

// Each of the 210 key combinations gives one complete set of texts, the same every time:
// the picture and level of its row, a two-line weapon text for Saphire only, no empty text.
void TestGemBonusTable::everyCombinationHasOneSetOfTexts()
{
    // Runs parallel to qualityKeys(): the level at position q belongs to the quality at position
    // q. Reordering the keys or adding a quality means changing this list too.
    const QStringList levels{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("12"), QStringLiteral("15"),
                             QStringLiteral("18")};
    QSet<QString> seen;
    int combinations = 0;
    for (const QString &type : gembonus::typeKeys()) {
        for (qsizetype q = 0; q < gembonus::qualityKeys().size(); ++q) {
            const QString quality = gembonus::qualityKeys().at(q);
            // The single-gem row supplies the picture that all six quantities of the same type and
            // quality must share.
            const QString picture = gembonus::lookup(type, quality, QStringLiteral("1"))->picture;
            for (const QString &n : gembonus::quantityKeys()) {
                const auto first = gembonus::lookup(type, quality, n);
                // A second lookup with the same keys has to give equal texts, which rules out a
                // result that depends on earlier calls.
                const auto again = gembonus::lookup(type, quality, n);
                QVERIFY(first && again);
                QCOMPARE(*first, *again);
                QCOMPARE(first->picture, picture);
                QCOMPARE(first->level, levels.at(q));
                for (const QString &t : {first->weapon, first->shield, first->armorHelm}) {
                    // Trimming makes a text of nothing but blanks count as empty. The trailing
                    // blank of the Diamond texts passes, as the rest of the text remains.
                    QVERIFY2(!t.trimmed().isEmpty(), qPrintable(type + quality + n));
                    // "%1" and "%2" are the place markers of QString::arg. One left in a text
                    // would mean that a number was not filled in.
                    QVERIFY(!t.contains(QStringLiteral("%1")) && !t.contains(QStringLiteral("%2")));
                }
                const bool saphire = type == QLatin1String("Saphire");
                QCOMPARE(first->weapon.count(QStringLiteral("\r\n")), saphire ? 1 : 0);
                // Counting the LF alone as well shows that each one belongs to a CR LF pair: a
                // stray LF would make this count higher than the one above.
                QCOMPARE(first->weapon.count(QLatin1Char('\n')), saphire ? 1 : 0);
                QVERIFY(!first->shield.contains(QLatin1Char('\n')) && !first->armorHelm.contains(QLatin1Char('\n')));
                // The separator keeps the three keys apart in the joined string. The set catches a
                // key listed twice, which the plain counter would count as one more combination.
                seen.insert(type + QLatin1Char('|') + quality + QLatin1Char('|') + n);
                ++combinations;
            }
        }
    }
    // 7 types x 5 qualities x 6 quantities = 210. A new key in one of the lists changes this
    // number, and the set size below with it.
    QCOMPARE(combinations, 210);
    QCOMPARE(seen.size(), 210);
}

void TestGemBonusTable::lookupKeys_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("quality");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("matches");

    // The tag is a separate argument, since keys that differ by a blank or are empty would be hard
    // to tell apart in a failure message.
    auto row = [](const char *name, const char *type, const char *quality, const char *n, bool matches) {
        QTest::newRow(name) << QString::fromLatin1(type) << QString::fromLatin1(quality) << QString::fromLatin1(n)
                            << matches;
    };
    row("all keys", "Ruby", "Chipped", "1", true);
    row("last keys", "Skull", "Perfect", "6", true);
    // These are the texts the calculator window has in its fields before a choice. No match is the
    // expected answer for them, not an error.
    row("prompts", "Choose a type", "Choose a quality", "Choose Quantity", false);
    row("type prompt", "Choose a type", "Chipped", "1", false);
    row("quality prompt", "Ruby", "Choose a quality", "1", false);
    row("quantity prompt", "Ruby", "Chipped", "Choose Quantity", false);
    row("lower-case type", "ruby", "Chipped", "1", false);
    row("upper-case type", "RUBY", "Chipped", "1", false);
    row("lower-case quality", "Ruby", "chipped", "1", false);
    row("leading blank", " Ruby", "Chipped", "1", false);
    row("trailing blank", "Ruby", "Chipped ", "1", false);
    // The quantity is a text key like the others. This row and the next three would read as 1 when
    // converted to a number, yet none of them matches.
    row("blank before quantity", "Ruby", "Chipped", " 1", false);
    row("blank after quantity", "Ruby", "Chipped", "1 ", false);
    row("leading zero", "Ruby", "Chipped", "01", false);
    row("decimal quantity", "Ruby", "Chipped", "1.0", false);
    row("zero", "Ruby", "Chipped", "0", false);
    row("seven", "Ruby", "Chipped", "7", false);
    row("empty quantity", "Ruby", "Chipped", "", false);
    // The table's key is "Saphire" with one p, so the usual spelling is not accepted in its place.
    row("game spelling Sapphire", "Sapphire", "Normal", "1", false);
    row("picture stem", "Emeral", "Normal", "1", false);
    // This row and the next differ by one letter: the table's key is "Flawled", and "Flawed" must
    // not match although gemKindsMatchTheCube meets that word in the game's names.
    row("Flawed", "Emerald", "Flawed", "1", false);
    row("Flawled", "Emerald", "Flawled", "1", true);
}

void TestGemBonusTable::lookupKeys()
{
    QFETCH(QString, type);
    QFETCH(QString, quality);
    QFETCH(QString, quantity);
    // Only whether a result exists is compared. The texts behind the matching keys are checked by
    // the row tests above.
    QTEST(gembonus::lookup(type, quality, quantity).has_value(), "matches");
}

// The gem kinds against the Cube's gem upgrades (rows of the game's cube recipes,
// tests/gems/data/cube-gems.tsv): "3 Chipped Rubies -> Flawed Ruby" for each type and quality
// but the best. Every type the Cube names is a kind, each quality leads to the next one in
// the table's order, and a gem is named as the game names it ("Standard" is the normal gem,
// which carries no quality word).
void TestGemBonusTable::gemKindsMatchTheCube()
{
    // Captures the quality going in, the quality coming out and the type in the singular. "3
    // Chipped Rubies -> Flawed Ruby" gives "Chipped", "Flawed" and "Ruby"; the plural is matched
    // but not captured. The anchors make a row with anything before or after it fail.
    static const QRegularExpression row(QStringLiteral("^3 (\\w+) \\w+ -> (\\w+) (\\w+)$"));
    // Turns the game's quality word into the number of the enum value, so that two neighbouring
    // qualities can be compared by adding one. An unknown word gives -1.
    const auto quality = [](const QString &word) {
        for (const gems::QualityKind &q : gems::kQualities)
            if (word == QString::fromLatin1(q.word) || (q.quality == gems::Quality::Normal && word == u"Standard"))
                return int(q.quality);
        return -1;
    };
    // Compares with the name in the kind table, letter case included. An unknown name gives -1, as
    // for the quality.
    const auto type = [](const QString &name) {
        for (const gems::TypeKind &t : gems::kTypes)
            if (name == QString::fromLatin1(t.name))
                return int(t.type);
        return -1;
    };
    QSet<int> types;
    int rows = 0;
    for (const QString &description : cubeDescriptions(QStringLiteral(TAMBERLOW_TEST_DATA "/cube-gems.tsv"))) {
        const QRegularExpressionMatch m = row.match(description);
        // A row of another shape fails the test and prints its text, instead of being skipped and
        // leaving a gap.
        QVERIFY2(m.hasMatch(), qPrintable(description));
        const int from = quality(m.captured(1));
        const int to = quality(m.captured(2));
        const int t = type(m.captured(3));
        QVERIFY2(from >= 0 && t >= 0, qPrintable(description));
        // This also covers an unknown target word: from is at least 0 here, so to must be at least
        // 1 and a -1 cannot pass. It relies on the enum values rising by one from quality to
        // quality.
        QCOMPARE(to, from + 1);
        // The name the game gives the result. For "Standard" it is the type alone, so "Standard
        // Ruby" becomes "Ruby"; other qualities keep their word, as in "Flawed Ruby".
        const QString made = m.captured(2) == u"Standard" ? m.captured(3) : m.captured(2) + u' ' + m.captured(3);
        QCOMPARE(gems::gemName(gems::Type(t), gems::Quality(to)), made);
        types.insert(t);
        ++rows;
    }
    // The loop would pass on an empty file. This count demands that every type was seen, and the
    // next one that there is a row for each step between qualities: five qualities make four
    // steps, so seven types need 28 rows.
    QCOMPARE(types.size(), gems::kTypeCount);
    QCOMPARE(rows, gems::kTypeCount * (gems::kQualityCount - 1));
}

// The lookup and the cube rows need no application object, so this macro creates none. A test
// added here that uses widgets or an event loop would need another one.
QTEST_APPLESS_MAIN(TestGemBonusTable)
#include "tst_gem_bonus_table.moc"
