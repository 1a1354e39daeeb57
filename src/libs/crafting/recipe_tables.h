#pragma once
// The two built-in recipe tables and the entries of the three lists that pick a row.

#include "libs/crafting/recipe_lookup.h"

#include <QStringList>

namespace crafting {

// The crafting recipes of the current game version, 31 rows: Blood, Deadly, Hit Power
// and Safety recipes, in that order. No row is a "Caster Recipe".
CraftedRecipeTable currentRecipeTable() noexcept;

// The recipes of game versions 1.07 and 1.08, 75 rows: Blood, Caster, Hit Power, Safety
// and Deadly recipes, in that order. One row ("Caster Recipe", "Shields", "Hel") has a
// secondary recipe.
CraftedRecipeTable oldRecipeTable() noexcept;

// The prompts the three lists show until an entry is chosen.
inline constexpr QStringView kRecipePrompt = u"Choose a Recipe";
inline constexpr QStringView kItemTypePrompt = u"Choose Item Type";
inline constexpr QStringView kRunePrompt = u"Choose a Rune";

// The list entries, in the order shown (not sorted).
QStringList recipeEntries();   // "Blood Recipe", "Caster Recipe", ...
QStringList itemTypeEntries(); // "Weapons", "Body Armor and Headgear", ...
QStringList runeEntries();     // the 33 runes by bare name, "Shae", "Po" and "Jo" included

} // namespace crafting
