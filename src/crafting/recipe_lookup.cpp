/*
 * Finds a recipe's row by its exact recipe, item type and rune and copies its texts into the
 * boxes; showRecipe joins the two steps.
 */
#include "crafting/recipe_lookup.h"

namespace crafting {

const CraftedRecipeRow *recipeLookup(CraftedRecipeTable table, QStringView recipe, QStringView itemType,
                                     QStringView rune) noexcept
{
    for (const CraftedRecipeRow &row : table) {
        // QStringView's == compares every code unit: no case folding, no trimming.
        if (row.recipe == recipe && row.itemType == itemType && row.rune == rune)
            return &row;
    }
    return nullptr;
}

void RecipeBoxes::show(const CraftedRecipeRow &row)
{
    // toString copies the text, so the boxes do not depend on the row afterwards.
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
    // Without a match the boxes keep what they held.
    if (!row)
        return false;
    boxes.show(*row);
    return true;
}

} // namespace crafting
