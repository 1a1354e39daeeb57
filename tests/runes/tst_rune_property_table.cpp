// The rune property table against the texts written out by hand, odd spacing and
// capitals included; a click on the caption and on the picture show the same texts.

#include "libs/runes/rune_property_table.h"

#include <QTest>

using runeprops::ClickTarget;

// rows_data() holds a second copy of the whole table, and rows() compares it field by field with
// runeprops::row(). The picture texts are then tied to the label texts, and the last test looks
// just past both ends. A change to a text in the table therefore has to be made here as well.
class TestRunePropertyTable : public QObject {
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void labelAndPictureShowTheSame();
    void outOfRangeIsEmpty();
};

void TestRunePropertyTable::rows_data()
{
    // The columns must stay in the order in which the row helper streams its values, and rows()
    // fetches them by these names.
    QTest::addColumn<int>("rune");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("weapon");
    QTest::addColumn<QString>("armor");
    QTest::addColumn<QString>("helm");
    QTest::addColumn<QString>("shield");
    QTest::addColumn<QString>("level");

    // Rune numbers come from the order of the calls below, so a row that is moved, dropped or
    // added in the middle shifts the number of every row after it.
    int n = 0;
    auto row = [&n](const char *caption, const char *weapon, const char *armor, const char *helm, const char *shield,
                    const char *level) {
        // Counted up before use, so the first row is rune 1, as runeprops::row() expects.
        ++n;
        // The number goes into the row name too, as in "1 El Rune", which keeps names unique and
        // shows which rune failed.
        QTest::addRow("%d %s", n, caption) << n << QString::fromLatin1(caption) << QString::fromLatin1(weapon)
                                           << QString::fromLatin1(armor) << QString::fromLatin1(helm)
                                           << QString::fromLatin1(shield) << QString::fromLatin1(level);
    };
    // El has the same text for armor, helm and shield.
    const char *elRadius = "+15 Defense, +1 Light Radius";
    row("El Rune", "+50 Attack Rating, +1 Light Radius", elRadius, elRadius, elRadius, "11");
    row("Eld Rune", "+75% Damage vs. Undead, +50 Attack Rating vs. Undead", "Lowers Stamina drain by 15%",
        "Lowers Stamina drain by 15%", "+7% Increased Chance of Blocking", "11");
    // The blank at the end of the caption is part of the expected text.
    row("Tir Rune ", "+2 Mana Per Kill", "+2 Mana Per Kill", "+2 Mana Per Kill", "+2 Mana Per Kill", "13");
    row("Nef Rune", "Knockback", "+30 Defense vs. Missile", "+30 Defense vs. Missile", "+30 Defense vs. Missile",
        "13");
    row("Eth Rune", "-25% Target Defense", "Regenerate Mana 15%", "Regenerate Mana 15%", "Regenerate Mana 15%",
        "15");
    // From here on the level is twice the rune number plus 3: Ith, rune 6, gives 15 and Zod, rune
    // 33, gives 69. The first five runes do not follow this, with 11, 11, 13, 13 and 15.
    row("Ith Rune", "+9 to Maximum Damage", "15% Damage Taken Goes to Mana", "15% Damage Taken Goes to Mana",
        "15% Damage Taken Goes to Mana", "15");
    row("Tal Rune", "+75 poison damage over 5 seconds", "+30% Poison Resistance", "+30% Poison Resistance",
        "+35% Poison Resistance", "17");
    row("Ral Rune", "+5-30 Fire Damage", "+30% Fire Resistance", "+30% Fire Resistance", "+35% Fire Resistance",
        "19");
    row("Ort Rune", "+1-50 Lightning Damage", "+30% Lightning Resistance", "+30% Lightning Resistance",
        "+35% Lightning Resistance", "21");
    row("Thul Rune", "+3-14 Cold Damage (3 seconds)", "+30% Cold Resistance", "+30% Cold Resistance",
        "+35% Cold Resistance", "23");
    row("Amn Rune", "7% Life Stolen Per Hit", "Attacker Takes Damage of 14", "Attacker Takes Damage of 14",
        "Attacker Takes Damage of 14", "25");
    row("Sol Rune", "+9 to Minimum Damage", "Damaged Reduced by 7", "Damaged Reduced by 7", "Damaged Reduced by 7",
        "27");
    // The shield text ends in a blank, and the exact comparison needs it.
    row("Shael Rune", "20% Increased Attack Speed", "20% Faster Hit Recovery", "20% Faster Hit Recovery",
        "20% Faster Block Rate ", "29");
    row("Dol Rune", "Hit Causes Monster To Flee 25%", "Replenish Life +7", "Replenish Life +7", "Replenish Life +7",
        "31");
    row("Hel Rune", "Requirements -20%", "Requirements -15%", "Requirements -15%", "Requirements -15%", "33");
    row("Io Rune", "+10 Vitality", "+10 Vitality", "+10 Vitality", "+10 Vitality", "35");
    row("Lum Rune", "+10 Energy", "+10 Energy", "+10 Energy", "+10 Energy", "37");
    row("Ko Rune", "+10 Dexterity", "+10 Dexterity", "+10 Dexterity", "+10 Dexterity", "39");
    row("Fal Rune", "+10 Strength", "+10 Strength", "+10 Strength", "+10 Strength", "41");
    row("Lem Rune", "+75% Extra Gold from Monsters", "+50% Extra Gold from Monsters",
        "+50% Extra Gold from Monsters", "+50% Extra Gold from Monsters", "43");
    row("Pul Rune", "+75% Damage vs Demons, +100 Attack Rating vs Demons", "+30% Enhanced Defense",
        "+30% Enhanced Defense", "+30% Enhanced Defense", "45");
    // Two blanks follow each number, and only the armor text has a % at the end.
    row("Um Rune", "25% Chance of Open Wounds", "+15  Resist All%", "+15  Resist All", "+22  Resist All", "47");
    row("Mal Rune", "Prevent Monster Heal", "Magic Damage Reduced by 7", "Magic Damage Reduced by 7",
        "Magic Damage Reduced by 7", "49");
    row("Ist Rune", "+30% Better Chance of Finding Magical Items", "+25% Better Chance of Finding Magical Items",
        "+25% Better Chance of Finding Magical Items", "+25% Better Chance of Finding Magical Items", "51");
    row("Gul Rune", "+20% Attack Rating", "+5 to Max Poison Resist", "+5 to Max Poison Resist",
        "+5 to Max Poison Resist", "53");
    row("Vex Rune", "7% Mana Steal", "+5 to Max Fire Resist", "+5 to Max Fire Resist", "+5 to Max Fire Resist",
        "55");
    row("Ohm Rune", "+50% Enhanced Damage", "+5 to Max Cold Resist", "+5 to Max Cold Resist",
        "+5 to Max Cold Resist", "57");
    row("Lo Rune", "20% Chance of Deadly Strike", "+5 to Max Lightning Resist", "+5 to Max Lightning Resist",
        "+5 to Max Lightning Resist", "59");
    // The shield gives a fixed +50 here while armor and helm give a percentage. Jah below has the
    // same split for life.
    row("Sur Rune", "Hit Blinds Target", "+5% Max Mana", "+5% Max Mana", "+50 Mana", "61");
    row("Ber Rune", "20% Chance of Crushing Blow", "Damage Reduced by 8%", "Damage Reduced by 8%",
        "Damage Reduced by 8%", "63");
    row("Jah Rune", "Ignore Target's Defense", "Increase Maximum Life 5%", "Increase Maximum Life 5%", "+50 Life",
        "65");
    row("Cham Rune", "Freezes Target +3", "Cannot be Frozen", "Cannot be Frozen", "Cannot be Frozen", "67");
    row("Zod Rune", "Indestructible", "Indestructible", "Indestructible", "Indestructible", "69");
    // Catches a row left out or added here, and ties the 33 rows above to the count that the loop
    // in labelAndPictureShowTheSame() uses.
    QCOMPARE(n, runeprops::kRowCount);
}

void TestRunePropertyTable::rows()
{
    QFETCH(int, rune);
    const runeprops::RuneRow &r = runeprops::row(rune);
    // QTEST compares with the named column of the current row and leaves the function at the first
    // difference, so one run reports one field per rune.
    QTEST(r.caption, "caption");
    QTEST(r.weapon, "weapon");
    QTEST(r.armor, "armor");
    QTEST(r.helm, "helm");
    QTEST(r.shield, "shield");
    QTEST(r.level, "level");
    // Goes through the lookup for a click as well, on the first and last of the texts. The picture
    // side is covered by the next test.
    const runeprops::ShownTexts byLabel = runeprops::shown(rune, ClickTarget::Label);
    QTEST(byLabel.weapon, "weapon");
    QTEST(byLabel.level, "level");
}

// Eld too: its picture gives the game's +75%, as its caption does.
void TestRunePropertyTable::labelAndPictureShowTheSame()
{
    // Runes count from 1, so the upper bound is included.
    for (int rune = 1; rune <= runeprops::kRowCount; ++rune) {
        const runeprops::ShownTexts label = runeprops::shown(rune, ClickTarget::Label);
        const runeprops::ShownTexts picture = runeprops::shown(rune, ClickTarget::Picture);
        QCOMPARE(picture, label);
    }
    // Equal texts alone would also pass if both were wrong in the same way, so Eld is held against
    // the written-out text too.
    QCOMPARE(runeprops::shown(2, ClickTarget::Picture).weapon,
             QStringLiteral("+75% Damage vs. Undead, +50 Attack Rating vs. Undead"));
}

void TestRunePropertyTable::outOfRangeIsEmpty()
{
    // 0 and 34 are the nearest numbers outside 1 to 33. Both must give a row with empty texts, so
    // a caller can read the fields without checking the number first.
    QVERIFY(runeprops::row(0).caption.isEmpty());
    QVERIFY(runeprops::row(34).weapon.isEmpty());
}

// Runs without an application object, since the table lookups need neither widgets nor an event
// loop.
QTEST_APPLESS_MAIN(TestRunePropertyTable)
#include "tst_rune_property_table.moc"
