#pragma once
// What the save reader must know about the game's items to step over one: the stored width
// of each stat, which codes the game's items have, and which are armour, weapons, stacks or
// tomes.

#include <string_view>

namespace saves {

struct StatWidths {
    int saveBits = 0;      // the value's width on an item; 0: never stored on an item
    int saveParamBits = 0; // the parameter's width before it, if any
    int characterBits = 0; // the width in the character's own stat block; 0: not there
};

// The widths of stat `id` in saves of `saveVersion`; all zero for an id the game does not have.
StatWidths statWidths(int id, int saveVersion);

struct ItemClass {
    bool armour = false;    // stores a defense and durability
    bool weapon = false;    // stores durability
    bool stackable = false; // stores a quantity
    bool tome = false;      // stores which spell the tome holds
    bool known = false;     // an item of the game has this code
    bool neverSimple = false; // always stored with properties of its own
};

// What an item of this code (trailing blanks trimmed) stores. An unknown code (which only a
// mod's item may have) is taken as a plain miscellaneous item.
ItemClass itemClass(std::string_view code);

} // namespace saves
