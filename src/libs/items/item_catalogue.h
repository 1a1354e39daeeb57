#pragma once
// The built-in catalogue of the viewer: the game's 16 new item sets and 19 elite uniques,
// each item with its place on the paper doll, the picture it shows there, its two-line
// name and its stat lines, and for a set its full and partial bonus lines.
//
// Texts are the game's, kept letter for letter; nothing here is computed.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace items {

// The ten places on the paper doll. The two ring places never receive an item.
enum class DollSlot { Helm, Amulet, Wp1, Armor, Wp2, Gauntlet, Ring1, Belt, Ring2, Boots };

inline constexpr DollSlot kAllSlots[] = {
    DollSlot::Helm, DollSlot::Amulet,   DollSlot::Wp1,  DollSlot::Armor, DollSlot::Wp2,
    DollSlot::Gauntlet, DollSlot::Ring1, DollSlot::Belt, DollSlot::Ring2, DollSlot::Boots,
};

// The control name of a slot: "imgHelm", "imgAmulet", ... "imgBoots".
QString slotName(DollSlot slot);

enum class EntryKind { Set, Unique };

struct CatalogueItem {
    DollSlot slot;
    QString storedPicture; // the picture copied into the slot ("ImmortalKingsWill")
    QString name;          // first line of the item's title
    QString baseType;      // second line, usually the base item in parentheses
    QStringList stats;     // shown one per line, in this order
};

struct CatalogueEntry {
    QString name; // the list entry and the lookup key
    EntryKind kind;
    QList<CatalogueItem> items; // a unique has one, a set two to six; at most one per slot
    QStringList fullBonus;      // sets only
    std::optional<QStringList> partialBonus; // sets only; absent for "Bul-Kathos' Children"

    // The entry's item in `slot`, or nullptr.
    const CatalogueItem *itemIn(DollSlot slot) const;
};

// The 19 uniques in their list order.
const QList<CatalogueEntry> &uniques();
// The 16 sets in their list order.
const QList<CatalogueEntry> &sets();

QStringList uniqueNames();
QStringList setNames();

// The entry whose name is exactly `name` (letter case and every blank count), or nullptr.
const CatalogueEntry *findEntry(const QString &name);

// The item of the entry named exactly `name` in `slot`, or nullptr.
const CatalogueItem *findItem(const QString &name, DollSlot slot);

// The stored picture that no item uses: it holds the same image as "MavinasGauntlet".
inline const QString kSpareGauntletPicture = QStringLiteral("Gauntlet");

// The 85 stored pictures: the 84 the items use, in catalogue order (uniques first), then
// the spare glove picture.
QStringList storedPictureNames();

} // namespace items
