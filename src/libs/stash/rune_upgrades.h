#pragma once
// The Horadric Cube's rune upgrades: each rune but Zod turns into the next higher one, three
// of a rune (El to Lem) or two of it (Pul to Cham), with a gem of one exact type and quality
// from Thul on. Upgrades only go up, one rune at a time.

#include "libs/gems/gem_kinds.h"

#include <QString>

#include <array>

namespace stash {

using GemType = gems::Type;
using GemQuality = gems::Quality;

struct Gem {
    GemType type = GemType::Topaz;
    GemQuality quality = GemQuality::Normal;
};

// "Chipped Topaz", "Flawed Ruby", "Topaz" (a normal gem carries no quality word),
// "Flawless Emerald", "Perfect Diamond".
QString gemName(Gem gem);

struct RuneUpgrade {
    int from = 0;      // rune number 1..32; the upgrade makes rune from + 1
    int count = 0;     // how many runes `from` one upgrade takes (3 or 2)
    bool withGem = false;
    Gem gem;           // when withGem
};

inline constexpr int kUpgradeCount = 32;

namespace upgrades {
using T = GemType;
using Q = GemQuality;

constexpr RuneUpgrade plain(int from)
{
    return {from, 3, false, {}};
}

constexpr RuneUpgrade gem(int from, int count, T type, Q quality)
{
    return {from, count, true, {type, quality}};
}

// Index 0 is the empty upgrade; index n is the upgrade of rune n.
inline constexpr std::array<RuneUpgrade, kUpgradeCount + 1> kTable = {{
    {},
    plain(1), plain(2), plain(3), plain(4), plain(5), plain(6), plain(7), plain(8), plain(9), // El .. Ort
    gem(10, 3, T::Topaz, Q::Chipped),    // Thul  -> Amn
    gem(11, 3, T::Amethyst, Q::Chipped), // Amn   -> Sol
    gem(12, 3, T::Sapphire, Q::Chipped), // Sol   -> Shael
    gem(13, 3, T::Ruby, Q::Chipped),     // Shael -> Dol
    gem(14, 3, T::Emerald, Q::Chipped),  // Dol   -> Hel
    gem(15, 3, T::Diamond, Q::Chipped),  // Hel   -> Io
    gem(16, 3, T::Topaz, Q::Flawed),     // Io    -> Lum
    gem(17, 3, T::Amethyst, Q::Flawed),  // Lum   -> Ko
    gem(18, 3, T::Sapphire, Q::Flawed),  // Ko    -> Fal
    gem(19, 3, T::Ruby, Q::Flawed),      // Fal   -> Lem
    gem(20, 3, T::Emerald, Q::Flawed),   // Lem   -> Pul
    gem(21, 2, T::Diamond, Q::Flawed),   // Pul   -> Um
    gem(22, 2, T::Topaz, Q::Normal),     // Um    -> Mal
    gem(23, 2, T::Amethyst, Q::Normal),  // Mal   -> Ist
    gem(24, 2, T::Sapphire, Q::Normal),  // Ist   -> Gul
    gem(25, 2, T::Ruby, Q::Normal),      // Gul   -> Vex
    gem(26, 2, T::Emerald, Q::Normal),   // Vex   -> Ohm
    gem(27, 2, T::Diamond, Q::Normal),   // Ohm   -> Lo
    gem(28, 2, T::Topaz, Q::Flawless),   // Lo    -> Sur
    gem(29, 2, T::Amethyst, Q::Flawless),// Sur   -> Ber
    gem(30, 2, T::Sapphire, Q::Flawless),// Ber   -> Jah
    gem(31, 2, T::Ruby, Q::Flawless),    // Jah   -> Cham
    gem(32, 2, T::Emerald, Q::Flawless), // Cham  -> Zod
}};
} // namespace upgrades

// The upgrade of rune `from` (1..32) into the next rune; count 0 for any other number.
constexpr const RuneUpgrade &upgradeFrom(int from) noexcept
{
    return (from >= 1 && from <= kUpgradeCount) ? upgrades::kTable[size_t(from)] : upgrades::kTable[0];
}

// One upgrade written out: "3 Ral -> Ort", "3 Thul + Chipped Topaz -> Amn".
// With `times` above 1 the amounts are multiplied: "9 Ral -> 3 Ort",
// "6 Thul + 2 Chipped Topaz -> 2 Amn".
QString upgradeText(int from, int times = 1);

} // namespace stash
