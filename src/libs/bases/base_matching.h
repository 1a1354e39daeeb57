#pragma once
// Which item bases can carry a runeword, and which runewords a base in hand can carry.
//
// Game rules:
// - A runeword needs a normal (white or grey) base with exactly as many sockets as it has runes.
// - The runeword's item types must take the base's type: its record's item-kind flags must hold
//   the base's kind, and the item line of its text ("Weapons (not Orbs, Wands)/Shields",
//   "Paladin Shields", "Barbarian Helms") must name a type in the base's item-type tree and,
//   for that part, none of the types after "not". A text without an item line the matching
//   knows leaves the kinds alone to decide.
// - Sockets: Larzuk gives a normal item the full limit for its item level, the Horadric Cube a
//   roll of 1 to 6 cut down to that limit, and a drop up to it; so a base can have exactly N
//   sockets from the first item level whose limit reaches N (ItemBase::socketLimit). No item is
//   of a lower item level than its base's own level, so that level is the larger of the two.
//
// Made for the rune stash: wordNeeds() once per table load, then basesFor() for the selected
// word (a few hundred bases) and wordsFor() for a base in hand over every word (a few mask
// tests per word), quick enough to run at every keystroke on the largest table.

#include "libs/bases/item_bases.h"
#include "libs/runewords/runeword_table.h"

#include <QString>

#include <vector>

namespace bases {

// What the matching needs of one runeword.
struct WordNeeds {
    // One part of the item line: the base's tree must hold a type of `accept` and none of `exclude`.
    struct Part {
        quint64 accept = 0;
        quint64 exclude = 0;
    };

    int sockets = 0;        // one per rune; 0 when the record says nothing usable (it fits no base)
    int level = 0;          // the runeword's required level ("Required Level: N"); 0 when not given
    quint32 kinds = 0;      // the record's item-kind flags, bit k for kind k (runewords::kindBit)
    std::vector<Part> parts; // empty: no item line known, the kinds alone decide

    // The runeword's item types take the base's type (sockets aside).
    bool takesType(const ItemBase &base) const noexcept;
};

// The type bits a word of an item line stands for ("Weapons", "Melee Weapons", "Missile
// Weapons", "Body Armor", the 17 item kinds, "Paladin Shields", "Shrunken Heads", "Grimoires",
// "Barbarian Helms", "Druid Pelts", "Circlets", "Crossbows", "Amazon Bows", ...), letter case
// aside; 0 for a word it does not know.
quint64 itemTypeBits(QStringView word) noexcept;

// The parts of an item line; false (and `parts` untouched) when a part names a type
// itemTypeBits() does not know.
bool parseItemLine(QStringView line, std::vector<WordNeeds::Part> &parts);

// The needs of one record: sockets from its "N Sockets" line (else the runes of its first
// line, else its rune flags), level from "Required Level: N", the item line from the lines
// before its "Patch" line, the kinds from its flags.
WordNeeds wordNeeds(const runewords::RunewordTable &table, int row);
// Every record's, index for index.
std::vector<WordNeeds> wordNeeds(const runewords::RunewordTable &table);

// The first item level (from the base's own level on) at which the base can have `sockets`
// sockets; 0 when it never can.
int itemLevelForSockets(const ItemBase &base, int sockets) noexcept;

// One base that can carry one runeword.
struct BaseMatch {
    int base = -1;         // row in the BaseTable
    int sockets = 0;       // the runeword's
    int itemLevelFrom = 0; // the item level from which the base can have that many sockets
    // The item levels at which Larzuk gives exactly that many (the full limit): from..to, or
    // 0..0 when at none (the Cube's roll or a drop must give them then).
    int larzukFrom = 0;
    int larzukTo = 0;
    int requiredLevel = 0; // the higher of the base's and the runeword's
    int requiredStrength = 0;
    int requiredDexterity = 0;
};

// Can this base carry this word (type and exactly its sockets)? `out` is filled when it can.
bool matchBase(const WordNeeds &word, const BaseTable &table, int base, BaseMatch &out) noexcept;

// The bases that can carry the word, in table order; `out` is reused.
void basesFor(const WordNeeds &word, const BaseTable &table, std::vector<BaseMatch> &out);
std::vector<BaseMatch> basesFor(const WordNeeds &word, const BaseTable &table);

// The words a base with `sockets` sockets can carry: carries[i] for words[i]. Returns how many.
int wordsFor(const std::vector<WordNeeds> &words, const ItemBase &base, int sockets, std::vector<bool> &carries);
// Their indexes, ascending.
std::vector<int> wordsFor(const std::vector<WordNeeds> &words, const ItemBase &base, int sockets);

// "from item level 26"; for Larzuk "item level 26-40", "item level 41 and up", or empty.
QString itemLevelText(const BaseMatch &match);
QString larzukText(const BaseMatch &match);

} // namespace bases
