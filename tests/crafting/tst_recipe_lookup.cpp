// The recipe lookup over both built-in tables: exact keys, first match, what a row sets and
// what it leaves alone, the shape of the tables, and odd texts written out by hand.

#include "libs/crafting/recipe_lookup.h"
#include "libs/crafting/recipe_tables.h"

#include <QSet>
#include <QTest>

using namespace crafting;

namespace {

// Holds the recipe lookup to its two built-in tables, where a row is found by the exact texts of
// recipe, item type and rune. Data slots carry a Table value, which tableOf() turns into the table
// to search; recipeLookup() then gives the row and showRecipe() copies its texts into a
// RecipeBoxes. Some tests compare single rows with texts typed here, others walk a whole table for
// its order, sizes and unique keys. What a RecipeBoxes held before a call matters, because a miss
// changes none of it and a row without a secondary recipe leaves the secondary pair alone.
enum class Table { Current, Old };

CraftedRecipeTable tableOf(Table t)
{
    return t == Table::Current ? currentRecipeTable() : oldRecipeTable();
}

// Joins the three key texts for the set of seen keys and for failure messages. The bar keeps the
// parts distinct as long as no part contains one, and none of the entries that listEntries()
// expects does.
QString keyOf(const CraftedRecipeRow &row)
{
    return row.recipe.toString() + u'|' + row.itemType.toString() + u'|' + row.rune.toString();
}

// What all four boxes of a fresh RecipeBoxes are expected to hold, so finding it after a call
// means that nothing was written there.
const QString kNone = QStringLiteral("None");

} // namespace

// Lets QFETCH and addColumn carry a Table. It stands outside the unnamed namespace because the
// macro specialises a Qt template and has to be used at global scope.
Q_DECLARE_METATYPE(Table)

class TestRecipeLookup : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs a test with its rows by name, the data slot being the test's name plus _data.
    // Renaming only one of the two leaves the test without rows, and its QFETCH calls with nothing
    // to fetch.
    void lookup_data();
    void lookup();
    void noMatchKeepsEveryBox_data();
    void noMatchKeepsEveryBox();
    void secondaryRecipeStaysAfterARowWithoutOne();
    void familyCounts_data();
    void familyCounts();
    void keysAreUniqueAndAreListEntries_data();
    void keysAreUniqueAndAreListEntries();
    void onlyTheDemonheadRowHasASecondaryRecipe();
    void listEntries();
    void oddTexts_data();
    void oddTexts();
};

// Each case: the three texts and the ingredients and preset mods expected, or empty
// expectations when nothing may match.
void TestRecipeLookup::lookup_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<QString>("itemType");
    QTest::addColumn<QString>("rune");
    QTest::addColumn<QString>("ingredients");
    QTest::addColumn<QString>("presetMods");

    // Default-constructed and therefore null, which is more than empty: lookup() asks isNull() to
    // decide that a row expects no match. An empty but non-null text here would send the case down
    // the branch that demands a row.
    const QString none;
    // These cases must miss in both tables. The tag goes into each row's name, so that a failure
    // tells which table it came from.
    for (Table t : {Table::Current, Table::Old}) {
        const char *tag = t == Table::Current ? "current" : "old";
        QTest::addRow("%s: all three prompts", tag)
            << t << "Choose a Recipe" << "Choose Item Type" << "Choose a Rune" << none << none;
        // Blood Recipe, Weapons, Ort is a row of both tables. The prompt, case and blank cases
        // from here on change just one of those three texts, so each shows that a single wrong key
        // is enough for a miss.
        QTest::addRow("%s: recipe prompt", tag) << t << "Choose a Recipe" << "Weapons" << "Ort" << none << none;
        QTest::addRow("%s: item type prompt", tag)
            << t << "Blood Recipe" << "Choose Item Type" << "Ort" << none << none;
        QTest::addRow("%s: rune prompt", tag) << t << "Blood Recipe" << "Weapons" << "Choose a Rune" << none << none;
        QTest::addRow("%s: Zod has no row", tag) << t << "Blood Recipe" << "Weapons" << "Zod" << none << none;
        QTest::addRow("%s: recipe typed lower case", tag)
            << t << "blood recipe" << "Weapons" << "Ort" << none << none;
        QTest::addRow("%s: rune typed lower case", tag) << t << "Blood Recipe" << "Weapons" << "ort" << none << none;
        // Keys are compared without trimming. A caller that passes typed text with a stray blank
        // gets no row, and its boxes stay as they are.
        QTest::addRow("%s: trailing blank on a key", tag)
            << t << "Blood Recipe " << "Weapons" << "Ort" << none << none;
        QTest::addRow("%s: leading blank on a key", tag)
            << t << "Blood Recipe" << " Weapons" << "Ort" << none << none;
        QTest::addRow("%s: rune written with Rune", tag)
            << t << "Blood Recipe" << "Weapons" << "Ort Rune" << none << none;
        QTest::addRow("%s: empty texts", tag) << t << "" << "" << "" << none << none;
    }

    // Current table.
    QTest::newRow("current: Blood Weapons Ort")
        << Table::Current << "Blood Recipe" << "Weapons" << "Ort"
        << "Magical Axe (any) + Jewel + Ort Rune + Perfect Ruby"
        << "1-4% Life Leech +10-20 Hit Points +35-60% Enhanced Damage";
    QTest::newRow("current: Blood Belts Nef (heavy gloves)")
        << Table::Current << "Blood Recipe" << "Belts, Boots, Gloves" << "Nef"
        << "Magical Heavy Gloves + Jewel + Nef Rune + Perfect Ruby"
        << "1-3% Life Leech +10-20 Hit Points 5-10% Chance of Crushing Blow";
    QTest::newRow("current: El has no row under Blood Weapons")
        << Table::Current << "Blood Recipe" << "Weapons" << "El" << none << none;
    // Five item types times six runes give 30 cases. The current table has no Caster family at
    // all, though recipeEntries() still offers the name, so choosing it has to end in a plain
    // miss. Some of these keys, such as Shields with Hel, do have a row in the old table.
    for (const char *type : {"Weapons", "Body Armor and Headgear", "Belts, Boots, Gloves", "Shields", "Jewelry"})
        for (const char *rune : {"Ort", "Ral", "Eth", "Ith", "Hel", "Tal"})
            QTest::addRow("current: Caster %s %s", type, rune)
                << Table::Current << "Caster Recipe" << type << rune << none << none;
    QTest::newRow("current: Deadly Um")
        << Table::Current << "Deadly Recipe" << "Belts, Boots, Gloves" << "Um"
        << "Sharkskin Gloves + Jewel + Um + Perfect Skull"
        << "2-10% Chance of Crushing Blow 2-10% Chance of Deadly Strike +5-15% Defense";
    // The blank at the end belongs to the expected text. The comparison is exact, so trimming it
    // here or in the table breaks the case.
    QTest::newRow("current: Safety Jewelry Amn (trailing blank)")
        << Table::Current << "Safety Recipe" << "Jewelry" << "Amn" << "Magical Ring + Jewel + Amn Rune + Perfect Emerald"
        << "Damage Reduced by 1-4, Magic Damage Reduced by 1-2 +1-5 to Vitality ";
    QTest::newRow("current: a key of the old table only")
        << Table::Current << "Blood Recipe" << "Weapons" << "Fal" << none << none;

    // Old table.
    QTest::newRow("old: Blood Armor Amn (leading blanks)")
        << Table::Old << "Blood Recipe" << "Body Armor and Headgear" << "Amn"
        << " Magical Spired Helm + Jewel + Amn Rune + Perfect Ruby"
        << " 2-6% Life Leech +15-25 Hit Points 8-15% Chance of Deadly Strike";
    QTest::newRow("old: Caster Armor El (mask)")
        << Table::Old << "Caster Recipe" << "Body Armor and Headgear" << "El"
        << "Magical Mask + Jewel + El Rune + Perfect Amethyst"
        << "Regenerate Mana 4-12% +10-20 Mana 1-4% Mana Steal";
    QTest::newRow("old: Caster Armor Amn has no row")
        << Table::Old << "Caster Recipe" << "Body Armor and Headgear" << "Amn" << none << none;
    QTest::newRow("old: Hit Power Belts Dol (Vampirefang)")
        << Table::Old << "Hit Power Recipe" << "Belts, Boots, Gloves" << "Dol"
        << "Vampirefang Belt + Jewel + Dol Rune + Perfect Sapphire "
        << "7-12% Chance To Cast Level 8 Frost Nova When Hit, 20-35% Goes To Mana, Attackers Takes Damage of 8-20";
    QTest::newRow("old: Caster Belts Tir")
        << Table::Old << "Caster Recipe" << "Belts, Boots, Gloves" << "Tir"
        << "Magical Bracers + 1 Jewel + 1 Tir Rune + Perfect Amethyst"
        << "Regenerate Mana 4-12% +10-20 Mana +1-3 Mana Per Kill";
    // The preset mods equal those of the Caster Belts Tir case above, so only the ingredients show
    // that the right row was found.
    QTest::newRow("old: Caster Armor Ith, same mods as Tir")
        << Table::Old << "Caster Recipe" << "Body Armor and Headgear" << "Ith"
        << "Magical Plate Mail + 1 Jewel + Ith Rune + Perfect Amethyst"
        << "Regenerate Mana 4-12% +10-20 Mana +1-3 Mana Per Kill";
    QTest::newRow("old: Shae as the rune list names it")
        << Table::Old << "Blood Recipe" << "Belts, Boots, Gloves" << "Shae"
        << "Magical Vampirebone Gloves + Jewel + Shae Rune + Perfect Ruby"
        << "2-6% Life Leech +20 Hit Points 8-15% Chance of Crushing Blow";
    // Keys follow the spelling of runeEntries(), which has Shae and Po but neither Shael nor Io.
    // Respelling a rune in the list alone would leave its rows out of reach, and
    // keysAreUniqueAndAreListEntries() would then fail.
    QTest::newRow("old: Shael, the rune's own name, has no row")
        << Table::Old << "Blood Recipe" << "Belts, Boots, Gloves" << "Shael" << none << none;
    QTest::newRow("old: Io, the rune's own name, has no row")
        << Table::Old << "Blood Recipe" << "Body Armor and Headgear" << "Io" << none << none;
    QTest::newRow("old: Deadly Mal (no Magical)")
        << Table::Old << "Deadly Recipe" << "Belts, Boots, Gloves" << "Mal" << "Belt + Jewel + Mal Rune + Perfect Skull"
        << "2-10% Chance of Crushing Blow, 2-10% Chance of Deadly Strike, +5-15% Enhanced Defense";
    QTest::newRow("old: a key of the current table only")
        << Table::Old << "Deadly Recipe" << "Belts, Boots, Gloves" << "Ith" << none << none;
}

// Asks twice, once for the row itself and once through showRecipe(), and requires both to agree on
// whether there is a match. A null `ingredients` means that a miss is expected and the fresh boxes
// must still read None; otherwise the row and the boxes must both carry the expected texts.
void TestRecipeLookup::lookup()
{
    QFETCH(Table, table);
    QFETCH(QString, recipe);
    QFETCH(QString, itemType);
    QFETCH(QString, rune);
    QFETCH(QString, ingredients);
    QFETCH(QString, presetMods);

    // The table returned by tableOf() is a temporary that ends with this statement, while `row` is
    // read further down. The rows therefore have to outlive the table object that leads to them.
    const CraftedRecipeRow *row = recipeLookup(tableOf(table), recipe, itemType, rune);
    RecipeBoxes boxes;
    const bool matched = showRecipe(tableOf(table), recipe, itemType, rune, boxes);
    QCOMPARE(matched, row != nullptr);
    if (ingredients.isNull()) {
        QVERIFY(!row);
        QCOMPARE(boxes.ingredients, kNone);
        QCOMPARE(boxes.presetMods, kNone);
    } else {
        QVERIFY(row);
        QCOMPARE(row->ingredients.toString(), ingredients);
        QCOMPARE(row->presetMods.toString(), presetMods);
        QCOMPARE(boxes.ingredients, ingredients);
        QCOMPARE(boxes.presetMods, presetMods);
    }
    // Checked for hits and misses alike, so the one row with a secondary recipe, old Caster
    // Shields Hel, can't be added to this test's data. secondaryRecipeStaysAfterARowWithoutOne()
    // covers it instead.
    QCOMPARE(boxes.secondaryIngredients, kNone);
    QCOMPARE(boxes.secondaryPresetMods, kNone);
}

// After a match, a lookup that matches nothing leaves all four boxes as they were.
void TestRecipeLookup::noMatchKeepsEveryBox_data()
{
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<QString>("itemType");
    QTest::addColumn<QString>("rune");
    // Each case differs in one text from Caster Recipe, Shields, Hel, the key that the test
    // matches first.
    QTest::newRow("rune without a row") << "Caster Recipe" << "Shields" << "El";
    QTest::newRow("prompt") << "Caster Recipe" << "Choose Item Type" << "Hel";
    QTest::newRow("Zod") << "Caster Recipe" << "Shields" << "Zod";
    QTest::newRow("lower case") << "caster recipe" << "Shields" << "Hel";
}

// The first call uses the one row that fills all four boxes, so none of them still reads None when
// the miss comes. Starting from fresh boxes would prove less: a showRecipe() that reset them to
// None on a miss would then pass unnoticed.
void TestRecipeLookup::noMatchKeepsEveryBox()
{
    QFETCH(QString, recipe);
    QFETCH(QString, itemType);
    QFETCH(QString, rune);
    RecipeBoxes boxes;
    QVERIFY(showRecipe(oldRecipeTable(), u"Caster Recipe", u"Shields", u"Hel", boxes));
    const RecipeBoxes before = boxes;
    QVERIFY(!showRecipe(oldRecipeTable(), recipe, itemType, rune, boxes));
    QCOMPARE(boxes.ingredients, before.ingredients);
    QCOMPARE(boxes.presetMods, before.presetMods);
    QCOMPARE(boxes.secondaryIngredients, before.secondaryIngredients);
    QCOMPARE(boxes.secondaryPresetMods, before.secondaryPresetMods);
}

// Two matches go into the same boxes. The Hel row has a secondary recipe and sets all four; the
// Eth row has none and sets only the main pair. The secondary pair thus still describes the
// earlier match, and code reading it after a hit can't assume that it belongs to the row just
// found.
void TestRecipeLookup::secondaryRecipeStaysAfterARowWithoutOne()
{
    RecipeBoxes boxes;
    QVERIFY(showRecipe(oldRecipeTable(), u"Caster Recipe", u"Shields", u"Hel", boxes));
    QCOMPARE(boxes.ingredients, QStringLiteral("Magical Demonhead + Jewel + Hel Rune + Perfect Amethyst"));
    QCOMPARE(boxes.presetMods, QStringLiteral("Regenerate Mana 7-12% +15-25 Mana +15-25% To Block Rate"));
    QCOMPARE(boxes.secondaryIngredients, QStringLiteral("Magical Luna + Jewel + Hel Rune + Perfect Amethyst"));
    QCOMPARE(boxes.secondaryPresetMods, QStringLiteral("Regenerate Mana 7-12% +15-25 Mana +8-15% To Block Rate"));

    // The main mods go from +15-25% to +5-10% To Block Rate, while the secondary mods keep the
    // +8-15% of the Hel row. A new RecipeBoxes here would hide that.
    QVERIFY(showRecipe(oldRecipeTable(), u"Caster Recipe", u"Shields", u"Eth", boxes));
    QCOMPARE(boxes.ingredients, QStringLiteral("Magical Shield + Jewel + Eth Rune + Perfect Amethyst"));
    QCOMPARE(boxes.presetMods, QStringLiteral("Regenerate Mana 4-12% +10-20 Mana +5-10% To Block Rate"));
    QCOMPARE(boxes.secondaryIngredients, QStringLiteral("Magical Luna + Jewel + Hel Rune + Perfect Amethyst"));
    QCOMPARE(boxes.secondaryPresetMods, QStringLiteral("Regenerate Mana 7-12% +15-25 Mana +8-15% To Block Rate"));
}

// Rows of one family stand together, the families in their table order and sizes.
void TestRecipeLookup::familyCounts_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QList<int>>("counts");
    QTest::newRow("current") << Table::Current
                             << QStringList{"Blood Recipe", "Deadly Recipe", "Hit Power Recipe", "Safety Recipe"}
                             << QList<int>{9, 4, 9, 9};
    QTest::newRow("old") << Table::Old
                         << QStringList{"Blood Recipe", "Caster Recipe", "Hit Power Recipe", "Safety Recipe",
                                        "Deadly Recipe"}
                         << QList<int>{18, 17, 18, 18, 4};
}

// Counts runs of equal recipe names, not totals per name. A family split by another one shows up
// twice: rows in the order Blood, Deadly, Blood would give three entries in `seen` and fail, even
// with the right number of rows for each.
void TestRecipeLookup::familyCounts()
{
    QFETCH(Table, table);
    QFETCH(QStringList, families);
    QFETCH(QList<int>, counts);
    QStringList seen;
    QList<int> seenCounts;
    for (const CraftedRecipeRow &row : tableOf(table)) {
        // The empty check has to come first, since last() may not be called on an empty list.
        if (seen.isEmpty() || seen.last() != row.recipe) {
            seen.append(row.recipe.toString());
            // Starts at 0 because the increment below also runs for the row that opens the family.
            seenCounts.append(0);
        }
        ++seenCounts.last();
    }
    QCOMPARE(seen, families);
    QCOMPARE(seenCounts, counts);
    // The family counts add up to the same totals: 9 + 4 + 9 + 9 = 31 and 18 + 17 + 18 + 18 + 4 =
    // 75. Adding a row means changing its family's count and this number together.
    QCOMPARE(tableOf(table).size(), table == Table::Current ? 31u : 75u);
}

// Every row can be reached: its keys are entries of the three lists, and no earlier row
// hides it by sharing all three.
void TestRecipeLookup::keysAreUniqueAndAreListEntries_data()
{
    QTest::addColumn<Table>("table");
    QTest::newRow("current") << Table::Current;
    QTest::newRow("old") << Table::Old;
}

// Takes every row of the table as if it had been picked from the lists. The duplicate check comes
// before the insert, so the message names the key at its second appearance, which is the row that
// a first-match lookup could not reach.
void TestRecipeLookup::keysAreUniqueAndAreListEntries()
{
    QFETCH(Table, table);
    const QStringList recipes = recipeEntries();
    const QStringList types = itemTypeEntries();
    const QStringList runeNames = runeEntries();
    QSet<QString> keys;
    for (const CraftedRecipeRow &row : tableOf(table)) {
        const QString key = keyOf(row);
        QVERIFY2(!keys.contains(key), qPrintable(key));
        keys.insert(key);
        QVERIFY2(recipes.contains(row.recipe.toString()), qPrintable(key));
        QVERIFY2(types.contains(row.itemType.toString()), qPrintable(key));
        QVERIFY2(runeNames.contains(row.rune.toString()), qPrintable(key));
        // Compares addresses, not texts, so the lookup has to land on this very row. That works
        // because each tableOf() call leads to the same rows in memory; a table that copied its
        // rows for every call would fail here.
        QCOMPARE(recipeLookup(tableOf(table), row.recipe, row.itemType, row.rune), &row);
    }
}

// lookup() counts on this when it expects None in both secondary boxes for all its cases. Giving
// another row a secondary recipe means changing this test, and also lookup() if that row is among
// its cases.
void TestRecipeLookup::onlyTheDemonheadRowHasASecondaryRecipe()
{
    for (const CraftedRecipeRow &row : currentRecipeTable())
        QVERIFY2(!row.secondary, qPrintable(keyOf(row)));
    // The loop checks only the rows that have a secondary recipe and would pass if there were
    // none. The count makes sure that the row is there.
    int withSecondary = 0;
    for (const CraftedRecipeRow &row : oldRecipeTable()) {
        if (row.secondary) {
            ++withSecondary;
            QCOMPARE(keyOf(row), QStringLiteral("Caster Recipe|Shields|Hel"));
        }
    }
    QCOMPARE(withSecondary, 1);
}

void TestRecipeLookup::listEntries()
{
    // The order counts as well as the names. The extra parentheses around each list are needed
    // because the preprocessor would otherwise take the commas between the braces as separating
    // macro arguments.
    QCOMPARE(recipeEntries(), (QStringList{"Blood Recipe", "Caster Recipe", "Hit Power Recipe", "Safety Recipe",
                                           "Deadly Recipe"}));
    QCOMPARE(itemTypeEntries(),
             (QStringList{"Weapons", "Body Armor and Headgear", "Belts, Boots, Gloves", "Shields", "Jewelry"}));
    // An entry in this list doesn't promise a row: Zod is the last of the 33, and the Zod cases
    // above expect a miss.
    QCOMPARE(runeEntries(),
             (QStringList{"El",  "Eld", "Tir", "Nef", "Eth", "Ith", "Tal", "Ral",  "Ort", "Thul", "Amn",
                          "Sol", "Shae", "Dol", "Hel", "Po", "Lum", "Ko",  "Fal",  "Lem", "Pul",  "Um",
                          "Mal", "Ist", "Gul", "Vex", "Ohm", "Lo",  "Sur", "Ber",  "Jo", "Cham", "Zod"}));
    // The prompts are not among the entries above, and each row's keys must be, so a box still
    // showing its prompt can't match. lookup_data() types these texts out again and has to change
    // with them.
    QCOMPARE(kRecipePrompt, u"Choose a Recipe");
    QCOMPARE(kItemTypePrompt, u"Choose Item Type");
    QCOMPARE(kRunePrompt, u"Choose a Rune");
}

// Texts with doubled, leading or trailing blanks, odd spelling or a missing word, written
// out here by hand.
void TestRecipeLookup::oddTexts_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<QString>("itemType");
    QTest::addColumn<QString>("rune");
    QTest::addColumn<QString>("ingredients");
    QTest::addColumn<QString>("presetMods");

    // Two blanks stand between Ith and Rune. Here and in the cases below the table's text is
    // compared character by character, so tidying up a blank, a spelling or a capital on one side
    // only makes the case fail.
    QTest::newRow("current: doubled blank, Ith")
        << Table::Current << "Blood Recipe" << "Shields" << "Ith"
        << "Magical Spiked Shield + Jewel + Ith  Rune + Perfect Ruby"
        << "1-4% Life Leech +10-20 Hit Points Attacker takes Damage 4-7";
    QTest::newRow("current: doubled blank, Amn")
        << Table::Current << "Blood Recipe" << "Jewelry" << "Amn" << "Magical Amulet + Jewel + Amn  Rune + Perfect Ruby"
        << "1-4% Life Leech +10-20 Hit Points 5-10% Faster Walk/Run";
    // Besides the blank after Ruby, "Hit points" has a small p here, where the two cases above
    // have "Hit Points".
    QTest::newRow("current: trailing blank in ingredients")
        << Table::Current << "Blood Recipe" << "Body Armor and Headgear" << "Thul"
        << "Magical Plate Mail + Jewel + Thul Rune + Perfect Ruby "
        << "1-3% Life Leech +10-20 Hit points 1-3 Demon Heal";
    QTest::newRow("current: without Magical, without Rune")
        << Table::Current << "Deadly Recipe" << "Belts, Boots, Gloves" << "Mal"
        << "Demonhide Belt + Jewel + Mal + Perfect Skull"
        << "2-10% Chance of Crushing Blow 2-10% Chance of Deadly Strike +5-15% Defense";
    QTest::newRow("current: trailing blank in mods")
        << Table::Current << "Safety Recipe" << "Belts, Boots, Gloves" << "Ral"
        << "Magical Gauntlets + Jewel + Ral Rune + Perfect Emerald"
        << "Damage Reduced by 1-4, Magic Damage Reduced by 1-2 +10-30% Enhanced Damage +5-10% Cold Resistance ";
    // The mods are two literals that the compiler joins. The blank after "Monsters" at the end of
    // the first one is what separates it from "To Flee".
    QTest::newRow("current: Hit Power without Rune")
        << Table::Current << "Hit Power Recipe" << "Jewelry" << "Thul"
        << "Magical Amulet + Jewel + Thul + Perfect Sapphire"
        << "5% Chance To Cast Level 4 Frost Nova When Struck, Attacker takes Damage of 3-10, +Hit Causes Monsters "
           "To Flee 5-15%";

    // "Saphire" with one p is the expected text for this row and the next, while the Po and
    // Shields cases of the same family expect "Sapphire".
    QTest::newRow("old: Perfect Saphire, Ort")
        << Table::Old << "Hit Power Recipe" << "Weapons" << "Ort" << "Magical Weapon + Jewel + Ort Rune + Perfect Saphire"
        << "Chance to Cast Frost Nova on Hit 5-8%, Attacker Takes Damage of 5-10, +34-67% Enhanced Damage";
    QTest::newRow("old: Perfect Saphire, Fal")
        << Table::Old << "Hit Power Recipe" << "Weapons" << "Fal" << "Magical Weapon + Jewel + Fal Rune + Perfect Saphire"
        << "Chance to Cast Frost Nova on Hit 7-12%, Attacker Takes Damage of 8-20, +40-80% Enhanced Damage";
    // Both percent signs are expected in the text. It is plain column data and not a format
    // string, so "35%%" doesn't shrink to "35%".
    QTest::newRow("old: doubled percent sign")
        << Table::Old << "Hit Power Recipe" << "Body Armor and Headgear" << "Po"
        << "Magical Archon Plate + Jewel + Po Rune + Perfect Sapphire "
        << "5-8% Chance To Cast Level 8 Frost Nova When Struck, Hit Causes Monsters To Flee 20-35%%, Attackers "
           "Takes Damage of 8-20";
    QTest::newRow("old: Perfect Sapphire with trailing blank, Shields Hel")
        << Table::Old << "Hit Power Recipe" << "Shields" << "Hel" << "Magical Ward + Jewel + Hel Rune + Perfect Sapphire "
        << "5-8% Chance To Cast Level 8 Frost Nova When Struck, +8-15% To Block Rate, Attackers Takes Damage of 8-20";
    QTest::newRow("old: 1 Jewel, 1 Ort Rune")
        << Table::Old << "Blood Recipe" << "Weapons" << "Ort" << "Magical Weapon + 1 Jewel + 1 Ort Rune + 1 Perfect Ruby"
        << "1-4% Life Leech + 10 Life +34-67% Enhanced Damage";
    QTest::newRow("old: trailing blank, Ith Demon Heal")
        << Table::Old << "Blood Recipe" << "Body Armor and Headgear" << "Ith"
        << "Magical Field Plate + Jewel + Ith Rune + Perfect Ruby"
        << "1-4% Life Leech +10-20 Hit points 1-3 Demon Heal ";
    // The old Deadly rows tested here share one mods text, with commas and "Enhanced Defense". The
    // current Deadly rows have no commas and say just "Defense", so a text can't be carried over
    // from one table's cases to the other's.
    QTest::newRow("old: Magic War Hat")
        << Table::Old << "Deadly Recipe" << "Body Armor and Headgear" << "Lem"
        << "Magic War Hat + Jewel + Lem Rune + Perfect Skull"
        << "2-10% Chance of Crushing Blow, 2-10% Chance of Deadly Strike, +5-15% Enhanced Defense";
    QTest::newRow("old: Boots without Magical")
        << Table::Old << "Deadly Recipe" << "Belts, Boots, Gloves" << "Pul" << "Boots + Jewel + Pul Rune + Perfect Skull"
        << "2-10% Chance of Crushing Blow, 2-10% Chance of Deadly Strike, +5-15% Enhanced Defense";
    QTest::newRow("old: Po row, mana per kill")
        << Table::Old << "Caster Recipe" << "Body Armor and Headgear" << "Po"
        << "Magical Hellforged Plate + Jewel + Po Rune + Perfect Amethyst"
        << "Regenerate Mana 7-21% +15-25 Mana +2-5 Mana Per Kill";
    // The mods differ from those of the Po case above only by the blank at the end.
    QTest::newRow("old: Shae with trailing blank in mods")
        << Table::Old << "Caster Recipe" << "Belts, Boots, Gloves" << "Shae"
        << "Magical Vambraces + Jewel + Shae Rune + Perfect Amethyst"
        << "Regenerate Mana 7-21% +15-25 Mana +2-5 Mana Per Kill ";
    QTest::newRow("old: Max Mana")
        << Table::Old << "Caster Recipe" << "Belts, Boots, Gloves" << "Eld"
        << "Magical Boots + 1 Jewel + 1 Eld Rune + Perfect Amethyst"
        << "Regenerate Mana 4-12% Mana +10-20 Max Mana + 5-10%";
    QTest::newRow("old: To Vitality with trailing blank")
        << Table::Old << "Safety Recipe" << "Jewelry" << "Ko" << "Magical Ring + Jewel + Ko Rune + Perfect Emerald"
        << "Damage Reduced by 6-15, Magic Damage Reduced by 3-10, +8-15 To Vitality ";
}

// Looks only at the row and not at the boxes, as lookup() already checks that showRecipe() copies
// texts unchanged.
void TestRecipeLookup::oddTexts()
{
    QFETCH(Table, table);
    QFETCH(QString, recipe);
    QFETCH(QString, itemType);
    QFETCH(QString, rune);
    QFETCH(QString, ingredients);
    QFETCH(QString, presetMods);
    const CraftedRecipeRow *row = recipeLookup(tableOf(table), recipe, itemType, rune);
    // A failed QVERIFY returns from the test, so the lines below don't read through a null row.
    QVERIFY(row);
    QCOMPARE(row->ingredients.toString(), ingredients);
    QCOMPARE(row->presetMods.toString(), presetMods);
}

// Runs the tests without creating an application object, which is enough for lookups in built-in
// tables. A test added here that needs an event loop would need another main macro.
QTEST_APPLESS_MAIN(TestRecipeLookup)
#include "tst_recipe_lookup.moc"
