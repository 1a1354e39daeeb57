/*
 * Turns a gem type, a quality and a count into the texts for the three places a gem can sit. A
 * lookup maps the three list texts to positions, which become enum values and then the row and
 * column of one constant table. For one gem the stored text is returned as it stands; for more,
 * the exception list is asked first, and without an entry there the numbers are read back out of
 * the single-gem text, multiplied and set into the type's wording. The table, the key lists and
 * the enums are tied together by their order alone. The data is constant, so no call depends on an
 * earlier one.
 */
#include "libs/gems/gem_bonus_table.h"

#include "libs/common/text.h"

#include <algorithm>
#include <array>

namespace gembonus {
namespace {

// The texts serve twice: shown unchanged for one gem and parsed for the numbers of two to six. The
// order of the numbers in them therefore matters: the first is the main value, the second the
// upper end of a range, the poison seconds or the mana share.
struct SingleGem {
    const char *picture;
    QSize size;
    const char *weapon; // for Saphire the damage line; the duration line is made from `tenths`
    const char *shield;
    const char *armorHelm;
    // Whole tenths keep the multiplication by the count exact. The other types leave it at 0, and
    // it is not read for them.
    int tenths = 0; // Saphire: the chill duration of one gem in tenths of a second
};

// Shared by all pictures but ruby5, Saphire1 and Skull1, which are one pixel short in one
// direction.
constexpr QSize kSquare{28, 28};

// One row per type, one column per quality, as collected from the game.
const std::array<std::array<SingleGem, kQualityCount>, kTypeCount> kSingle{{
    {{
        {"Ruby1", kSquare, "3-4 fire damage", "12% Resist Fire", "+10 to Life"},
        {"Ruby2", kSquare, "5-8 Fire Damage", "16% Resist Fire", "+17 to Life"},
        {"ruby3", kSquare, "8-12 fire damage", "22% Resist Fire", "+24 to Life"},
        {"ruby4", kSquare, "10-16 Fire Damage", "28% Resist Fire", "+31 to Life"},
        {"ruby5", QSize(28, 27), "15-20 fire damage", "+40% resist fire", "+38 to Life"},
    }},
    {{
        {"Topaz1", kSquare, "+1-8 Lightning Damage", "12% Resist Lightning", "+9% chance to find magic items"},
        {"Topaz2", kSquare, "+1-14 lightning damage", "16% resist lightning", "+13% chance to find magic items"},
        {"Topaz3", kSquare, "+1-22 lightning damage", "22% resist lightning", "+16% chance to find magic items"},
        {"Topaz4", kSquare, "+1-30 lightning damage", "28% resist lightning", "+20% chance to find magic items"},
        {"Topaz5", kSquare, "+1-40 lightning damage", "40% resist lightning", "+24% chance to find magic items"},
    }},
    {{
        {"Amethyst1", kSquare, "+40 to attack rating", "+8 to defense", "+3 to strength"},
        {"Amethyst2", kSquare, "+60 to attack rating", "+12 to defense", "+4 to strength"},
        {"Amethyst3", kSquare, "+80 to attack rating", "+18 to defense", "+6 to strength"},
        {"Amethyst4", kSquare, "+100 to attack rating", "+24 to defense", "+8 to strength"},
        {"Amethyst5", kSquare, "+150 to attack rating", "+30 to defense", "+10 to strength"},
    }},
    {{
        {"Emeral1", kSquare, "+10 to poison damage over 3 seconds", "12% resist poison", "+3 to dexterity"},
        {"Emeral2", kSquare, "+20 poison damage over 4 seconds", "16% resist poison", "+4 to dexterity"},
        {"Emeral3", kSquare, "+40 poison damage over 5 seconds", "+22% resist poison", "+6 to dexterity"},
        {"Emeral4", kSquare, "+60 poison damage over 6 seconds", "28% resist poison", "+8 to dexterity"},
        {"Emeral5", kSquare, "+100 poison damage over 7 seconds", "40% resist poison", "+10 to Dexterity"},
    }},
    {{
        {"Saphire1", QSize(27, 28), "1-3 cold damage", "12% Resist Cold", "+10 Max Mana", 10},
        {"Saphire2", kSquare, "+3-5 cold damage", "16% Resist Cold", "+17 Max Mana", 14},
        {"Saphire3", kSquare, "4-7 cold damage", "22% Resist Cold", "+24 Max Mana", 20},
        {"Saphire4", kSquare, "+6-10 cold damage", "28% Resist Cold", "+31 Max Mana", 24},
        {"Saphire5", kSquare, "+10-14 cold damage", "40% Resist Cold", "+38 Max Mana", 30},
    }},
    {{
        // Four of the armor/helm texts end in a blank; the Flawless one does not.
        {"Diamond1", kSquare, "+28% damage vs. undead", "all resistances +6%", "+20 to attack rating "},
        {"Diamond2", kSquare, "34% damage vs. undead", "all resistances +8%", "+40 to attack rating "},
        {"Diamond3", kSquare, "44% damage vs. undead", "all resistances +11%", "+60 to attack rating "},
        {"Diamond4", kSquare, "54% damage vs. undead", "all resistances +14%", "+80 to attack rating"},
        {"Diamond5", kSquare, "68% damage vs. undead", "all resistances +19%", "+100 to attack rating "},
    }},
    {{
        {"Skull1", QSize(28, 27), "steals 2% life, 1% mana", "attacker takes 4 damage",
         "replenish life +2, regenerate mana 8%"},
        {"Skull2", kSquare, "steals 2% life, 2% mana", "attacker takes 8 damage",
         "replenish life +3, regenerate mana 8%"},
        {"Skull3", kSquare, "steals 3% life, 2% mana", "attacker takes 12 damage",
         "replenish life +3, regenerate mana 12%"},
        {"Skull4", kSquare, "steals 3% life, 3% mana", "attacker takes 16 damage",
         "replenish life +4, regenerate mana 12%"},
        {"Skull5", kSquare, "steals 4% life, 3% mana", "attacker takes 20 damage",
         "replenish life +5, regenerate mana 19%"},
    }},
}};

// Indexed by quality alone: type and count do not change the level, so six Normal gems ask for 12
// just as one does.
constexpr std::array<const char *, kQualityCount> kLevels{"1", "5", "12", "15", "18"};

// Body armor and helm share one value because they show the same text.
enum class Slot { Weapon, Shield, ArmorHelm };

// The first four fields form the key and must all match. An entry with quantity 1 would never be
// found, since a single gem is answered from kSingle before this list is searched.
struct Exception {
    Type type;
    Quality quality;
    int quantity;
    Slot slot;
    const char *text;
};

// Cells where the game's list differs from its own rule; the text here is shown instead.
// Gems of one kind add up, so the rule gives every bonus; these keep the list's sign, letter
// case and poison durations.
const std::array<Exception, 8> kExceptions{{
    {Type::Ruby, Quality::Chipped, 2, Slot::Weapon, "6-8 fire damage"},
    {Type::Topaz, Quality::Normal, 2, Slot::Shield, "44% resist lightning"},
    {Type::Topaz, Quality::Normal, 2, Slot::ArmorHelm, "+32% Chance to Find Magic Items"},
    {Type::Emerald, Quality::Chipped, 2, Slot::Shield, "24% resist poison"},
    {Type::Emerald, Quality::Chipped, 3, Slot::Shield, "36% resist poison"},
    {Type::Emerald, Quality::Chipped, 6, Slot::Weapon, "+60 to poison damage over 15 seconds"},
    {Type::Emerald, Quality::Flawed, 2, Slot::Weapon, "+40 poison damage over 4 seconds"},
    {Type::Emerald, Quality::Flawed, 6, Slot::Weapon, "+120 poison damage over 20 seconds"},
}};

// The enum values serve directly as row and column, without a range check, so the rows of kSingle
// must follow the order of Type and its columns the order of Quality.
const SingleGem &single(Type type, Quality quality)
{
    return kSingle[static_cast<size_t>(type)][static_cast<size_t>(quality)];
}

// The first and second whole numbers written in a text ("+3-5 cold damage" gives 3 and 5).
struct Numbers {
    int a = 0;
    // Stays 0 when the text holds only one number: "+9% chance to find magic items" gives 9 and 0.
    int b = 0;
};

// Collects runs of digits and takes everything else as a separator, so the hyphen in "3-4" is not
// read as a minus sign and a leading plus is dropped.
Numbers numbersIn(const char *textIn)
{
    Numbers result;
    int found = 0;
    // The loop has no step of its own: the digit branch leaves p behind the number and the other
    // branch moves one character, so each pass advances.
    for (const char *p = textIn; *p && found < 2;) {
        if (*p >= '0' && *p <= '9') {
            int value = 0;
            while (*p >= '0' && *p <= '9')
                value = value * 10 + (*p++ - '0');
            (found == 0 ? result.a : result.b) = value;
            ++found;
        } else {
            ++p;
        }
    }
    return result;
}

QString num(int value)
{
    return QString::number(value);
}

// "- 5.6 sec Duration" for 56 tenths.
QString durationLine(int tenths)
{
    // Division and remainder split the tenths without rounding: 56 gives 5 and 6, and 30 shows as
    // "3.0".
    return QStringLiteral("- ") + num(tenths / 10) + QLatin1Char('.') + num(tenths % 10)
           + QStringLiteral(" sec Duration");
}

// Takes the stored damage line for one gem and a computed one for several, so both come out in the
// same two-line form.
QString saphireWeapon(const QString &damageLine, int tenths)
{
    return text::joinCrLf({damageLine, durationLine(tenths)});
}

// Called for two gems or more. Both numbers of the single text are multiplied, range ends and
// poison seconds alike: two Perfect rubies at 15-20 each give "+30-40 fire damage", and three
// Chipped emeralds give 30 over 9 seconds.
QString weaponPattern(Type type, Quality quality, int n)
{
    const SingleGem &gem = single(type, quality);
    const Numbers one = numbersIn(gem.weapon);
    const int a = one.a * n, b = one.b * n;
    switch (type) {
    case Type::Ruby: return QStringLiteral("+%1-%2 fire damage").arg(a).arg(b);
    case Type::Topaz: return QStringLiteral("+%1-%2 lightning damage").arg(a).arg(b);
    case Type::Amethyst: return QStringLiteral("+%1 to attack rating").arg(a);
    case Type::Emerald:
        // Only the Chipped wording has "to" in it, as its single-gem text does.
        if (quality == Quality::Chipped)
            return QStringLiteral("+%1 to poison damage over %2 seconds").arg(a).arg(b);
        return QStringLiteral("+%1 poison damage over %2 seconds").arg(a).arg(b);
    case Type::Sapphire:
        // The chill grows with the count too: four Flawed ones give "+12-20 cold damage" from 3
        // and 5, and 14 * 4 = 56 tenths.
        return saphireWeapon(QStringLiteral("+%1-%2 cold damage").arg(a).arg(b), gem.tenths * n);
    case Type::Diamond:
        // These two go without the plus sign: two Flawed ones give "68% damage vs. undead", two
        // Chipped ones "+56% damage vs. undead".
        if (quality == Quality::Flawed || quality == Quality::Normal)
            return QStringLiteral("%1% damage vs. undead").arg(a);
        return QStringLiteral("+%1% damage vs. undead").arg(a);
    case Type::Skull: return QStringLiteral("steals %1% life, %2% mana").arg(a).arg(b);
    }
    // Each enumerator returns above, so only a value outside the enum gets here, and it gives an
    // empty text.
    return {};
}

// Scales the first number of the stored text. The wording is one per type for all qualities, so
// sign and letter case can differ from the single-gem text: "12% Resist Fire" becomes "+24% resist
// fire" for two.
QString shieldPattern(Type type, Quality quality, int n)
{
    const int a = numbersIn(single(type, quality).shield).a * n;
    switch (type) {
    case Type::Ruby: return QStringLiteral("+%1% resist fire").arg(a);
    case Type::Topaz: return QStringLiteral("+%1% resist lightning").arg(a);
    case Type::Amethyst: return QStringLiteral("+%1 to defense").arg(a);
    case Type::Emerald: return QStringLiteral("+%1% resist poison").arg(a);
    case Type::Sapphire: return QStringLiteral("+%1% resist cold").arg(a);
    case Type::Diamond: return QStringLiteral("all resistances +%1%").arg(a);
    case Type::Skull: return QStringLiteral("attacker takes %1 damage").arg(a);
    }
    return {};
}

QString armorPattern(Type type, Quality quality, int n)
{
    // Only Skull uses the second number; the other texts hold just one.
    const Numbers one = numbersIn(single(type, quality).armorHelm);
    const int a = one.a * n;
    switch (type) {
    case Type::Ruby: return QStringLiteral("+%1 to life").arg(a);
    case Type::Topaz: return QStringLiteral("+%1% chance to find magic items").arg(a);
    case Type::Amethyst: return QStringLiteral("+%1 to strength").arg(a);
    case Type::Emerald: return QStringLiteral("+%1 to dexterity").arg(a);
    case Type::Sapphire: return QStringLiteral("+%1 to mana").arg(a);
    case Type::Diamond: {
        // The game's list ends these in a blank, except for Chipped and Flawless.
        const bool blank = quality == Quality::Flawed || quality == Quality::Normal || quality == Quality::Perfect;
        return QStringLiteral("+%1 to attack rating").arg(a) + (blank ? QStringLiteral(" ") : QString());
    }
    case Type::Skull: {
        // The mana share does not scale with the count for Flawed (always 8) and grows by
        // 9 per extra gem from 19 for Perfect.
        int b = one.b * n;
        if (quality == Quality::Flawed)
            b = 8;
        else if (quality == Quality::Perfect)
            b = 19 + 9 * (n - 1);
        // Three Perfect ones give life 5 * 3 = 15 and mana 19 + 9 * 2 = 37; three Normal ones
        // follow the plain rule with 9 and 36.
        return QStringLiteral("replenish life +%1, regenerate mana %2%").arg(a).arg(b);
    }
    }
    return {};
}

// Returns a pointer into the constant list, which the caller must not free, or nullptr when the
// rule applies.
const Exception *exceptionFor(Type type, Quality quality, int n, Slot slot)
{
    const auto it = std::find_if(kExceptions.begin(), kExceptions.end(), [&](const Exception &e) {
        return e.type == type && e.quality == quality && e.quantity == n && e.slot == slot;
    });
    return it == kExceptions.end() ? nullptr : &*it;
}

// Picks the source of one text in a fixed order: the stored single text, an exception, the socket
// limit, then the rule.
QString cell(Type type, Quality quality, int n, Slot slot)
{
    const SingleGem &gem = single(type, quality);
    // The patterns would change sign, letter case or a closing blank, so one gem bypasses them:
    // one Chipped ruby reads "3-4 fire damage", not "+3-4 fire damage".
    if (n == 1) {
        switch (slot) {
        case Slot::Weapon:
            // The stored text is only the damage line here, so the duration has to be added for a
            // single gem as well.
            if (type == Type::Sapphire)
                return saphireWeapon(QString::fromLatin1(gem.weapon), gem.tenths);
            return QString::fromLatin1(gem.weapon);
        case Slot::Shield: return QString::fromLatin1(gem.shield);
        case Slot::ArmorHelm: return QString::fromLatin1(gem.armorHelm);
        }
    }
    // Must come before the patterns, or the entries would never show: six Flawed emeralds would
    // get 4 * 6 = 24 seconds where the list has 20.
    if (const Exception *e = exceptionFor(type, quality, n, slot))
        return QString::fromLatin1(e->text);
    switch (slot) {
    case Slot::Weapon: return weaponPattern(type, quality, n);
    case Slot::Shield:
    case Slot::ArmorHelm:
        // No shield, body armor or helm has five or six sockets.
        if (n >= 5)
            return QStringLiteral("Not possible on realm");
        return slot == Slot::Shield ? shieldPattern(type, quality, n) : armorPattern(type, quality, n);
    }
    return {};
}

} // namespace

// Position i holds the text for i + 1 gems, which lookup() relies on; the list must stay as long
// as kMaxQuantity.
QStringList quantityKeys()
{
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
}

GemTexts texts(Type type, Quality quality, int quantity)
{
    // A count out of range gives empty texts, not a failure. Type and quality are not checked, so
    // the caller must pass real enumerators.
    if (quantity < 1 || quantity > kMaxQuantity)
        return {};
    const SingleGem &gem = single(type, quality);
    return GemTexts{
        QString::fromLatin1(gem.picture),
        gem.size,
        cell(type, quality, quantity, Slot::Weapon),
        cell(type, quality, quantity, Slot::Shield),
        cell(type, quality, quantity, Slot::ArmorHelm),
        QString::fromLatin1(kLevels[static_cast<size_t>(quality)]),
    };
}

std::optional<GemTexts> lookup(const QString &type, const QString &quality, const QString &quantity)
{
    // QStringList::indexOf compares whole texts, case-sensitively.
    static const QStringList types = typeKeys();
    // Static, so that each list is built on the first call and then reused.
    static const QStringList qualities = qualityKeys();
    static const QStringList quantities = quantityKeys();
    const qsizetype t = types.indexOf(type);
    const qsizetype q = qualities.indexOf(quality);
    const qsizetype n = quantities.indexOf(quantity);
    // Must precede the casts: indexOf gives -1 for an unknown text, which would index outside the
    // table.
    if (t < 0 || q < 0 || n < 0)
        return std::nullopt;
    // Positions start at 0 and gem counts at 1, hence the added one: "Saphire", "Flawled", "4" are
    // found at 4, 1 and 3 and ask for four Flawed sapphires.
    return texts(static_cast<Type>(t), static_cast<Quality>(q), static_cast<int>(n) + 1);
}

} // namespace gembonus
