#pragma once
// The game's gems: seven types and five qualities, one table of each, with the name the game
// gives each and the key the gem calculator's lists show (as that window spells them).

#include <QString>
#include <QStringList>

#include <array>

namespace gems {

enum class Type { Ruby, Topaz, Amethyst, Emerald, Sapphire, Diamond, Skull };
enum class Quality { Chipped, Flawed, Normal, Flawless, Perfect }; // from the least to the best

struct TypeKind {
    Type type;
    const char *name; // "Sapphire"
    const char *key;  // "Saphire"
};

struct QualityKind {
    Quality quality;
    const char *word; // in front of the type's name: "Flawed"; none for a normal gem
    const char *key;  // "Flawled"
};

// In the order of the calculator's lists.
inline constexpr std::array<TypeKind, 7> kTypes{{
    {Type::Ruby, "Ruby", "Ruby"},
    {Type::Topaz, "Topaz", "Topaz"},
    {Type::Amethyst, "Amethyst", "Amethyst"},
    {Type::Emerald, "Emerald", "Emerald"},
    {Type::Sapphire, "Sapphire", "Saphire"},
    {Type::Diamond, "Diamond", "Diamond"},
    {Type::Skull, "Skull", "Skull"},
}};

inline constexpr std::array<QualityKind, 5> kQualities{{
    {Quality::Chipped, "Chipped", "Chipped"},
    {Quality::Flawed, "Flawed", "Flawled"},
    {Quality::Normal, "", "Normal"},
    {Quality::Flawless, "Flawless", "Flawless"},
    {Quality::Perfect, "Perfect", "Perfect"},
}};

inline constexpr int kTypeCount = int(kTypes.size());
inline constexpr int kQualityCount = int(kQualities.size());

// "Chipped Topaz", "Flawed Ruby", "Topaz" (a normal gem carries no quality word),
// "Flawless Emerald", "Perfect Diamond".
QString gemName(Type type, Quality quality);

// The calculator's keys, in the order of its lists.
QStringList typeKeys();
QStringList qualityKeys();

} // namespace gems
