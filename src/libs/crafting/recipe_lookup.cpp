/*
 * Scans a recipe table from the top for three exact keys and copies the texts of the row found
 * into the result boxes. showRecipe joins the two steps and touches the boxes only after a match.
 */
#include "libs/crafting/recipe_lookup.h"

#include <algorithm>

namespace crafting {

const CraftedRecipeRow *recipeLookup(CraftedRecipeTable table, QStringView recipe, QStringView itemType,
                                     QStringView rune) noexcept
{
    // QStringView's == compares every code unit: no case folding, no trimming.
    const auto row = std::ranges::find_if(table, [&](const CraftedRecipeRow &r) {
        return r.recipe == recipe && r.itemType == itemType && r.rune == rune;
    });
    // The pointer leads into the storage behind the span, not into the by-value `table`, so it
    // lasts as long as the caller's rows do.
    return row == table.end() ? nullptr : &*row;
}

void RecipeBoxes::show(const CraftedRecipeRow &row)
{
    // toString() makes a copy, so the boxes do not depend on the row's text afterwards.
    ingredients = row.ingredients.toString();
    presetMods = row.presetMods.toString();
    if (row.secondary) {
        secondaryIngredients = row.secondary->ingredients.toString();
        secondaryPresetMods = row.secondary->presetMods.toString();
    }
}

bool showRecipe(CraftedRecipeTable table, QStringView recipe, QStringView itemType, QStringView rune,
                RecipeBoxes &boxes)
{
    const CraftedRecipeRow *row = recipeLookup(table, recipe, itemType, rune);
    if (!row)
        return false;
    boxes.show(*row);
    return true;
}

} // namespace crafting
