#include "stash/rune_upgrades.h"

#include "common/runes.h"

#include <array>

namespace stash {
namespace {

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
constexpr std::array<RuneUpgrade, kUpgradeCount + 1> kUpgrades = {{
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

const char *typeName(GemType type)
{
    switch (type) {
    case T::Topaz: return "Topaz";
    case T::Amethyst: return "Amethyst";
    case T::Sapphire: return "Sapphire";
    case T::Ruby: return "Ruby";
    case T::Emerald: return "Emerald";
    case T::Diamond: return "Diamond";
    }
    return "";
}

const char *qualityWord(GemQuality quality)
{
    switch (quality) {
    case Q::Chipped: return "Chipped ";
    case Q::Flawed: return "Flawed ";
    case Q::Normal: return "";
    case Q::Flawless: return "Flawless ";
    case Q::Perfect: return "Perfect ";
    }
    return "";
}

} // namespace

QString gemName(Gem gem)
{
    return QString::fromLatin1(qualityWord(gem.quality)) + QString::fromLatin1(typeName(gem.type));
}

const RuneUpgrade &upgradeFrom(int from) noexcept
{
    return (from >= 1 && from <= kUpgradeCount) ? kUpgrades[size_t(from)] : kUpgrades[0];
}

QString upgradeText(int from, int times)
{
    const RuneUpgrade &u = upgradeFrom(from);
    if (u.count == 0 || times < 1)
        return {};
    QString text = QString::number(qint64(u.count) * times) + QLatin1Char(' ') + runes::name(from);
    if (u.withGem) {
        text += QStringLiteral(" + ");
        if (times > 1)
            text += QString::number(times) + QLatin1Char(' ');
        text += gemName(u.gem);
    }
    text += QStringLiteral(" -> ");
    if (times > 1)
        text += QString::number(times) + QLatin1Char(' ');
    return text + runes::name(from + 1);
}

} // namespace stash
