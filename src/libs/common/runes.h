#pragma once
// The 33 runes of the game, numbered 1 to 33 in the game's order, and their groups.

#include <QString>
#include <array>

namespace runes {

inline constexpr int kRuneCount = 33;

// Bare name of rune n (1..33): "El", "Eld", ... "Zod".
QString name(int runeNumber);

// The name followed by " Rune", as the windows caption runes ("El Rune").
QString caption(int runeNumber);

// The bare names the recipe finders use: as name(), but "Shae", "Po" and "Jo"
// for runes 13, 16 and 31.
QString recipeName(int runeNumber);

enum class Group { Common, SemiRare, VeryRare };

struct GroupRange {
    int first; // rune number
    int last;  // rune number, inclusive
};

// Common: 1-11, Semi Rare: 12-22, Very Rare: 23-33.
GroupRange range(Group group) noexcept;

} // namespace runes
