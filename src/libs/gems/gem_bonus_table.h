#pragma once
// What one to six gems of one type and quality give in a weapon, a shield and an armor or
// helm, and the level they require. The single-gem texts are stored; the texts for two to
// six gems are made from the quantity rules of each type when asked for, with the few
// cells the game lists differently stored whole.

#include "libs/gems/gem_kinds.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace gembonus {

using gems::kQualityCount;
using gems::kTypeCount;
using gems::Quality;
using gems::Type;
inline constexpr int kMaxQuantity = 6;

// The key texts the lists offer, in their order.
using gems::typeKeys;       // "Ruby", "Topaz", "Amethyst", "Emerald", "Saphire", "Diamond", "Skull"
using gems::qualityKeys;    // "Chipped", "Flawled", "Normal", "Flawless", "Perfect"
QStringList quantityKeys(); // "1" .. "6"

struct GemTexts {
    QString picture;   // the picture's name ("Ruby1", "ruby3", "Emeral2" ...)
    QSize pictureSize; // its own size in pixels
    QString weapon;    // the Saphire weapon texts are two lines joined by CR LF
    QString shield;
    QString armorHelm;
    QString level;
    bool operator==(const GemTexts &) const = default;
};

// The texts for `quantity` (1..6) gems of one type and quality.
GemTexts texts(Type type, Quality quality, int quantity);

// The lookup the calculator runs on its three list texts. Each text must be one of the
// keys exactly, letter case and blanks included, the quantity compared as text (" 1", "01"
// and "1.0" are not "1"). Anything else gives nothing.
std::optional<GemTexts> lookup(const QString &type, const QString &quality, const QString &quantity);

} // namespace gembonus
