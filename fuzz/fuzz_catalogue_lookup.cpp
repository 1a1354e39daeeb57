// The viewer's catalogue lookups on any list text: the entry by name and its item in each
// place on the doll. They never crash, find an entry only for a name letter for letter, and
// an item only in the place asked for.

#include "fuzz_input.h"

#include "libs/items/item_catalogue.h"

#include <algorithm>
#include <string_view>

namespace {

using fuzzinput::check;

std::u16string_view view(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), static_cast<size_t>(text.size())};
}

// The entry named exactly `name`, found by walking both lists here.
const items::CatalogueEntry *walk(const QString &name)
{
    for (const QList<items::CatalogueEntry> *list : {&items::uniques(), &items::sets()}) {
        const auto entry = std::find_if(list->cbegin(), list->cend(),
                                        [&](const items::CatalogueEntry &e) { return view(e.name) == view(name); });
        if (entry != list->cend())
            return &*entry;
    }
    return nullptr;
}

void probe(const QString &name)
{
    const items::CatalogueEntry *entry = items::findEntry(name);
    check(entry == walk(name), "an entry exactly when a name equals the text");
    check(items::findEntry(name) == entry, "the same text twice gives the same entry");

    if (entry) {
        check(!entry->items.isEmpty(), "an entry has items");
        check(entry->kind == items::EntryKind::Set || !entry->partialBonus, "only sets have partial bonuses");
    }

    for (items::DollSlot slot : items::kAllSlots) {
        const items::CatalogueItem *item = items::findItem(name, slot);
        check(item == (entry ? entry->itemIn(slot) : nullptr), "the item is the entry's item in that place");
        check(items::findItem(name, slot) == item, "the same place twice gives the same item");
        if (item) {
            check(item->slot == slot, "the item sits in the place asked for");
            check(!item->storedPicture.isEmpty() && !item->name.isEmpty(), "an item has a picture and a name");
            check(!item->stats.isEmpty(), "an item has stat lines");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QStringList &texts : fuzzinput::readings(data, size, 1))
        probe(texts[0]);
    return 0;
}
