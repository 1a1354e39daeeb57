// The game's Cube recipe table as the program reads it: sample rows of every group against
// words written out by hand from the table's codes, the rows the table does not enable, a
// code the program cannot name, damaged tables (refused whole, the file and line named), the
// search, and what a stash's runes make of a recipe.

#include "libs/cube/cube_codes.h"
#include "libs/cube/cube_recipe.h"
#include "libs/cube/cube_table.h"
#include "libs/stash/rune_upgrades.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace cube;

namespace {

// Built from the source folder given at compile time, so the tests read the shipped data itself,
// wherever they are started from.
const QString kShipped = QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/cubemain.txt");

// Reads and describes the table once, at the first call, and hands out the same vector from then
// on. If the table cannot be read, qFatal() ends the run with the loader's message, since the
// tests built on it would have nothing to check.
const std::vector<Recipe> &shipped()
{
    static const std::vector<Recipe> recipes = [] {
        const CubeLoad load = readCubeTable(kShipped);
        if (!load.ok())
            qFatal("%s", qPrintable(load.problem));
        return describeAll(load.rows);
    }();
    return recipes;
}

const Recipe *atLine(int line)
{
    for (const Recipe &r : shipped())
        if (r.line == line)
            return &r;
    return nullptr;
}

// Sixteen columns, those the hand-made rows need. The rows below fill their cells by position,
// with "input 1" seventh and "output" ninth, so a column added or moved here shifts the meaning of
// all of them, and also changes the counts in the "more cells than columns" case.
const QByteArray kHeader = "description\tenabled\tversion\tfirstLadderSeason\tlastLadderSeason\tmin diff\tinput 1\tinput 2\t"
                           "output\tlvl\tplvl\tilvl\tmod 1\tmod 1 param\tmod 1 min\tmod 1 max\r\n";

QByteArray table(const QByteArray &rows)
{
    return kHeader + rows;
}

} // namespace

// Two kinds of test share this class: those that go over the shipped table through shipped() and
// atLine(), and those that give small tables made with table() to parseCubeTable(). Lines and
// totals in the first kind belong to the shipped file and must be counted again when its rows
// change.
class TestCubeTable : public QObject {
    Q_OBJECT
private slots:
    void rowsInWords_data();
    void rowsInWords();
    void theShippedTable();
    void notEnabledRows();
    void noEnabledRowHasAnUnnamedCode();
    void unnamedCodesAreShownAsTheyStand();
    void runeUpgradesAgreeWithTheStashPlanner();
    void acceptedShapes_data();
    void acceptedShapes();
    void damagedTables_data();
    void damagedTables();
    void unreadableFiles();
    void search_data();
    void search();
    void timesPossible_data();
    void timesPossible();
};

void TestCubeTable::rowsInWords_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("adds");
    QTest::addColumn<QString>("versions");
    QTest::addColumn<QString>("seasons");
    QTest::addColumn<QString>("difficulty");

    // Words that many rows share. Each is still written out by hand and not taken from the code
    // under test, so a changed wording there shows up here.
    const QString classic = QStringLiteral("Classic and Lord of Destruction");
    const QString lod = QStringLiteral("Lord of Destruction");
    const QString anywhere = QStringLiteral("Ladder and non-ladder");
    const QString normal = QStringLiteral("Normal");
    // Starts with "; " because it is added to the end of a list of modifiers, the separator the
    // adds text puts between its parts.
    const QString crafted = QStringLiteral("; Item level: 50% of the character's level + 50% of the item's level");

    // Runes
    QTest::newRow("El to Eld") << 53 << "Runes" << "3 El Rune" << "Eld Rune" << "" << lod << anywhere << normal;
    // The line number is the row's key in the file. This upgrade also takes a gem, and the output
    // names just the rune it makes.
    QTest::newRow("Thul to Amn") << 102 << "Runes" << "3 Thul Rune + Chipped Topaz" << "Amn Rune" << "" << lod << anywhere << normal;
    QTest::newRow("Pul to Um") << 113 << "Runes" << "2 Pul Rune + Flawed Diamond" << "Um Rune" << "" << lod << anywhere << normal;
    QTest::newRow("Cham to Zod") << 124 << "Runes" << "2 Cham Rune + Flawless Emerald" << "Zod Rune" << "" << lod << anywhere << normal;
    // Gems
    QTest::newRow("Perfect Topaz") << 40 << "Gems" << "3 Flawless Topaz" << "Perfect Topaz" << "" << classic << anywhere << normal;
    QTest::newRow("Flawless Amethyst") << 27 << "Gems" << "3 Amethyst" << "Flawless Amethyst" << "" << classic << anywhere << normal;
    QTest::newRow("Perfect Skull") << 52 << "Gems" << "3 Flawless Skull" << "Perfect Skull" << "" << classic << anywhere << normal;
    // Sockets
    QTest::newRow("body armor") << 125 << "Sockets" << "any normal body armor without sockets + Tal Rune + Thul Rune + Perfect Topaz"
                                << "the same item" << "1-6 Sockets (no more than the item can have)" << lod << anywhere << normal;
    // A fixed socket count belongs to the output's words and leaves the adds empty, while the body
    // armor row above rolls 1-6 sockets as a modifier and so lists them under adds.
    QTest::newRow("rare socket") << 65 << "Sockets" << "any rare item without sockets + 3 Perfect Skull + The Stone of Jordan"
                                 << "the same item, with 1 socket" << "" << classic << anywhere << normal;
    QTest::newRow("clear sockets") << 143 << "Sockets" << "any item with sockets + Hel Rune + Scroll of Town Portal"
                                   << "the same item, its sockets emptied (what was in them is destroyed)" << "" << lod << anywhere << normal;
    // Two sources meet in one text: the socket modifier comes first, then the item level, a fixed
    // part of 25 plus half of the old item's level.
    QTest::newRow("magic weapon") << 149 << "Sockets" << "any magic weapon + 3 of any chipped gem" << "a new magic item of the same base"
                                  << "1-2 Sockets (no more than the item can have); Item level: 25 + 50% of the item's level" << classic
                                  << anywhere << normal;
    // Rerolls and upgrades
    QTest::newRow("magic reroll") << 62 << "Rerolls and upgrades" << "any magic item + 3 of any perfect gem"
                                  << "a new magic item of the same base" << "Item level: 100% of the item's level" << lod << anywhere << normal;
    QTest::newRow("low quality") << 129 << "Rerolls and upgrades" << "any low quality weapon + Eld Rune + any chipped gem"
                                 << "a new normal item of the same base" << "" << lod << anywhere << normal;
    QTest::newRow("unique to exceptional") << 131 << "Rerolls and upgrades"
                                           << "any normal-tier unique weapon + Ral Rune + Sol Rune + Perfect Emerald"
                                           << "the same item, made exceptional, its modifiers kept" << "Required Level +5" << lod
                                           << anywhere << normal;
    // The season cells turn into words here: a last ladder season of 2 means the recipe has been
    // open to everyone since season 3.
    QTest::newRow("set to elite") << 156 << "Rerolls and upgrades" << "any exceptional set armor + Ko Rune + Lem Rune + Perfect Diamond"
                                  << "the same item, made elite, its modifiers kept" << "Required Level +7" << lod
                                  << "Ladder only in seasons 1-2, everywhere since season 3" << normal;
    // Crafting
    QTest::newRow("Hit Power Helm") << 66 << "Crafting"
                                    << "magic Full Helm (or its exceptional or elite version) + Jewel + Ith Rune + Perfect Sapphire"
                                    << "a new crafted item of the same base"
                                    << "5% Chance to Cast Level 4 Frost Nova When Struck; Attacker Takes Damage of 3-7; "
                                       "+25-50 Defense vs. Missile" + crafted
                                    << lod << anywhere << normal;
    QTest::newRow("Safety Body") << 98 << "Crafting"
                                 << "magic Breast Plate (or its exceptional or elite version) + Jewel + Eth Rune + Perfect Emerald"
                                 << "a new crafted item of the same base"
                                 << "Damage Reduced by 1-4; Magic Damage Reduced by 1-2; Half Freeze Duration; "
                                    "+10-30% Enhanced Defense" + crafted
                                 << lod << anywhere << normal;
    QTest::newRow("Caster Weapon") << 92 << "Crafting" << "any magic staff, wand or scepter + Jewel + Tir Rune + Perfect Amethyst"
                                   << "a new crafted item of the same base"
                                   << "Regenerate Mana 4-10%; +10-20 to Mana; Increase Maximum Mana 1-5%" + crafted << lod
                                   << anywhere << normal;
    QTest::newRow("Black Cleft") << 227 << "Crafting"
                                 << "Black Cleft (not yet crafted) + Mal Rune + Perfect Diamond + Southern Worldstone Shard + "
                                    "Deep Worldstone Shard + Northern Worldstone Shard"
                                 << "Black Cleft (crafted)" << "Item level: 69% of the item's level" << lod << anywhere << normal;
    // Quest and portals
    QTest::newRow("Horadric Staff") << 2 << "Quest and portals" << "Staff of Kings + Amulet of the Viper" << "Horadric Staff" << ""
                                    << classic << anywhere << normal;
    QTest::newRow("cows") << 4 << "Quest and portals" << "Wirt's Leg + Tome of Town Portal" << "Portal to the Secret Cow Level" << ""
                          << classic << anywhere << normal;
    // The one sample with a difficulty other than Normal, so it is what proves that the difficulty
    // cell is read at all.
    QTest::newRow("Colossal Summit") << 228 << "Quest and portals"
                                     << "Uber Ancient Summon Material (Act 1) + Uber Ancient Summon Material (Act 2) + "
                                        "Uber Ancient Summon Material (Act 3) + Uber Ancient Summon Material (Act 4) + "
                                        "Uber Ancient Summon Material (Act 5)"
                                     << "Red Portal to the Colossal Summit" << "" << lod << anywhere << "Hell";
    // Others
    QTest::newRow("full rejuvenation") << 5 << "Others" << "3 of any healing potion + 3 of any mana potion + any standard gem"
                                       << "Full Rejuvenation Potion" << "" << classic << anywhere << normal;
    // A prefix named by the recipe is shown in the output in quotes, and the fixed item level
    // appears under adds without a percentage.
    QTest::newRow("Prismatic Amulet") << 8 << "Others"
                                      << "magic Amulet + Perfect Amethyst + Perfect Topaz + Perfect Sapphire + Perfect Emerald + "
                                         "Perfect Ruby + Perfect Diamond"
                                      << "magic Amulet, with the prefix \"Prismatic\"" << "Item level: 50" << classic << anywhere << normal;
    QTest::newRow("Savage Polearm") << 21 << "Others" << "Kris + any diamond + any staff + any belt"
                                    << "a magic polearm (any base), with the prefix \"Savage\"" << "Item level: 50 + 60% of the item's level"
                                    << classic << anywhere << normal;
    QTest::newRow("repair and recharge") << 141 << "Others" << "any weapon not ethereal + Ort Rune + any chipped gem"
                                         << "the same item, repaired, recharged, its quantity refilled" << "" << lod << anywhere << normal;
    QTest::newRow("throwing axe") << 13 << "Others" << "any axe + any dagger" << "normal Throwing Axe" << "" << classic << anywhere << normal;
}

void TestCubeTable::rowsInWords()
{
    QFETCH(int, line);
    // If the file's lines move, this finds another recipe or none. The null check comes first
    // because everything below follows the pointer.
    const Recipe *r = atLine(line);
    QVERIFY(r);
    QVERIFY(r->enabled);
    // QTEST compares with the data column named as its second argument, so those names must stay
    // the same as in rowsInWords_data().
    QTEST(groupName(r->group), "group");
    QTEST(r->inputsText(), "inputs");
    QTEST(r->output, "output");
    QTEST(r->addsText(), "adds");
    QTEST(r->versions, "versions");
    QTEST(r->seasons, "seasons");
    QTEST(r->difficulty, "difficulty");
    // A code without a name is shown as it stands and recorded here. The list has to be empty, or
    // a sample could pass with raw codes in its words.
    QVERIFY2(r->unnamed.isEmpty(), qPrintable(r->unnamed.join(u',')));
}

void TestCubeTable::theShippedTable()
{
    QCOMPARE(int(shipped().size()), 227);
    QCOMPARE(shipped().front().line, 2);
    QCOMPARE(shipped().back().line, 228);
    // The enabled recipes of each group, counted by hand from the table.
    std::array<int, kGroupCount> perGroup{};
    // Rows that are not enabled are left out. The group's numeric value is the index, so the
    // expected counts follow the order of the Group values; reordering those means reordering the
    // numbers below.
    for (const Recipe &r : shipped())
        if (r.enabled)
            ++perGroup[size_t(r.group)];
    // These add up to 157, the number of enabled rows that notEnabledRows() counts on its own.
    const std::array<int, kGroupCount> expected{32, 28, 9, 17, 42, 6, 23};
    QCOMPARE(perGroup, expected);
}

void TestCubeTable::notEnabledRows()
{
    int enabled = 0;
    int zero = 0;
    int empty = 0;
    for (const Recipe &r : shipped()) {
        if (r.enabled) {
            ++enabled;
            continue;
        }
        // Both "0" and an empty cell mean not enabled. The recipe keeps the cell as it was
        // written, and that is what tells the two sorts apart here.
        if (r.enabledCell == u"0") {
            ++zero;
            // This copy's Worldstone Shard crafting: each of them takes a shard.
            QVERIFY2(r.inputsText().contains(QLatin1String("Worldstone Shard")), qPrintable(r.inputsText()));
            QCOMPARE(r.group, Group::Crafting);
        } else {
            // An empty QString equals a null one in this comparison. Anything else in the cell
            // fails, so a row that is not enabled holds "0" or nothing.
            QCOMPARE(r.enabledCell, QString());
            ++empty;
            QVERIFY2(r.inputsText().contains(QLatin1String("tempered")) || r.output.contains(QLatin1String("tempered")),
                     qPrintable(r.inputsText() + " -> " + r.output));
        }
    }
    // 157 + 65 + 5 = 227, the whole table, so each row falls into exactly one of the three sorts.
    QCOMPARE(enabled, 157);
    QCOMPARE(zero, 65);
    QCOMPARE(empty, 5);
}

void TestCubeTable::noEnabledRowHasAnUnnamedCode()
{
    // Gathered first and checked once at the end, so one run names all the rows at fault, with
    // their lines and codes, and does not stop at the first.
    QStringList unnamed;
    for (const Recipe &r : shipped())
        if (r.enabled && !r.unnamed.isEmpty())
            unnamed << QStringLiteral("line %1: %2").arg(r.line).arg(r.unnamed.join(QStringLiteral(", ")));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
}

void TestCubeTable::unnamedCodesAreShownAsTheyStand()
{
    // The made-up codes stand in four places: zzq as the item, wob as one of its qualifiers,
    // pre=9999 in the output and frob as a modifier. The known codes beside them (qty=2, mag, r33,
    // useitem) must still be put into words.
    const CubeLoad load = parseCubeTable(table("odd\t1\t0\t\t\t\t\"zzq,qty=2,mag,wob\"\tr33\t\"useitem,pre=9999\"\t\t\t\tfrob\t\t1\t4\r\n"),
                                         QStringLiteral("t.txt"));
    QVERIFY2(load.ok(), qPrintable(load.problem));
    const Recipe r = describe(load.rows.at(0));
    // An unknown qualifier goes in square brackets after the item, while the unknown item code
    // takes the place of the name. Nothing is dropped, so the reader still sees that the recipe
    // asks for more.
    QCOMPARE(r.inputsText(), QStringLiteral("2 magic zzq [wob] + Zod Rune"));
    QCOMPARE(r.output, QStringLiteral("the same item, with prefix 9999"));
    QCOMPARE(r.addsText(), QStringLiteral("frob 1-4"));
    // The order is that of the row: inputs, then output, then modifiers.
    QCOMPARE(r.unnamed, (QStringList{"zzq", "wob", "pre=9999", "frob"}));
}

void TestCubeTable::runeUpgradesAgreeWithTheStashPlanner()
{
    // The stash plans its upgrades from a table of its own; the game's table must say the same.
    int seen = 0;
    for (const Recipe &r : shipped()) {
        // upgradesRune is 0 for a recipe that is no rune upgrade; otherwise it is the number of
        // the rune consumed, counted from 1.
        if (!r.enabled || r.upgradesRune == 0)
            continue;
        ++seen;
        // The planner is asked about the same rune, and its count and gem are turned into the
        // words the recipe should show, so two separately kept tables are compared as text.
        const stash::RuneUpgrade &up = stash::upgradeFrom(r.upgradesRune);
        // The number is padded to two digits to make the item code: 1 becomes "r01". section()
        // keeps the first word of that item's name, so with a count of 3 the text reads "3 El
        // Rune".
        QString expected = QStringLiteral("%1 %2 Rune").arg(up.count).arg(itemName(QStringLiteral("r%1").arg(r.upgradesRune, 2, 10, QLatin1Char('0'))).section(u' ', 0, 0));
        if (up.withGem)
            expected += QStringLiteral(" + ") + stash::gemName(up.gem);
        QCOMPARE(r.inputsText(), expected);
    }
    // Without this the loop could pass after comparing nothing. With 33 runes, each but the last
    // can be upgraded, which gives 32; theShippedTable() expects the same number in its first
    // group.
    QCOMPARE(seen, 32);
}

void TestCubeTable::acceptedShapes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("seasons");

    // The first ladder season is 3 and the last is empty, hence "from season 3" with no end. The
    // quotes hold a cell that contains a comma; they are not part of the value.
    const QByteArray row = "d\t1\t100\t3\t\t\t\"r01,qty=3\"\t\tr02\t\t\t\t\t\t\t\r\n";
    QTest::newRow("CR LF") << table(row) << "3 El Rune" << "Ladder only, from season 3";
    QByteArray lf = table(row);
    lf.replace("\r\n", "\n");
    QTest::newRow("LF alone") << lf << "3 El Rune" << "Ladder only, from season 3";
    // If the mark were not removed it would stick to the first column's name, and "description"
    // would be reported as missing.
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + table(row) << "3 El Rune" << "Ladder only, from season 3";
    QTest::newRow("no last line end, blank lines") << table("\r\n" + row + "\r\n\r\n").chopped(2) << "3 El Rune"
                                                   << "Ladder only, from season 3";
    // Columns are found by name, not by place. Unknown ones are passed over, and with no season
    // columns at all the recipe counts as open to everyone.
    QTest::newRow("columns in another order, more of them, seasons left out")
        << QByteArray("namco\toutput\tinput 1\tversion\tenabled\tdescription\t*eol\r\nx\tr02\t\"r01,qty=3\"\t100\t1\td\t0\r\n")
        << "3 El Rune" << "Ladder and non-ladder";
    // Inside a quoted cell two double quotes stand for one. The text is no known code, so it is
    // shown as written.
    QTest::newRow("quotes doubled inside") << table("d\t1\t0\t\t\t\t\"The \"\"Odd\"\" One\"\t\tr02\r\n") << "The \"Odd\" One"
                                           << "Ladder and non-ladder";
    // Nine cells for sixteen columns: the missing ones at the end count as empty, so a short row
    // is accepted, while one that is too long is refused in damagedTables_data().
    QTest::newRow("row shorter than the columns") << table("d\t1\t0\t1\t2\t\tr05\t\tr06\r\n") << "Eth Rune"
                                                  << "Ladder only in seasons 1-2, everywhere since season 3";
}

void TestCubeTable::acceptedShapes()
{
    QFETCH(QByteArray, bytes);
    const CubeLoad load = parseCubeTable(bytes, QStringLiteral("cubemain.txt"));
    QVERIFY2(load.ok(), qPrintable(load.problem));
    // Exactly one recipe must come out, so blank lines around the row do not count as recipes.
    QCOMPARE(int(load.rows.size()), 1);
    const Recipe r = describe(load.rows.front());
    QTEST(r.inputsText(), "inputs");
    QTEST(r.seasons, "seasons");
}

void TestCubeTable::damagedTables_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem"); // the part after the file's name

    const QByteArray good = "d\t1\t0\t\t\t\tr01\t\tr02\r\n";
    QTest::newRow("empty") << QByteArray() << ": it is empty.";
    QTest::newRow("blank") << QByteArray(" \r\n\r\n") << ": it is empty.";
    // The literal is split because "d" is a hex digit and would otherwise be taken into the \xFE
    // escape. The length of 6 is given because the zero bytes would end the string early.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE" "d\0e\0", 6) << ": it was saved as UTF-16";
    // There is no tab in the line, so it is read as a single column and all five required names
    // are missing. The season, difficulty, level and modifier columns are not in that list, as a
    // table may do without them.
    QTest::newRow("no columns named") << QByteArray("Name;Code;Type\r\nx;y;z\r\n")
                                      << ": line 1: its first line must name the columns \"description\", \"enabled\", "
                                         "\"version\", \"input 1\" and \"output\", and it has no \"description\", \"enabled\", "
                                         "\"version\", \"input 1\", \"output\".";
    QTest::newRow("only the columns") << kHeader << ": it names its columns but holds no recipes.";
    QTest::newRow("enabled 2") << table(good + "d\t2\t0\t\t\t\tr01\t\tr02\r\n")
                               << ": line 3: its \"enabled\" cell must be 1, 0 or empty, and it reads \"2\".";
    QTest::newRow("version not a number") << table("d\t1\tv1\t\t\t\tr01\t\tr02\r\n")
                                          << ": line 2: its \"version\" cell must be empty or a whole number from 0 to 9999, "
                                             "and it reads \"v1\".";
    QTest::newRow("difficulty 3") << table("d\t1\t0\t\t\t3\tr01\t\tr02\r\n")
                                  << ": line 2: its \"min diff\" cell must be empty or a whole number from 0 to 2, and it reads \"3\".";
    // Each season is a valid number by itself; it is the pair that is refused, because a last
    // season of 2 cannot follow a first of 5.
    QTest::newRow("seasons the wrong way") << table("d\t1\t0\t5\t2\t\tr01\t\tr02\r\n")
                                           << ": line 2: its last ladder season 2 comes before its first, 5.";
    QTest::newRow("mod range") << table("d\t1\t0\t\t\t\tr01\t\tr02\t\t\t\tsock\t\tone\t6\r\n")
                               << ": line 2: its \"mod 1 min\" cell must be empty or a whole number from -99999 to 99999, "
                                  "and it reads \"one\".";
    // The message names the line where the quote was opened. A quoted cell cannot run over a line
    // end, so it does not swallow the rows after it.
    QTest::newRow("quote left open") << table(good + good + "d\t1\t0\t\t\t\t\"r01,qty=3\tr02\r\n")
                                     << ": line 4: a cell opens a double quote and does not close it.";
    QTest::newRow("text after a quote") << table("d\t1\t0\t\t\t\t\"r01\"x\t\tr02\r\n")
                                        << ": line 2: a cell has text after its closing double quote.";
    // The length of 19 counts the NUL byte and the line end. Without it the array would stop at
    // the NUL, and the case would test a shortened row instead.
    QTest::newRow("NUL byte") << table(QByteArray("d\t1\t0\t\t\t\tr0\0\t\tr02\r\n", 19))
                              << ": line 2: it holds a NUL byte, so the file is not text.";
    QTest::newRow("control character") << table("d\t1\t0\x07\t\t\t\tr01\t\tr02\r\n")
                                       << ": line 2: it holds the control character 0x07.";
    // A carriage return is accepted as part of the line end only; inside a cell it is a control
    // character like any other.
    QTest::newRow("carriage return inside") << table("d\t1\t0\t\t\t\tr01\r\t\tr02\r\n")
                                            << ": line 2: it holds the control character 0x0d.";
    // Extra cells are refused even though missing ones are not, since a value beyond the last
    // column belongs to no column.
    QTest::newRow("more cells than columns") << table("d\t1\t0\t\t\t\tr01\t\tr02\t\t\t\t\t\t\t\textra\r\n")
                                             << ": line 2: it has 17 cells, more than the 16 columns the first line names.";
    QTest::newRow("enabled without output") << table("d\t1\t0\t\t\t\tr01\t\t\r\n") << ": line 2: it is enabled but has no output.";
    QTest::newRow("enabled without input") << table("d\t1\t0\t\t\t\t\t\tr02\r\n") << ": line 2: it is enabled but has no input.";
    // One character past the limit of 1000, so the case tests the edge itself.
    QTest::newRow("a cell of 1001 characters") << table("d\t1\t0\t\t\t\t" + QByteArray(1001, 'x') + "\t\tr02\r\n")
                                               << ": line 2: a cell is longer than 1000 characters.";
    QByteArray many = kHeader;
    for (int i = 0; i <= kMaxRows; ++i)
        many += good;
    QTest::newRow("too many rows") << many << ": line 4098: the table holds more than 4096 recipes, the most it takes.";
}

void TestCubeTable::damagedTables()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    const CubeLoad load = parseCubeTable(bytes, QStringLiteral("cubemain.txt"));
    QVERIFY(!load.ok());
    QVERIFY(load.rows.empty()); // refused whole: no recipe list with rows missing
    const QString expected = QStringLiteral("The Cube recipe table \"cubemain.txt\" cannot be read") + problem;
    // Only the start is compared, because some messages go on after the part the data gives, as
    // the one for UTF-16 does. The ending is checked separately below.
    QVERIFY2(load.problem.startsWith(expected), qPrintable(load.problem + "\nexpected: " + expected));
    QVERIFY(load.problem.endsWith(QLatin1String(" No recipes were loaded.")));
    // The opening words must appear once; a message wrapped a second time on its way out would
    // repeat them.
    QCOMPARE(load.problem.count(QLatin1String("cannot be read")), 1);
}

void TestCubeTable::unreadableFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("cubemain.txt"));
    CubeLoad load = readCubeTable(missing);
    QVERIFY(load.problem.contains(QLatin1String("the file does not exist")));
    QVERIFY(load.problem.contains(QDir::toNativeSeparators(missing)));
    QVERIFY(!QFile::exists(missing)); // never made

    // A folder exists but cannot be read as a table, and it has to get a message of its own, not
    // the one for a missing file.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    load = readCubeTable(dir.filePath(QStringLiteral("folder")));
    QVERIFY2(load.problem.contains(QLatin1String("it is a folder, not a file")), qPrintable(load.problem));

    QFile big(dir.filePath(QStringLiteral("big.txt")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.write(kHeader) > 0);
    // resize() fills the file up with zero bytes to one byte over the limit. Expecting the message
    // about size, and not the one about a NUL byte, shows that the size is looked at before the
    // content.
    QVERIFY(big.resize(kMaxFileBytes + 1));
    big.close();
    load = readCubeTable(big.fileName());
    QVERIFY2(load.problem.contains(QLatin1String("it is larger than any Cube recipe table (at most 2048 KB)")),
             qPrintable(load.problem));
    QVERIFY(load.rows.empty());
}

void TestCubeTable::search_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QList<int>>("lines"); // the enabled rows found, by their lines

    QTest::newRow("Perfect Topaz") << "Perfect Topaz" << QList<int>{8, 11, 40, 125, 191};
    QTest::newRow("letter case") << "pERFECT tOPAZ" << QList<int>{8, 11, 40, 125, 191};
    QTest::newRow("Ber") << "Ber" << QList<int>{121, 122};
    // Blanks around the text are dropped and a run of blanks counts as one, so this finds what
    // "Ber Rune" would.
    QTest::newRow("Ber Rune") << "  ber   rune " << QList<int>{121, 122};
    QTest::newRow("socket") << "socket" << QList<int>{17, 18, 65, 125, 126, 127, 128, 143, 149};
    QTest::newRow("apostrophe left out") << "khalims" << QList<int>{3};
    QTest::newRow("typographic apostrophe") << QStringLiteral("Khalim\u2019s Will") << QList<int>{3};
    QTest::newRow("from a word's start only") << "ade" << QList<int>{};
    QTest::newRow("what it adds") << "Frost Nova" << QList<int>{66, 67, 68, 69, 70, 71, 72, 73, 74};
    QTest::newRow("nothing") << "Zod Rune + Zod" << QList<int>{};
}

void TestCubeTable::search()
{
    QFETCH(QString, search);
    QList<int> found;
    // Rows that are not enabled are left out before the search, so the expected lines cover
    // enabled recipes only. They come in file order, because shipped() is walked from front to
    // back.
    for (const Recipe &r : shipped())
        if (r.enabled && matchesSearch(r, search))
            found << r.line;
    QTEST(found, "lines");
}

void TestCubeTable::timesPossible_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QList<int>>("owned"); // pairs: rune number, count
    QTest::addColumn<int>("times");

    // Whole times only: 7 runes at 3 a time give 2, and the one left over does not count.
    QTest::newRow("7 El, 3 El a time") << 53 << QList<int>{1, 7} << 2;
    QTest::newRow("2 El") << 53 << QList<int>{1, 2} << 0;
    // 5 divided by 2 gives 2. The recipe also takes a Flawed Diamond, but only runes are passed
    // in, so gems and other items do not limit the result.
    QTest::newRow("5 Pul, 2 a time") << 113 << QList<int>{21, 5} << 2;
    QTest::newRow("Tal without Thul") << 125 << QList<int>{7, 3} << 0;
    // The scarcest rune decides: three Tal but a single Thul allow the recipe once. In the row
    // above, Thul is missing and the answer is 0.
    QTest::newRow("Tal and Thul") << 125 << QList<int>{7, 3, 10, 1} << 1;
    QTest::newRow("crafting, its rune") << 66 << QList<int>{6, 1} << 1;
    // A recipe without runes gives -1, not 0, so "runes do not matter here" stays distinct from
    // "not enough runes", however many runes are owned.
    QTest::newRow("takes no runes") << 2 << QList<int>{1, 99} << -1;
}

void TestCubeTable::timesPossible()
{
    QFETCH(int, line);
    QFETCH(QList<int>, owned);
    RuneCounts counts{};
    // The list is read two at a time, and runes are numbered from 1 while the array starts at 0,
    // so rune 21 goes to index 20. Runes not named keep the 0 they were given above.
    for (qsizetype i = 0; i + 1 < owned.size(); i += 2)
        counts[size_t(owned[i] - 1)] = owned[i + 1];
    const Recipe *r = atLine(line);
    QVERIFY(r);
    QTEST(r->timesPossible(counts), "times");
}

// No widgets or fonts are used here, so a core application without a GUI is enough, and the test
// can run where there is no display.
QTEST_GUILESS_MAIN(TestCubeTable)
#include "tst_cube_table.moc"
