/*
 * Collects the stored picture names of the catalogue's items with a size for each, and draws a
 * picture on request from the artwork its name leads to. The constructor fills both containers;
 * the lookups afterwards only read them.
 */
#include "ui/items/picture_store.h"

#include "libs/items/item_catalogue.h"
#include "ui/shell/artwork.h"

namespace {

QSize ownSizeFor(items::DollSlot slot)
{
    using items::DollSlot;
    switch (slot) {
    case DollSlot::Armor: return {62, 91};
    case DollSlot::Wp1:
    case DollSlot::Wp2: return {62, 118};
    case DollSlot::Belt: return {66, 33};
    case DollSlot::Amulet: return {32, 33};
    case DollSlot::Helm:
    case DollSlot::Gauntlet:
    case DollSlot::Boots:
    case DollSlot::Ring1:
    case DollSlot::Ring2: break;
    }
    // Helms, gloves, boots and rings share this square.
    return {62, 62};
}

} // namespace

StoredPictures::StoredPictures()
{
    for (const QList<items::CatalogueEntry> *list : {&items::uniques(), &items::sets()}) {
        for (const items::CatalogueEntry &entry : *list) {
            for (const items::CatalogueItem &member : entry.items) {
                // The list keeps catalogue order, which the hash does not; contains() asks the
                // hash, so a name has to go into both.
                m_names.append(member.storedPicture);
                m_ownSizes.insert(member.storedPicture, ownSizeFor(member.slot));
            }
        }
    }
    m_names.append(items::kSpareGauntletPicture);
    m_ownSizes.insert(items::kSpareGauntletPicture, ownSizeFor(items::DollSlot::Gauntlet));
}

QString StoredPictures::artName(const QString &name) const
{
    const QString own = QStringLiteral("items/") + name;
    // The spare glove picture holds the same image as M'avina's gloves.
    if (name == items::kSpareGauntletPicture && !art::exists(own))
        return QStringLiteral("items/MavinasGauntlet");
    return own;
}

QPixmap StoredPictures::picture(const QString &name, QSize size) const
{
    // An unknown name gives a null pixmap without asking for any artwork.
    if (!contains(name))
        return {};
    return art::pixmap(artName(name), size);
}
