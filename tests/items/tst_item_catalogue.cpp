// The item catalogue: its shape (lists, slots, pictures, bonuses), the exact-name lookup,
// and the stat lines of the eight items whose texts are known word for word.

#include "libs/items/item_catalogue.h"

#include "libs/common/text.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using items::DollSlot;

// Registers DollSlot with Qt's meta-type system, which the data tables rely on when
// addColumn<DollSlot> stores a slot in a row and QFETCH hands it back. The macro has to stand at
// global scope, outside any namespace, which is why it comes before the class and the helper
// below.
Q_DECLARE_METATYPE(DollSlot)

class TestItemCatalogue : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs these private slots in the order they are declared. A slot named X_data is not
    // a test of its own: it fills the table for X, and X then runs once per row and reads its
    // values with QFETCH. The pairing goes by name, so renaming one half without the other leaves
    // the test without its rows.
    void listOrders();
    void setShape_data();
    void setShape();
    void uniqueSlots_data();
    void uniqueSlots();
    void itemLookup_data();
    void itemLookup();
    void exactNameOnly_data();
    void exactNameOnly();
    void twoOndalsAlmighty();
    void baseTypeExceptions_data();
    void baseTypeExceptions();
    void bonusLines_data();
    void bonusLines();
    void storedPictures();
    void knownStatLines_data();
    void knownStatLines();
    void everyItemHasWellFormedStats();
    void uncertainValuesTakeThe109Listing_data();
    void uncertainValuesTakeThe109Listing();
};

namespace {

// Turns the items of an entry into their slot names, in stored order. setShape compares the result
// with a list such as imgHelm, imgArmor, imgWp1, imgBoots, so a wrong slot and a wrong order both
// show up as a readable text difference.
QStringList slotNames(const items::CatalogueEntry &entry)
{
    QStringList out;
    for (const items::CatalogueItem &item : entry.items)
        out.append(items::slotName(item.slot));
    return out;
}

} // namespace

void TestItemCatalogue::listOrders()
{
    // Comparing string lists checks length and order as well as content. The uniques run by slot
    // rather than by alphabet: helms, armors, shields, the belt, then the weapons.
    const QStringList uniques = {
        "Harlequin Crest", "Veil of Steel", "The Gladiator's Bane", "Arkaine's Valor", "Blackoak Shield",
        "Stormshield", "Nosferatu's Coil", "Messerschmidt's Reaver", "Hellslayer", "Eaglehorn", "Windforce",
        "Baranar's Star", "The Cranium Basher", "Schaefer's Hammer", "Lightsabre", "Doombringer",
        "The Grandfather", "Stormspire", "Wizardspike"};
    // This order is not a plain sort either: The Disciple stands between Cow King and Griswold,
    // and Natalya comes before Naj. Sorting the catalogue would therefore fail the comparison
    // below.
    const QStringList sets = {
        "Aldur's Watchtower", "Bul-Kathos' Children", "Cow King's Leathers", "The Disciple", "Griswold's Legacy",
        "Heaven's Brethren", "Hwanin's Majesty", "Immortal King", "M'avina's Battle Hymn", "Natalya's Odium",
        "Naj's Ancient Vestige", "Orphan's Call", "Sander's Folly", "Sazabi's Grand Tribute",
        "Tal Rasha's Wrappings", "Trang-Oul's Avatar"};
    QCOMPARE(items::uniqueNames(), uniques);
    QCOMPARE(items::setNames(), sets);

    // Counts the items over all sets while checking that nothing but sets is in this list. A
    // QCOMPARE that fails returns from the test at once, so the total is compared only if each
    // kind was right.
    int setItems = 0;
    for (const items::CatalogueEntry &e : items::sets()) {
        QCOMPARE(e.kind, items::EntryKind::Set);
        setItems += int(e.items.size());
    }
    // The total equals the sum of the rows in setShape_data, in their order:
    // 4+2+3+5+4+4+4+6+5+4+3+4+4+3+5+5 = 65. Adding or removing a set item means changing this
    // number, that table and the overall count in everyItemHasWellFormedStats.
    QCOMPARE(setItems, 65);
    for (const items::CatalogueEntry &e : items::uniques()) {
        QCOMPARE(e.kind, items::EntryKind::Unique);
        // A unique is stored in the same entry type as a set, but holds exactly one item, which
        // carries the name of its entry. The size is checked first so that first() on the next
        // line has an element to return.
        QCOMPARE(e.items.size(), 1);
        QCOMPARE(e.items.first().name, e.name);
        // Uniques carry no set bonuses: the full list is empty and the partial one is absent.
        // These are two different states, and bonusLines relies on the absent one for sets too.
        QVERIFY(e.fullBonus.isEmpty());
        QVERIFY(!e.partialBonus);
    }
}

void TestItemCatalogue::setShape_data()
{
    // QFETCH in setShape finds a column by the name and type given here, so both must agree on the
    // two sides. Values are streamed into a row in the order in which the columns were added.
    QTest::addColumn<QString>("set");
    QTest::addColumn<QStringList>("slotList");
    QTest::addColumn<QStringList>("itemNames");
    // The two lists of a row run in parallel: the third slot, imgWp1, belongs to the third name,
    // Aldur's Rhythm. Both follow the order in which the catalogue stores the items.
    QTest::newRow("Aldur") << "Aldur's Watchtower" << QStringList{"imgHelm", "imgArmor", "imgWp1", "imgBoots"}
                           << QStringList{"Aldur's Stony Gaze", "Aldur's Deception", "Aldur's Rhythm", "Aldur's Advance"};
    // The second weapon slot holds a sword here, not a shield, so Wp2 must not be taken to mean
    // shield.
    QTest::newRow("Bul-Kathos") << "Bul-Kathos' Children" << QStringList{"imgWp1", "imgWp2"}
                                << QStringList{"Bul-Kathos' Sacred Charge", "Bul-Kathos' Tribal Guardian"};
    QTest::newRow("Cow King") << "Cow King's Leathers" << QStringList{"imgHelm", "imgArmor", "imgBoots"}
                              << QStringList{"Cow King's Horns", "Cow King's Hide", "Cow King's Hooves"};
    QTest::newRow("Disciple") << "The Disciple"
                              << QStringList{"imgAmulet", "imgArmor", "imgGauntlet", "imgBelt", "imgBoots"}
                              << QStringList{"Telling of Beads", "Dark Adherent", "Laying of Hands", "Credendum",
                                             "Rite of Passage"};
    // The first item shares its name with the first item of Heaven's Brethren in the next row;
    // twoOndalsAlmighty checks that the two stay separate items.
    QTest::newRow("Griswold") << "Griswold's Legacy" << QStringList{"imgHelm", "imgArmor", "imgWp1", "imgWp2"}
                              << QStringList{"Ondal's Almighty", "Griswold's Heart", "Griswold's Redemption",
                                             "Griswold's Honor"};
    QTest::newRow("Heaven") << "Heaven's Brethren" << QStringList{"imgHelm", "imgArmor", "imgWp1", "imgWp2"}
                            << QStringList{"Ondal's Almighty", "Haemosu's Adament", "Dangoon's Teaching",
                                           "Taebaek's Glory"};
    QTest::newRow("Hwanin") << "Hwanin's Majesty" << QStringList{"imgHelm", "imgArmor", "imgWp1", "imgBelt"}
                            << QStringList{"Hwanin's Splendor", "Hwanin's Refuge", "Hwanin's Justice",
                                           "Hwanin's Blessing"};
    QTest::newRow("Immortal King")
        << "Immortal King" << QStringList{"imgHelm", "imgArmor", "imgWp1", "imgGauntlet", "imgBelt", "imgBoots"}
        << QStringList{"Immortal King's Will",  "Immortal King's Soul Cage", "Immortal King's Stone Crusher",
                       "Immortal King's Forge", "Immortal King's Detail",    "Immortal King's Pillar"};
    QTest::newRow("M'avina") << "M'avina's Battle Hymn"
                             << QStringList{"imgHelm", "imgArmor", "imgWp1", "imgGauntlet", "imgBelt"}
                             << QStringList{"M'avina's True Sight", "M'avina's Embrace", "M'avina's Caster",
                                            "M'avina's Icy Clutch", "M'avina's Tenet"};
    QTest::newRow("Natalya") << "Natalya's Odium" << QStringList{"imgHelm", "imgArmor", "imgWp1", "imgBoots"}
                             << QStringList{"Natalya's Totem", "Natalya's Shadow", "Natalya's Mark", "Natalya's Soul"};
    QTest::newRow("Naj") << "Naj's Ancient Vestige" << QStringList{"imgHelm", "imgArmor", "imgWp1"}
                         << QStringList{"Naj's Circlet", "Naj's Light Plate", "Naj's Puzzler"};
    // This set fills Wp2 and leaves Wp1 empty, as Trang-Oul's Avatar does further down. An entry
    // with something in the second hand does not have to have something in the first.
    QTest::newRow("Orphan") << "Orphan's Call" << QStringList{"imgHelm", "imgWp2", "imgGauntlet", "imgBelt"}
                            << QStringList{"Guillaume's Face", "Whitstan's Guard", "Magnus' Skin", "Wilhelm's Pride"};
    QTest::newRow("Sander") << "Sander's Folly" << QStringList{"imgHelm", "imgWp1", "imgGauntlet", "imgBoots"}
                            << QStringList{"Sander's Paragon", "Sander's Superstition", "Sander's Taboo",
                                           "Sander's Riprap"};
    QTest::newRow("Sazabi") << "Sazabi's Grand Tribute" << QStringList{"imgHelm", "imgArmor", "imgWp1"}
                            << QStringList{"Sazabi's Mental Sheath", "Sazabi's Ghost Liberator",
                                           "Sazabi's Cobalt Redeemer"};
    // The amulet comes second here, between helm and armor, while The Disciple starts with it. The
    // order is checked as stored, so both positions have to be kept.
    QTest::newRow("Tal Rasha") << "Tal Rasha's Wrappings"
                               << QStringList{"imgHelm", "imgAmulet", "imgArmor", "imgWp1", "imgBelt"}
                               << QStringList{"Tal Rasha's Horadric Crest", "Tal Rasha's Adjudication",
                                              "Tal Rasha's Guardianship", "Tal Rasha's Lidless Eye",
                                              "Tal Rasha's Fine-Spun Cloth"};
    QTest::newRow("Trang-Oul") << "Trang-Oul's Avatar"
                               << QStringList{"imgHelm", "imgArmor", "imgWp2", "imgGauntlet", "imgBelt"}
                               << QStringList{"Trang-Oul's Guise", "Trang-Oul's Scales", "Trang-Oul's Wing",
                                              "Trang-Oul's Claws", "Trang-Oul's Girth"};
}

void TestItemCatalogue::setShape()
{
    QFETCH(QString, set);
    QFETCH(QStringList, slotList);
    QFETCH(QStringList, itemNames);
    const items::CatalogueEntry *entry = items::findEntry(set);
    // QVERIFY leaves the test when the entry is missing, so the lines after it can dereference the
    // pointer.
    QVERIFY(entry);
    QCOMPARE(entry->kind, items::EntryKind::Set);
    QCOMPARE(slotNames(*entry), slotList);
    QStringList names;
    for (const items::CatalogueItem &item : entry->items) {
        names.append(item.name);
        // Neither ring slot is used by a set item. The names are gathered in the same pass and
        // compared after the loop, so a failure there shows the names of the whole set.
        QVERIFY(item.slot != DollSlot::Ring1 && item.slot != DollSlot::Ring2);
    }
    QCOMPARE(names, itemNames);
    // Duplicates collapse in the QSet, so equal sizes mean no slot occurs twice. Lookup by entry
    // and slot needs this: with two items in one slot, findItem could return no more than one of
    // them. The check runs on the expected list, which by now is known to equal the stored one.
    QCOMPARE(QSet<QString>(slotList.begin(), slotList.end()).size(), slotList.size()); // one item per slot
}

void TestItemCatalogue::uniqueSlots_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<DollSlot>("slot");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("baseType");
    // The name serves twice, as the tag shown in test output and as the value of the first column,
    // so a failing row can be told by its item. Two rows with the same name would be hard to tell
    // apart in the output.
    const auto row = [](const char *n, DollSlot s, const char *p, const char *b) {
        QTest::newRow(n) << QString(n) << s << QString(p) << QString(b);
    };
    row("Harlequin Crest", DollSlot::Helm, "HarlequinCrest", "(Shako)");
    row("Veil of Steel", DollSlot::Helm, "VeilofSteel", "(Spired Helm)");
    // Picture names here are the item name without blanks and apostrophes and with its case
    // unchanged: The Gladiator's Bane becomes TheGladiatorsBane, and Veil of Steel becomes
    // VeilofSteel with a small o. Set items do not all follow this pattern, as storedPictures
    // shows.
    row("The Gladiator's Bane", DollSlot::Armor, "TheGladiatorsBane", "(Wire Fleece)");
    row("Arkaine's Valor", DollSlot::Armor, "ArkainesValor", "(Balrog Skin)");
    row("Blackoak Shield", DollSlot::Wp2, "BlackoakShield", "(Luna)");
    row("Stormshield", DollSlot::Wp2, "Stormshield", "(Aegis)");
    row("Nosferatu's Coil", DollSlot::Belt, "NosferatusCoil", "(Vampirefang Belt)");
    row("Messerschmidt's Reaver", DollSlot::Wp1, "MesserschmidtsReaver", "(Champion Axe)");
    row("Hellslayer", DollSlot::Wp1, "Hellslayer", "(Decapitator)");
    row("Eaglehorn", DollSlot::Wp1, "Eaglehorn", "(Crusader Bow)");
    row("Windforce", DollSlot::Wp1, "Windforce", "(Hydra Bow)");
    row("Baranar's Star", DollSlot::Wp1, "BaranarsStar", "(Devil Star)");
    row("The Cranium Basher", DollSlot::Wp1, "TheCraniumBasher", "(Thunder Maul)");
    row("Schaefer's Hammer", DollSlot::Wp1, "SchaefersHammer", "(Legendary Mallet)");
    row("Lightsabre", DollSlot::Wp1, "Lightsabre", "(Elegant Blade)");
    row("Doombringer", DollSlot::Wp1, "Doombringer", "(Champion Sword)");
    row("The Grandfather", DollSlot::Wp1, "TheGrandfather", "(Colossus Blade)");
    row("Stormspire", DollSlot::Wp1, "Stormspire", "(Archon Staff)");
    row("Wizardspike", DollSlot::Wp1, "Wizardspike", "(Bone Knife)");
}

void TestItemCatalogue::uniqueSlots()
{
    QFETCH(QString, name);
    QFETCH(DollSlot, slot);
    QFETCH(QString, picture);
    QFETCH(QString, baseType);
    const items::CatalogueEntry *entry = items::findEntry(name);
    QVERIFY(entry);
    QCOMPARE(entry->kind, items::EntryKind::Unique);
    // Asks for the unique in each slot in turn, not just in its own. For Stormshield the lookup
    // must give null everywhere except Wp2, where it must give the item with base type (Aegis).
    // This catches a lookup that ignores the slot because the entry has a single item.
    for (DollSlot other : items::kAllSlots) {
        const items::CatalogueItem *found = items::findItem(name, other);
        if (other != slot) {
            // The slot name goes into the message because the row tag tells only which item
            // failed, not at which slot of the loop.
            QVERIFY2(!found, qPrintable(items::slotName(other)));
            continue;
        }
        QVERIFY(found);
        QCOMPARE(found->storedPicture, picture);
        QCOMPARE(found->baseType, baseType);
    }
}

void TestItemCatalogue::itemLookup_data()
{
    // The rows mix filled and unfilled slots of the same entries, so the lookup is tested both for
    // finding the right item and for giving null instead of a neighbouring one.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<DollSlot>("slot");
    QTest::addColumn<QString>("item"); // empty: none
    QTest::newRow("IK helm") << "Immortal King" << DollSlot::Helm << "Immortal King's Will";
    QTest::newRow("IK boots") << "Immortal King" << DollSlot::Boots << "Immortal King's Pillar";
    // Immortal King has six items, for helm, armor, Wp1, gauntlet, belt and boots. Amulet, Wp2 and
    // Ring1 are real slots which this set leaves free, so the entry is found but the item is not.
    QTest::newRow("IK amulet") << "Immortal King" << DollSlot::Amulet << "";
    QTest::newRow("IK shield") << "Immortal King" << DollSlot::Wp2 << "";
    QTest::newRow("IK ring") << "Immortal King" << DollSlot::Ring1 << "";
    QTest::newRow("Tal Rasha amulet") << "Tal Rasha's Wrappings" << DollSlot::Amulet << "Tal Rasha's Adjudication";
    // Blackoak Shield sits in Wp2, so asking for it in Wp1 gives nothing. The lookup does not fall
    // back from one hand to the other.
    QTest::newRow("Blackoak weapon") << "Blackoak Shield" << DollSlot::Wp1 << "";
    QTest::newRow("Blackoak shield") << "Blackoak Shield" << DollSlot::Wp2 << "Blackoak Shield";
    QTest::newRow("Bul-Kathos second hand") << "Bul-Kathos' Children" << DollSlot::Wp2 << "Bul-Kathos' Tribal Guardian";
}

void TestItemCatalogue::itemLookup()
{
    QFETCH(QString, entry);
    QFETCH(DollSlot, slot);
    QFETCH(QString, item);
    const items::CatalogueItem *found = items::findItem(entry, slot);
    if (item.isEmpty()) {
        QVERIFY(!found);
    } else {
        QVERIFY(found);
        QCOMPARE(found->name, item);
        // Checks that the item itself records the slot it was asked for, so callers can take the
        // slot from the result instead of carrying it along.
        QCOMPARE(found->slot, slot);
    }
}

void TestItemCatalogue::exactNameOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::newRow("exact") << "Immortal King" << true;
    // Case, blanks and shortened names each make a lookup miss: the name is neither folded,
    // trimmed nor matched by its beginning. Code that takes a name from elsewhere has to pass it
    // on unchanged.
    QTest::newRow("lower case") << "immortal king" << false;
    QTest::newRow("trailing blank") << "Immortal King " << false;
    QTest::newRow("leading blank") << " Immortal King" << false;
    QTest::newRow("part of a name") << "Immortal" << false;
    // findEntry knows sets and uniques, not the pieces of a set. Immortal King's Will is reached
    // through the entry Immortal King and the helm slot.
    QTest::newRow("item name of a set") << "Immortal King's Will" << false;
    // These three prompts are ordinary text to findEntry and match no entry, so a caller that
    // passes one in gets null, as with any unknown name.
    QTest::newRow("start prompt") << "Please choose a set item" << false;
    QTest::newRow("set prompt") << "Please choose a set item!" << false;
    QTest::newRow("unique prompt") << "Please choose an unique item!" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("unique") << "Veil of Steel" << true;
    QTest::newRow("unique, other case") << "Veil Of Steel" << false;
    // U+2019 looks much like the ASCII apostrophe in the catalogue's names but is another
    // character, so Arkaine's Valor is not found when written with it.
    QTest::newRow("typographic apostrophe") << QString::fromUtf8("Arkaine\u2019s Valor") << false;
}

void TestItemCatalogue::exactNameOnly()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    const items::CatalogueEntry *entry = items::findEntry(name);
    // The pointer is turned into a bool first, since QCOMPARE wants both sides to have the same
    // type. Rows that expect no entry end here with null, hence the guard before the name is read.
    QCOMPARE(entry != nullptr, found);
    if (entry)
        QCOMPARE(entry->name, name);
}

void TestItemCatalogue::twoOndalsAlmighty()
{
    // Two sets have a helm of the same name, so an item name alone does not identify an item; the
    // pair of entry and slot does. Everything below the names must differ: base type, picture and
    // stat lines.
    const items::CatalogueItem *griswold = items::findItem("Griswold's Legacy", DollSlot::Helm);
    const items::CatalogueItem *heaven = items::findItem("Heaven's Brethren", DollSlot::Helm);
    QVERIFY(griswold && heaven);
    QCOMPARE(griswold->name, QString("Ondal's Almighty"));
    QCOMPARE(heaven->name, QString("Ondal's Almighty"));
    QCOMPARE(griswold->baseType, QString("(Corona)"));
    // The blank before the closing parenthesis is part of the stored text and is kept. Veil of
    // Steel has the same base type without that blank, so comparing base types as text would treat
    // the two as different.
    QCOMPARE(heaven->baseType, QString("(Spired Helm )"));
    QCOMPARE(griswold->storedPicture, QString("GriswoldsHelm"));
    QCOMPARE(heaven->storedPicture, QString("HaemosusHelm"));
    QVERIFY(griswold->stats != heaven->stats);
    // The first line also names the defense of the helm, so only the base range is looked for, as
    // part of the line. The ranges 111-165 and 114-159 overlap but are not equal, which is enough
    // to show that the two stat lists were not swapped.
    QVERIFY(griswold->stats.first().contains("Base Defense: 111-165")); // a Corona
    QVERIFY(heaven->stats.first().contains("Base Defense: 114-159"));   // a Spired Helm
    QVERIFY(!items::findEntry("Ondal's Almighty"));
}

void TestItemCatalogue::baseTypeExceptions_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<DollSlot>("slot");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("baseType");
    // This base type and Ward in the next row are stored without parentheses, unlike those in
    // uniqueSlots_data. Code that shows or strips the parentheses has to cope with both forms.
    QTest::newRow("Mythical Sword") << "Bul-Kathos' Children" << DollSlot::Wp2 << "Bul-Kathos' Tribal Guardian"
                                    << "Mythical Sword";
    QTest::newRow("Ward") << "Heaven's Brethren" << DollSlot::Wp2 << "Taebaek's Glory" << "Ward";
    QTest::newRow("Spired Helm blank") << "Heaven's Brethren" << DollSlot::Helm << "Ondal's Almighty"
                                       << "(Spired Helm )";
    QTest::newRow("Adament") << "Heaven's Brethren" << DollSlot::Armor << "Haemosu's Adament" << "(Cuirass)";
    QTest::newRow("Aegis") << "Stormshield" << DollSlot::Wp2 << "Stormshield" << "(Aegis)";
    QTest::newRow("Sharkskin Boots") << "Cow King's Leathers" << DollSlot::Boots << "Cow King's Hooves"
                                     << "(Sharkskin Boots)";
    QTest::newRow("Hunter's Guise") << "Aldur's Watchtower" << DollSlot::Helm << "Aldur's Stony Gaze"
                                    << "(Hunter's Guise)";
}

void TestItemCatalogue::baseTypeExceptions()
{
    QFETCH(QString, entry);
    QFETCH(DollSlot, slot);
    QFETCH(QString, name);
    QFETCH(QString, baseType);
    const items::CatalogueItem *item = items::findItem(entry, slot);
    QVERIFY(item);
    // The name is checked before the base type, so that a row pointing at the wrong item fails on
    // the name rather than on a puzzling base type.
    QCOMPARE(item->name, name);
    QCOMPARE(item->baseType, baseType);
}

void TestItemCatalogue::bonusLines_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("partial"); // "-" for none
    // Lines are separated by CR LF, with nothing after the last one. This full bonus has four
    // lines and the partial one a single line, the lower ends of the ranges that bonusLines
    // allows.
    QTest::newRow("Sazabi") << "Sazabi's Grand Tribute"
                            << "40% Faster Run/Walk\r\n15% Life Stolen Per Hit\r\nIncrease Maximum Life 27%\r\n"
                               "All Resistances + 30"
                            << "40% Faster Run/Walk (2 Items)";
    // This set has two items and no partial bonus at all. The dash marks that in the table and is
    // never compared with catalogue text.
    QTest::newRow("Bul-Kathos") << "Bul-Kathos' Children"
                                << "300% Damage To Undead\r\n300% Damage To Demons\r\n+2 To All Skill Levels\r\n"
                                   "+20 Fire Damage\r\n+25 Defense\r\n+200 To Attack Rating"
                                << "-";
    // The full bonus has eight lines, the upper end of the allowed range. Wording differs between
    // the two lists, as in +100 To Attack Rating against Attack Rating +100, so neither can be
    // built from the other.
    QTest::newRow("Aldur") << "Aldur's Watchtower"
                           << "+100 To Attack Rating\r\n50% Better Chance Of Getting Magic Items\r\n"
                              "+3 To All Skill Levels\r\n10% Life Stolen Per Hit\r\n10% Mana Stolen Per Hit\r\n"
                              "All Resistances + 50\r\n+150 Defense\r\n+150 To Mana"
                           << "Attack Rating +100 (2 Items)\r\n50% Better Chance Of Getting Magic Items (3 Items)";
    // Four partial lines, for two to five items, are the most a set may have.
    QTest::newRow("Immortal King") << "Immortal King"
                                   << "+3 To All Skill Levels\r\nMagic Damage Reduced By 10\r\nAll Resistances + 50\r\n"
                                      "+450 To Attack Rating\r\n+150 To Life"
                                   << "+50 To Attack Rating (2 Items)\r\n+125 To Attack Rating (3 Items)\r\n"
                                      "+250 To Attack Rating (4 Items)\r\n+450 To Attack Rating (5 Items)";
    // The partial line names no number of items here, so the count in parentheses cannot be relied
    // on when these lines are read.
    QTest::newRow("Cow King") << "Cow King's Leathers"
                              << "Poison Resist +25%\r\n25% Chance To Cast Level 5 Static Field When Struck\r\n"
                                 "+100 Maximum Stamina\r\n+20 To Strength\r\n30% Increased Attack Speed\r\n"
                                 "100% Better Chance Of Getting Magic Items\r\n100% Extra Gold From Monsters"
                              << "Poison Resist +25%";
    QTest::newRow("Orphan") << "Orphan's Call"
                            << "+85 To Life\r\nAttacker Takes Damage of 5\r\nAll Resistances + 15\r\n+100 Defense\r\n"
                               "+10 To Dexterity\r\n+20 To Strength\r\n80% Better Chance of Getting Magic Items"
                            << "+35 Life (2 Items)\r\nAttacker Takes Damage of 5 (3 Items)";
    QTest::newRow("Trang-Oul") << "Trang-Oul's Avatar"
                               << "Regenerate Mana 60%\r\n+3 To All Skill Levels\r\nReplenish Life + 5\r\n"
                                  "All Resistances + 50\r\n+200 Defense\r\n+100 To Mana"
                               << "Regenerate Mana 15% (2 Items)\r\nAdditional Regenerate Mana 15% (3 Items)\r\n"
                                  "Additional Regenerate Mana 15% (4 Items)";
}

void TestItemCatalogue::bonusLines()
{
    QFETCH(QString, set);
    QFETCH(QString, full);
    QFETCH(QString, partial);
    const items::CatalogueEntry *entry = items::findEntry(set);
    QVERIFY(entry);
    // The bonus is stored as separate lines and joined only for this comparison, so one string
    // checks wording, order and line breaks together.
    QCOMPARE(text::joinCrLf(entry->fullBonus), full);
    if (partial == "-") {
        // An absent partial bonus must be absent, not an empty list. The other branch checks that
        // it is there before dereferencing it.
        QVERIFY(!entry->partialBonus);
    } else {
        QVERIFY(entry->partialBonus);
        QCOMPARE(text::joinCrLf(*entry->partialBonus), partial);
    }
    // Every set: 4 to 8 full lines, 1 to 4 partial lines when present.
    for (const items::CatalogueEntry &e : items::sets()) {
        QVERIFY2(e.fullBonus.size() >= 4 && e.fullBonus.size() <= 8, qPrintable(e.name));
        // Both sides are bool: the left is true when the partial bonus is missing, the right only
        // for Bul-Kathos' Children. This ties the two in both directions, so no other set may lose
        // its partial bonus and this one may not gain one.
        QCOMPARE(!e.partialBonus, e.name == "Bul-Kathos' Children");
        if (e.partialBonus)
            QVERIFY2(e.partialBonus->size() >= 1 && e.partialBonus->size() <= 4, qPrintable(e.name));
    }
}

void TestItemCatalogue::storedPictures()
{
    const QStringList names = items::storedPictureNames();
    // The list is one longer than the 84 items counted in everyItemHasWellFormedStats. The extra
    // length and the last name, Gauntlet, are both fixed here, so a picture added at the end
    // breaks the test.
    QCOMPARE(names.size(), 85);
    // Putting the names in a set drops repeats, so the same size again proves that no picture is
    // listed twice.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 85);
    QCOMPARE(names.last(), QString("Gauntlet"));
    for (const items::CatalogueEntry *entry : {items::findEntry("Immortal King"), items::findEntry("Harlequin Crest")})
        QVERIFY(entry);
    QCOMPARE(items::findItem("Immortal King", DollSlot::Gauntlet)->storedPicture, QString("ImmortalKingsForge"));
    // A picture name cannot be worked out from the item name and has to be stored: M'avina's Icy
    // Clutch has MavinasGauntlet, Telling of Beads has TheDiscipleAmulet, while Immortal King's
    // Forge above does follow its name.
    QCOMPARE(items::findItem("M'avina's Battle Hymn", DollSlot::Gauntlet)->storedPicture, QString("MavinasGauntlet"));
    QCOMPARE(items::findItem("The Disciple", DollSlot::Amulet)->storedPicture, QString("TheDiscipleAmulet"));
    QCOMPARE(items::findItem("Tal Rasha's Wrappings", DollSlot::Amulet)->storedPicture, QString("TalRashasAmulet"));
    for (const QString &name : names)
        QVERIFY2(!name.isEmpty() && !name.contains(' ') && !name.contains('\''), qPrintable(name));
}

void TestItemCatalogue::knownStatLines_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<DollSlot>("slot");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lines");
    // The numbers in a text belong together: base defense 35-50 plus the +125 Defense line gives
    // the 160-175 at the start. The two blanks after Guard and the missing blank before the
    // parenthesis are part of the expected text.
    QTest::newRow("Will") << "Immortal King" << DollSlot::Helm << "Immortal King's Will"
                          << QStringList{"Avenger Guard  Defense: 160-175(Base Defense: 35-50)",
                                         "Required Level: 47",
                                         "Required Strength: 65",
                                         "Durability: 55",
                                         "(Barbarian Only)",
                                         "+4 To Light Radius",
                                         "+125 Defense",
                                         "37% Extra Gold From Monsters",
                                         "25-40% Better Chance Of Finding Magic Items",
                                         "+2 To Warcries Skills (Barbarian Only)"};
    // The one item whose requirements read as a dash in place of the numbers.
    QTest::newRow("Lidless Eye") << "Tal Rasha's Wrappings" << DollSlot::Wp1 << "Tal Rasha's Lidless Eye"
                                 << QStringList{"One-Hand Damage: 18 To 42 (Base Damage: 18-42)",
                                                "Required Level: 65",
                                                "Required Strength: -",
                                                "Required Dexterity: -",
                                                "Durability: 50",
                                                "Base Weapon Speed: [10]",
                                                "(Sorceress Only)",
                                                "20% Faster Cast Rate",
                                                "+77 To Mana",
                                                "+57 To Life",
                                                "+10 To Energy",
                                                "+1-2 To Lightning Mastery (Sorceress Only)",
                                                "+1-2 To Fire Mastery (Sorceress Only)",
                                                "+1-2 To Cold Mastery (Sorceress Only)"};
    QTest::newRow("Soul Cage") << "Immortal King" << DollSlot::Armor << "Immortal King's Soul Cage"
                               << QStringList{"Defense: 887-1000 (varies)(Base Defense: 487-600)",
                                              "Required Level: 76",
                                              "Required Strength: 232",
                                              "Durability: 60",
                                              "+400 Defense",
                                              "5% Chance To Cast Level 5 Enchant When Struck",
                                              "Poison Resist + 50",
                                              "+2 To Combat Skills (Barbarian Only)"};
    // The first line follows from the others: +200% makes three times the base damage, so 77-106
    // becomes 231 to 318. An indestructible item such as this one has no Durability line.
    QTest::newRow("Stone Crusher") << "Immortal King" << DollSlot::Wp1 << "Immortal King's Stone Crusher"
                                   << QStringList{"Damage: 231 To 318 (varies)(Base Damage: 77-106)",
                                                  "Required Level: 76",
                                                  "Required Strength: 225",
                                                  "Base Weapon Speed: [10]",
                                                  "+200% Enhanced Damage",
                                                  "300% Damage To Demons",
                                                  "350% Damage To Undead",
                                                  "40% Increased Attack Speed",
                                                  "Indestructible",
                                                  "35-40% Chance Of Crushing Blow"};
    QTest::newRow("Forge") << "Immortal King" << DollSlot::Gauntlet << "Immortal King's Forge"
                           << QStringList{"Defense: 108-118 (varies)(Base Defense: 43-53)",
                                          "Required Level: 30",
                                          "Required Strength: 110",
                                          "Durability: 24",
                                          "12% Chance To Cast Level 4 Charged Bolt When Struck",
                                          "+65 Defense",
                                          "+20 To Dexterity",
                                          "+20 To Strength"};
    QTest::newRow("Detail") << "Immortal King" << DollSlot::Belt << "Immortal King's Detail"
                            << QStringList{"Defense: 77-88 (varies)(Base Defense: 41-52)",
                                           "Required Level: 29",
                                           "Required Strength: 110",
                                           "Durability: 24",
                                           "+36 Defense",
                                           "Lightning Resist + 31",
                                           "Fire Resist + 28",
                                           "+25 To Strength"};
    QTest::newRow("Pillar") << "Immortal King" << DollSlot::Boots << "Immortal King's Pillar"
                            << QStringList{"Defense: 118-128 (varies)(Base Defense: 43-53)",
                                           "Required Level: 31",
                                           "Required Strength: 125",
                                           "Durability: 24",
                                           "+75 Defense",
                                           "40% Faster Run / Walk",
                                           "+110 To Attack Rating",
                                           "+44 To Life"};
    QTest::newRow("Harlequin Crest") << "Harlequin Crest" << DollSlot::Helm << "Harlequin Crest"
                                     << QStringList{"Defense: 196-284 (varies)(Base Defense: 98-141)",
                                                    "Required Level: 62",
                                                    "Required Strength: 50",
                                                    "+100% Enhanced Defense",
                                                    "+2 To All Skills",
                                                    "Indestructible",
                                                    "Increase Maximum Life 40%",
                                                    "50% Better Chance of Getting Magic Items"};
    // The maximum grows with the level: 2.5 per level gives 2.5 at level 1 and 247.5 at level 99.
    // With fractions dropped, 162+2 and 162+247 give the one-hand range 164-409. The averages
    // follow, (62+164)/2 = 113 and (62+409)/2 = 235.5. Its 15 lines are the most that
    // everyItemHasWellFormedStats accepts.
    QTest::newRow("The Grandfather")
        << "The Grandfather" << DollSlot::Wp1 << "The Grandfather"
        << QStringList{"One-Hand Damage: 62 To (164-409) (113-235.5 Avg)",
                       "Two-Hand Damage: 145 To (289-534) (217-339.5 Avg)",
                       "Required Level: 81",
                       "Required Strength: 189",
                       "Required Dexterity: 110",
                       "Base Weapon Speed: [5]",
                       "+150% Enhanced Damage",
                       "+ (2.5 Per Character Level) 2.5-247.5 To Maximum Damage (Based On Character Level)",
                       "+150% Bonus To Attack Rating",
                       "Increase Maximum Mana 25%",
                       "Increase Maximum Life 25%",
                       "+175 To Life",
                       "+20 To Dexterity",
                       "+20 To Strength",
                       "Indestructible"};
}

void TestItemCatalogue::knownStatLines()
{
    QFETCH(QString, entry);
    QFETCH(DollSlot, slot);
    QFETCH(QString, name);
    QFETCH(QStringList, lines);
    const items::CatalogueItem *item = items::findItem(entry, slot);
    QVERIFY(item);
    QCOMPARE(item->name, name);
    // Comparing the sizes first keeps at(i) within the stored list and catches extra lines at the
    // end, which the loop alone would not notice. The loop then fails on the first line that
    // differs.
    QCOMPARE(item->stats.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(item->stats.at(i), lines.at(i));
}

void TestItemCatalogue::everyItemHasWellFormedStats()
{
    // The counter has the same name as the namespace, yet items:: still works below, because a
    // name before :: is looked up only among namespaces and types.
    int items = 0;
    QStringList dashed;
    // Goes through both lists by pointer, so neither is copied. Taking the addresses works because
    // uniques() and sets() return references to lists, not temporary ones.
    for (const QList<items::CatalogueEntry> *list : {&items::uniques(), &items::sets()}) {
        for (const items::CatalogueEntry &entry : *list) {
            for (const items::CatalogueItem &item : entry.items) {
                ++items;
                const QString where = entry.name + " / " + item.name;
                // The message names entry and item, since this test has no data rows and a failure
                // would otherwise not tell where in the catalogue it happened. Naming both also
                // keeps the two helms called Ondal's Almighty apart.
                QVERIFY2(item.stats.size() >= 5 && item.stats.size() <= 15, qPrintable(where));
                QVERIFY2(!item.baseType.isEmpty() && !item.storedPicture.isEmpty(), qPrintable(where));
                const bool amulet = item.slot == DollSlot::Amulet;
                // Defence or damage first (amulets start with their level), then the level.
                if (amulet) {
                    QVERIFY2(item.stats.first().startsWith("Required Level: "), qPrintable(where));
                } else {
                    QVERIFY2(item.stats.first().contains("Defense: ") || item.stats.first().contains("Damage: "),
                             qPrintable(where));
                    // The anchors make the pattern cover the whole line, so a level followed by
                    // other text does not count. Exactly one such line is wanted: a missing level
                    // and a doubled one both fail.
                    QVERIFY2(item.stats.filter(QRegularExpression("^Required Level: \\d+$")).size() == 1,
                             qPrintable(where));
                }
                // Strength and dexterity requirements are a number; one item shows dashes.
                for (const QString &line : item.stats.filter(QRegularExpression("^Required (Strength|Dexterity):"))) {
                    // Lines are first picked by their beginning alone and then held against the
                    // strict form. Required Strength: 65 passes, while a line with text after the
                    // number is still picked and then fails, instead of slipping through unseen.
                    QVERIFY2(QRegularExpression("^Required (Strength|Dexterity): (\\d+|-)$").match(line).hasMatch(),
                             qPrintable(where + ": " + line));
                    // After the check above, a line can end in a dash only if the dash stands in
                    // place of the number. The name is added once per line, not once per item.
                    if (line.endsWith(u'-'))
                        dashed.append(item.name);
                }
                for (const QString &line : item.stats) {
                    // A line of blanks alone would pass the character test below, as a blank is
                    // 0x20, so it is ruled out here.
                    QVERIFY2(!line.trimmed().isEmpty(), qPrintable(where));
                    // Allows printable ASCII, 0x20 to 0x7e. That keeps out tabs, stray CR or LF
                    // inside a line and typographic characters.
                    for (QChar c : line)
                        QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7f, qPrintable(where + ": " + line));
                }
            }
        }
    }
    // 19 uniques with one item each and the 65 set items make 84.
    QCOMPARE(items, 84);
    // The name appears twice because the Lidless Eye has a dash for strength and another for
    // dexterity. The comparison also shows that no other item has one.
    QCOMPARE(dashed, QStringList({"Tal Rasha's Lidless Eye", "Tal Rasha's Lidless Eye"}));
}

void TestItemCatalogue::uncertainValuesTakeThe109Listing_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<DollSlot>("slot");
    QTest::addColumn<QString>("line");
    // Each row gives one complete stat line, not the whole text of the item. Ranges such as 19-20
    // are part of the wording, so a line with only one of the two values would not match.
    QTest::newRow("Hellslayer") << "Hellslayer" << DollSlot::Wp1 << "10% Chance To Cast Level 19-20 Fire Ball On Attack";
    QTest::newRow("Lightsabre leech") << "Lightsabre" << DollSlot::Wp1 << "5-8% Mana Stolen Per Hit";
    QTest::newRow("Lightsabre proc") << "Lightsabre" << DollSlot::Wp1
                                     << "5% Chance To Cast Level 8-16 Chain Lightning On Attack";
    QTest::newRow("Stormspire") << "Stormspire" << DollSlot::Wp1
                                << "2% Chance To Cast Level 31 Charged Bolt When Struck";
    QTest::newRow("Laying of Hands") << "The Disciple" << DollSlot::Gauntlet
                                     << "10% Chance To Cast Level 3 Holy Bolt On Attack";
    QTest::newRow("Arkaine's Valor") << "Arkaine's Valor" << DollSlot::Armor << "+200% Enhanced Defense";
    QTest::newRow("Natalya's Totem") << "Natalya's Odium" << DollSlot::Helm << "+135 Defense";
    QTest::newRow("Griswold's helm") << "Griswold's Legacy" << DollSlot::Helm << "+50-70% Enhanced Defense";
    QTest::newRow("Cobalt Redeemer") << "Sazabi's Grand Tribute" << DollSlot::Wp1 << "+318% Damage To Demons";
    // The same line is also in the full text of this item in knownStatLines_data, so a change to
    // it has to be made in both tables.
    QTest::newRow("Lidless Eye") << "Tal Rasha's Wrappings" << DollSlot::Wp1
                                 << "+1-2 To Fire Mastery (Sorceress Only)";
}

void TestItemCatalogue::uncertainValuesTakeThe109Listing()
{
    QFETCH(QString, entry);
    QFETCH(DollSlot, slot);
    QFETCH(QString, line);
    const items::CatalogueItem *item = items::findItem(entry, slot);
    QVERIFY(item);
    // contains() on a string list looks for an equal element, not for part of one, so the line
    // must match from first to last character; its position does not matter. On failure all stat
    // lines are printed, which shows what the catalogue has instead.
    QVERIFY2(item->stats.contains(line), qPrintable(item->stats.join(" | ")));
}

// Supplies a main() that creates no application object, so nothing tested here may depend on one;
// pictures are checked by name and never loaded. The moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_APPLESS_MAIN(TestItemCatalogue)
#include "tst_item_catalogue.moc"
