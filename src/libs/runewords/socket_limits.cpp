#include "libs/runewords/socket_limits.h"

#include "libs/runewords/runeword_table.h"

#include <array>

namespace runewords {
namespace {

// Indexed by item kind; each number is the smallest of the base's own maximum, its item
// type's cap at item level 41 and up, and the squares it covers. Orbs: only the three 1x3
// orbs reach 3. Maces and Scepters: no base of either line allows a sixth socket.
constexpr std::array<int, kItemKindCount + 1> kMaxSockets{
    0, // unused
    4, // Armors
    3, // Helms (circlets, Druid pelts and Barbarian helms included)
    6, // Swords
    5, // Maces (mace, morning star and flail lines)
    6, // Staves
    3, // Orbs
    6, // Axes
    6, // Bows (crossbows included)
    4, // Shields (Paladin shields included; shrunken heads hold 2)
    6, // Spears
    3, // Claws
    3, // Clubs
    3, // Daggers
    6, // Hammers
    6, // Polearms
    5, // Scepters
    2, // Wands
};

} // namespace

int maxSockets(int kind) noexcept
{
    return kind >= 1 && kind <= kItemKindCount ? kMaxSockets[static_cast<size_t>(kind)] : 0;
}

bool kindHoldsSockets(int kind, int sockets) noexcept
{
    return sockets >= 1 && sockets <= maxSockets(kind);
}

} // namespace runewords
