#pragma once
// The names of the codes the Cube recipe table writes: item codes (runes, gems, bases, potions,
// quest items), item-type codes, the magic affixes, skills and areas it names by number, and the
// modifiers (property codes) written in words. A code the program does not know gets an empty
// name; the caller shows the code itself.

#include "libs/cube/cube_table.h"

#include <QString>
#include <QStringView>

namespace cube {

// "gpy" -> "Perfect Topaz", "r30" -> "Ber Rune", "fhl" -> "Full Helm", "The Stone of Jordan" ->
// "The Stone of Jordan"; empty for a code that names no item.
QString itemName(QStringView code);

// The noun of an item-type code, as "any ..." takes it: "weap" -> "weapon", "gem4" -> "perfect
// gem", "tors" -> "body armor"; empty for a code that names no type.
QString typeName(QStringView code);

// 30 for "r30" (1..33); 0 for any other code.
int runeOf(QStringView code) noexcept;

// A gem or a skull, of any quality ("gpy", "skz").
bool isGem(QStringView code) noexcept;

// A gem or skull of any quality as a type ("gem2", "gemr").
bool isGemType(QStringView code) noexcept;

// The outputs that open a portal ("Cow Portal"), or a quest item made in the Cube ("hst").
bool isPortal(QStringView code) noexcept;
bool isQuestItem(QStringView code) noexcept;

// The magic prefix or suffix of that number, "Cobalt" or "of the Leech"; empty when unknown.
QString affixName(bool prefix, int id);

// The skill of that number ("Frost Nova"), the area ("the Colossal Summit"); empty when unknown.
QString skillName(int id);
QString areaName(int id);

// The modifier in words, "+5-10% Fire Resist" style with its range: "Fire Resist +5-10%",
// "5% Chance to Cast Level 4 Frost Nova When Struck". Empty when the code is unknown.
QString modText(const CubeMod &mod);

// "5-10", or "5" when both ends are the same.
QString rangeText(int min, int max);

} // namespace cube
