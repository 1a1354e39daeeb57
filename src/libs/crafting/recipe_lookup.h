#pragma once
// The crafted recipe lookup: a recipe family, an item type and a rune name pick one row of
// a recipe table, which says what goes into the Horadric Cube and which modifiers the
// crafted item always carries. Keys are compared exactly, letter case and blanks included.

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace crafting {

// A second recipe that a row may show in the "Secondary Recipe" frame.
struct SecondaryRecipe {
    QStringView ingredients;
    QStringView presetMods;
};

struct CraftedRecipeRow {
    // The three keys: entries of the recipe, item-type and rune lists.
    QStringView recipe;
    QStringView itemType;
    QStringView rune;

    QStringView ingredients; // first recipe: what to put in the cube
    QStringView presetMods;  // first recipe: the modifiers the item always gets
    std::optional<SecondaryRecipe> secondary = std::nullopt; // only a few rows have one
};

using CraftedRecipeTable = std::span<const CraftedRecipeRow>;

// The first row whose recipe, item type and rune equal the three texts exactly, or null.
const CraftedRecipeRow *recipeLookup(CraftedRecipeTable table, QStringView recipe, QStringView itemType,
                                     QStringView rune) noexcept;

// What the four result boxes show. A row replaces the first recipe's two texts and, only
// when it has one, the secondary recipe's; nothing is ever cleared.
struct RecipeBoxes {
    QString ingredients = QStringLiteral("None");
    QString presetMods = QStringLiteral("None");
    QString secondaryIngredients = QStringLiteral("None");
    QString secondaryPresetMods = QStringLiteral("None");

    void show(const CraftedRecipeRow &row);
};

// Looks the three texts up and, if a row matches, shows it in `boxes`. Returns whether a
// row matched; without a match `boxes` is left as it was.
bool showRecipe(CraftedRecipeTable table, QStringView recipe, QStringView itemType, QStringView rune,
                RecipeBoxes &boxes);

} // namespace crafting
