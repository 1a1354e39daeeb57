/*
 * Holds the rune texts as plain character constants and turns them into QStrings once, on first
 * use. A lookup by rune number goes through row(), which builds the shared table, checks the
 * number and hands out a reference into it; shown() picks from that row the five texts for a
 * click. The only choice made per click is which of the two weapon texts to take. Nothing changes
 * the table after it is built, so references to its rows stay good while the program runs.
 */
#include "libs/runes/rune_property_table.h"

#include <array>

namespace runeprops {
namespace {

// One row as it is typed below, in plain pointers so that the whole table can be a compile-time
// constant. The order of the members is the order of the strings in each row: moving a member here
// without moving the strings would put texts under the wrong heading, and as nearly all are of one
// type the compiler would not object.
struct RawRow {
    const char *caption;
    const char *weapon;
    const char *pictureWeapon; // nullptr: the same as `weapon`
    const char *armor;
    const char *helm;
    const char *shield;
    // Kept as text like the rest, since it is only handed on and never calculated with.
    const char *level;
};

// Kept letter for letter as the game texts were collected: "Tir Rune " and "20% Faster
// Block Rate " end in a blank, the Um texts have two blanks after the number, Sol's armor
// text reads "Damaged", Tal's weapon text is lower case.
constexpr std::array<RawRow, kRowCount> kRows{{
    {"El Rune", "+50 Attack Rating, +1 Light Radius", nullptr, "+15 Defense, +1 Light Radius",
     "+15 Defense, +1 Light Radius", "+15 Defense, +1 Light Radius", "11"},
    {"Eld Rune", "+75% Damage vs. Undead, +50 Attack Rating vs. Undead", nullptr, "Lowers Stamina drain by 15%",
     "Lowers Stamina drain by 15%", "+7% Increased Chance of Blocking", "11"},
    {"Tir Rune ", "+2 Mana Per Kill", nullptr, "+2 Mana Per Kill", "+2 Mana Per Kill", "+2 Mana Per Kill", "13"},
    {"Nef Rune", "Knockback", nullptr, "+30 Defense vs. Missile", "+30 Defense vs. Missile",
     "+30 Defense vs. Missile", "13"},
    {"Eth Rune", "-25% Target Defense", nullptr, "Regenerate Mana 15%", "Regenerate Mana 15%",
     "Regenerate Mana 15%", "15"},
    {"Ith Rune", "+9 to Maximum Damage", nullptr, "15% Damage Taken Goes to Mana", "15% Damage Taken Goes to Mana",
     "15% Damage Taken Goes to Mana", "15"},
    {"Tal Rune", "+75 poison damage over 5 seconds", nullptr, "+30% Poison Resistance", "+30% Poison Resistance",
     "+35% Poison Resistance", "17"},
    {"Ral Rune", "+5-30 Fire Damage", nullptr, "+30% Fire Resistance", "+30% Fire Resistance",
     "+35% Fire Resistance", "19"},
    {"Ort Rune", "+1-50 Lightning Damage", nullptr, "+30% Lightning Resistance", "+30% Lightning Resistance",
     "+35% Lightning Resistance", "21"},
    {"Thul Rune", "+3-14 Cold Damage (3 seconds)", nullptr, "+30% Cold Resistance", "+30% Cold Resistance",
     "+35% Cold Resistance", "23"},
    {"Amn Rune", "7% Life Stolen Per Hit", nullptr, "Attacker Takes Damage of 14", "Attacker Takes Damage of 14",
     "Attacker Takes Damage of 14", "25"},
    {"Sol Rune", "+9 to Minimum Damage", nullptr, "Damaged Reduced by 7", "Damaged Reduced by 7",
     "Damaged Reduced by 7", "27"},
    {"Shael Rune", "20% Increased Attack Speed", nullptr, "20% Faster Hit Recovery", "20% Faster Hit Recovery",
     "20% Faster Block Rate ", "29"},
    {"Dol Rune", "Hit Causes Monster To Flee 25%", nullptr, "Replenish Life +7", "Replenish Life +7",
     "Replenish Life +7", "31"},
    {"Hel Rune", "Requirements -20%", nullptr, "Requirements -15%", "Requirements -15%", "Requirements -15%", "33"},
    {"Io Rune", "+10 Vitality", nullptr, "+10 Vitality", "+10 Vitality", "+10 Vitality", "35"},
    {"Lum Rune", "+10 Energy", nullptr, "+10 Energy", "+10 Energy", "+10 Energy", "37"},
    {"Ko Rune", "+10 Dexterity", nullptr, "+10 Dexterity", "+10 Dexterity", "+10 Dexterity", "39"},
    {"Fal Rune", "+10 Strength", nullptr, "+10 Strength", "+10 Strength", "+10 Strength", "41"},
    {"Lem Rune", "+75% Extra Gold from Monsters", nullptr, "+50% Extra Gold from Monsters",
     "+50% Extra Gold from Monsters", "+50% Extra Gold from Monsters", "43"},
    {"Pul Rune", "+75% Damage vs Demons, +100 Attack Rating vs Demons", nullptr, "+30% Enhanced Defense",
     "+30% Enhanced Defense", "+30% Enhanced Defense", "45"},
    {"Um Rune", "25% Chance of Open Wounds", nullptr, "+15  Resist All%", "+15  Resist All", "+22  Resist All",
     "47"},
    {"Mal Rune", "Prevent Monster Heal", nullptr, "Magic Damage Reduced by 7", "Magic Damage Reduced by 7",
     "Magic Damage Reduced by 7", "49"},
    {"Ist Rune", "+30% Better Chance of Finding Magical Items", nullptr,
     "+25% Better Chance of Finding Magical Items", "+25% Better Chance of Finding Magical Items",
     "+25% Better Chance of Finding Magical Items", "51"},
    {"Gul Rune", "+20% Attack Rating", nullptr, "+5 to Max Poison Resist", "+5 to Max Poison Resist",
     "+5 to Max Poison Resist", "53"},
    {"Vex Rune", "7% Mana Steal", nullptr, "+5 to Max Fire Resist", "+5 to Max Fire Resist",
     "+5 to Max Fire Resist", "55"},
    {"Ohm Rune", "+50% Enhanced Damage", nullptr, "+5 to Max Cold Resist", "+5 to Max Cold Resist",
     "+5 to Max Cold Resist", "57"},
    {"Lo Rune", "20% Chance of Deadly Strike", nullptr, "+5 to Max Lightning Resist", "+5 to Max Lightning Resist",
     "+5 to Max Lightning Resist", "59"},
    {"Sur Rune", "Hit Blinds Target", nullptr, "+5% Max Mana", "+5% Max Mana", "+50 Mana", "61"},
    {"Ber Rune", "20% Chance of Crushing Blow", nullptr, "Damage Reduced by 8%", "Damage Reduced by 8%",
     "Damage Reduced by 8%", "63"},
    {"Jah Rune", "Ignore Target's Defense", nullptr, "Increase Maximum Life 5%", "Increase Maximum Life 5%",
     "+50 Life", "65"},
    {"Cham Rune", "Freezes Target +3", nullptr, "Cannot be Frozen", "Cannot be Frozen", "Cannot be Frozen", "67"},
    {"Zod Rune", "Indestructible", nullptr, "Indestructible", "Indestructible", "Indestructible", "69"},
}};

// Converts the constants row by row, keeping their order, so that index 0 is rune 1. The array's
// size is kRowCount: a row too many in kRows fails to compile, but a row too few would leave null
// pointers at the end, which become empty texts here.
std::array<RuneRow, kRowCount> buildRows()
{
    std::array<RuneRow, kRowCount> rows;
    for (int i = 0; i < kRowCount; ++i) {
        const RawRow &raw = kRows[static_cast<size_t>(i)];
        // Converted once and held, because a row without a picture text of its own uses it twice;
        // the two QStrings then share one buffer.
        const QString weapon = QString::fromLatin1(raw.weapon);
        // The values are given by position, so they must follow the order of RuneRow's members.
        // fromLatin1 takes each byte as one character, so a text with letters beyond Latin-1 would
        // need another conversion.
        rows[static_cast<size_t>(i)] = RuneRow{
            QString::fromLatin1(raw.caption),
            weapon,
            raw.pictureWeapon ? QString::fromLatin1(raw.pictureWeapon) : weapon,
            QString::fromLatin1(raw.armor),
            QString::fromLatin1(raw.helm),
            QString::fromLatin1(raw.shield),
            QString::fromLatin1(raw.level),
        };
    }
    return rows;
}

} // namespace

// The reference points into a static object in either case, so a caller may keep it and need not
// test for failure; an empty caption tells an unknown rune from a known one.
const RuneRow &row(int runeNumber)
{
    // Built on the first call, whatever number that call asks for, and initialised only once even
    // if several threads arrive together.
    static const std::array<RuneRow, kRowCount> rows = buildRows();
    // Static because a reference to it is returned; a local object would be gone by the time the
    // caller looked at it.
    static const RuneRow empty;
    if (runeNumber < 1 || runeNumber > kRowCount)
        return empty;
    // Rune 1 is at index 0 and rune 33 at index 32; the check above keeps 0 and 34 out.
    return rows[static_cast<size_t>(runeNumber - 1)];
}

ShownTexts shown(int runeNumber, ClickTarget target)
{
    // An out-of-range number needs no test of its own here: the empty row yields five empty texts,
    // which clears the boxes.
    const RuneRow &r = row(runeNumber);
    return ShownTexts{target == ClickTarget::Picture ? r.pictureWeapon : r.weapon, r.armor, r.helm, r.shield,
                      r.level};
}

} // namespace runeprops
