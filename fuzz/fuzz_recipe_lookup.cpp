// The recipe finders' lookup on any three list texts, over both recipe tables: it never
// crashes, matches only a row whose three keys equal the texts letter for letter, and
// leaves the result boxes as they were when nothing matches.

#include "fuzz_input.h"

#include "libs/crafting/recipe_lookup.h"
#include "libs/crafting/recipe_tables.h"

#include <algorithm>
#include <string_view>

namespace {

using fuzzinput::check;

std::u16string_view view(QStringView text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), static_cast<size_t>(text.size())};
}

bool sameKeys(const crafting::CraftedRecipeRow &row, const QStringList &texts)
{
    return view(row.recipe) == view(texts[0]) && view(row.itemType) == view(texts[1])
           && view(row.rune) == view(texts[2]);
}

void probe(crafting::CraftedRecipeTable table, const QStringList &texts)
{
    const crafting::CraftedRecipeRow *row = crafting::recipeLookup(table, texts[0], texts[1], texts[2]);

    // The first row with the same three keys, found by walking the table here.
    const auto first = std::find_if(table.begin(), table.end(),
                                    [&](const crafting::CraftedRecipeRow &r) { return sameKeys(r, texts); });
    const crafting::CraftedRecipeRow *expected = first == table.end() ? nullptr : &*first;
    check(row == expected, "the first row whose keys equal the texts, or none");

    if (row) {
        check(row >= table.data() && row < table.data() + table.size(), "a row of the table");
        check(!row->ingredients.isEmpty() && !row->presetMods.isEmpty(), "a row gives both texts");
        if (row->secondary)
            check(!row->secondary->ingredients.isEmpty() && !row->secondary->presetMods.isEmpty(),
                  "a secondary recipe gives both texts");
    }

    // What the window shows: boxes that already hold texts from an earlier lookup.
    crafting::RecipeBoxes boxes;
    boxes.secondaryIngredients = QStringLiteral("earlier");
    const crafting::RecipeBoxes before = boxes;
    const bool shown = crafting::showRecipe(table, texts[0], texts[1], texts[2], boxes);
    check(shown == (row != nullptr), "showRecipe matches as the lookup does");
    if (!row) {
        check(boxes.ingredients == before.ingredients && boxes.presetMods == before.presetMods
                  && boxes.secondaryIngredients == before.secondaryIngredients
                  && boxes.secondaryPresetMods == before.secondaryPresetMods,
              "without a match the boxes keep their texts");
    } else {
        check(boxes.ingredients == row->ingredients && boxes.presetMods == row->presetMods, "the row's texts shown");
        if (row->secondary)
            check(boxes.secondaryIngredients == row->secondary->ingredients
                      && boxes.secondaryPresetMods == row->secondary->presetMods,
                  "the secondary recipe shown");
        else
            check(boxes.secondaryIngredients == before.secondaryIngredients
                      && boxes.secondaryPresetMods == before.secondaryPresetMods,
                  "a row without a secondary recipe leaves those boxes alone");
    }

    check(crafting::recipeLookup(table, texts[0], texts[1], texts[2]) == row,
          "the same texts twice give the same row");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QStringList &texts : fuzzinput::readings(data, size, 3)) {
        probe(crafting::currentRecipeTable(), texts);
        probe(crafting::oldRecipeTable(), texts);
    }
    return 0;
}
