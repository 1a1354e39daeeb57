#pragma once
// The Horadric Cube's rune upgrades: each rune but Zod turns into the next higher one, three
// of a rune (El to Lem) or two of it (Pul to Cham), with a gem of one exact type and quality
// from Thul on. Upgrades only go up, one rune at a time.

#include <QString>

namespace stash {

enum class GemType { Topaz, Amethyst, Sapphire, Ruby, Emerald, Diamond };
enum class GemQuality { Chipped, Flawed, Normal, Flawless, Perfect };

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

// The upgrade of rune `from` (1..32) into the next rune; count 0 for any other number.
const RuneUpgrade &upgradeFrom(int from) noexcept;

// One upgrade written out: "3 Ral -> Ort", "3 Thul + Chipped Topaz -> Amn".
// With `times` above 1 the amounts are multiplied: "9 Ral -> 3 Ort",
// "6 Thul + 2 Chipped Topaz -> 2 Amn".
QString upgradeText(int from, int times = 1);

} // namespace stash
