/*
 * Puts the codes and numbers of cube recipes into English words, using constant tables that
 * nothing changes at run time. Each lookup walks its table from the top and compares exactly,
 * letter case included. What the tables do not hold comes back as an empty string, false or 0, so
 * a caller can tell that there are no words for it. itemName combines the rune names with two of
 * the tables, and modText combines the modifier wordings, the skill names and rangeText.
 */
#include "libs/cube/cube_codes.h"

#include "libs/common/runes.h"

#include <array>
#include <utility>

namespace cube {

namespace {

// Both pointers lead to string literals, which live as long as the program, so a name can be
// handed out without a copy. Codes are compared as Latin-1 and names are decoded as UTF-8.
struct Named {
    const char *code;
    const char *name;
};

// The gems and skulls, by quality and kind; the normal gem carries no quality word, as in
// the game ("Topaz").
constexpr Named kGems[] = {
    {"gcv", "Chipped Amethyst"}, {"gfv", "Flawed Amethyst"}, {"gsv", "Amethyst"}, {"gzv", "Flawless Amethyst"}, {"gpv", "Perfect Amethyst"},
    {"gcy", "Chipped Topaz"},    {"gfy", "Flawed Topaz"},    {"gsy", "Topaz"},    {"gly", "Flawless Topaz"},    {"gpy", "Perfect Topaz"},
    {"gcb", "Chipped Sapphire"}, {"gfb", "Flawed Sapphire"}, {"gsb", "Sapphire"}, {"glb", "Flawless Sapphire"}, {"gpb", "Perfect Sapphire"},
    {"gcg", "Chipped Emerald"},  {"gfg", "Flawed Emerald"},  {"gsg", "Emerald"},  {"glg", "Flawless Emerald"},  {"gpg", "Perfect Emerald"},
    {"gcr", "Chipped Ruby"},     {"gfr", "Flawed Ruby"},     {"gsr", "Ruby"},     {"glr", "Flawless Ruby"},     {"gpr", "Perfect Ruby"},
    {"gcw", "Chipped Diamond"},  {"gfw", "Flawed Diamond"},  {"gsw", "Diamond"},  {"glw", "Flawless Diamond"},  {"gpw", "Perfect Diamond"},
    {"skc", "Chipped Skull"},    {"skf", "Flawed Skull"},    {"sku", "Skull"},    {"skl", "Flawless Skull"},    {"skz", "Perfect Skull"},
};

// Every other item the table names by code or by its unique name.
constexpr Named kItems[] = {
    // jewellery, jewels, charms, missiles
    {"amu", "Amulet"}, {"rin", "Ring"}, {"jew", "Jewel"}, {"aqv", "Arrows"}, {"cqv", "Bolts"},
    // weapon and armor bases
    {"tax", "Throwing Axe"}, {"jav", "Javelin"}, {"kri", "Kris"}, {"spc", "Spiked Club"},
    {"hlm", "Helm"}, {"fhl", "Full Helm"}, {"msk", "Mask"}, {"crn", "Crown"},
    {"brs", "Breast Plate"}, {"fld", "Field Plate"}, {"plt", "Plate Mail"}, {"ltp", "Light Plate"},
    {"sml", "Small Shield"}, {"kit", "Kite Shield"}, {"spk", "Spiked Shield"}, {"gts", "Gothic Shield"},
    {"lbt", "Boots"}, {"mbt", "Chain Boots"}, {"tbt", "Light Plated Boots"}, {"hbt", "Greaves"},
    {"lgl", "Leather Gloves"}, {"vgl", "Heavy Gloves"}, {"mgl", "Chain Gloves"}, {"hgl", "Gauntlets"},
    {"lbl", "Sash"}, {"vbl", "Light Belt"}, {"mbl", "Belt"}, {"tbl", "Heavy Belt"},
    // potions and scrolls
    {"rvs", "Rejuvenation Potion"}, {"rvl", "Full Rejuvenation Potion"}, {"yps", "Antidote Potion"},
    {"wms", "Thawing Potion"}, {"opm", "Exploding Potion"}, {"gpl", "Strangling Gas Potion"},
    {"tsc", "Scroll of Town Portal"}, {"tbk", "Tome of Town Portal"},
    // quest items
    {"msf", "Staff of Kings"}, {"vip", "Amulet of the Viper"}, {"hst", "Horadric Staff"},
    {"qf1", "Khalim's Flail"}, {"qf2", "Khalim's Will"}, {"qhr", "Khalim's Heart"}, {"qey", "Khalim's Eye"},
    {"qbr", "Khalim's Brain"}, {"leg", "Wirt's Leg"},
    // keys, organs, essences and what is made of them
    {"pk1", "Key of Terror"}, {"pk2", "Key of Hate"}, {"pk3", "Key of Destruction"},
    {"dhn", "Diablo's Horn"}, {"bey", "Baal's Eye"}, {"mbr", "Mephisto's Brain"},
    {"tes", "Twisted Essence of Suffering"}, {"ceh", "Charged Essence of Hatred"},
    {"bet", "Burning Essence of Terror"}, {"fed", "Festering Essence of Destruction"}, {"toa", "Token of Absolution"},
    {"xa1", "Western Worldstone Shard"}, {"xa2", "Eastern Worldstone Shard"}, {"xa3", "Southern Worldstone Shard"},
    {"xa4", "Deep Worldstone Shard"}, {"xa5", "Northern Worldstone Shard"},
    {"ua1", "Uber Ancient Summon Material (Act 1)"}, {"ua2", "Uber Ancient Summon Material (Act 2)"},
    {"ua3", "Uber Ancient Summon Material (Act 3)"}, {"ua4", "Uber Ancient Summon Material (Act 4)"},
    {"ua5", "Uber Ancient Summon Material (Act 5)"},
    // unique items, named by their names
    {"The Stone of Jordan", "The Stone of Jordan"},
    {"PreCrafted Rotting Fissure", "Rotting Fissure (not yet crafted)"}, {"Crafted Rotting Fissure", "Rotting Fissure (crafted)"},
    {"PreCrafted Cold Rupture", "Cold Rupture (not yet crafted)"}, {"Crafted Cold Rupture", "Cold Rupture (crafted)"},
    {"PreCrafted Crack of the Heavens", "Crack of the Heavens (not yet crafted)"},
    {"Crafted Crack of the Heavens", "Crack of the Heavens (crafted)"},
    {"PreCrafted Flame Rift", "Flame Rift (not yet crafted)"}, {"Crafted Flame Rift", "Flame Rift (crafted)"},
    {"PreCrafted Bone Break", "Bone Break (not yet crafted)"}, {"Crafted Bone Break", "Bone Break (crafted)"},
    {"PreCrafted Black Cleft", "Black Cleft (not yet crafted)"}, {"Crafted Black Cleft", "Black Cleft (crafted)"},
    // portals
    {"Cow Portal", "Portal to the Secret Cow Level"},
    {"Pandemonium Portal", "Portal to Matron's Den, the Forgotten Sands or the Furnace of Pain (one at random)"},
    {"Pandemonium Finale Portal", "Portal to Tristram of the Pandemonium Finale"},
    {"Red Portal", "Red Portal"},
};

// These codes stand in kItems too, which supplies their words; this list only answers isPortal, so
// a new portal needs an entry in both.
constexpr const char *kPortals[] = {"Cow Portal", "Pandemonium Portal", "Pandemonium Finale Portal", "Red Portal"};
// A narrower set than the quest items named in kItems: "leg" has a name there, but isQuestItem is
// false for it.
constexpr const char *kQuestItems[] = {"hst", "qf2"};

// The item types, as nouns.
constexpr Named kTypes[] = {
    {"any", "item"}, {"weap", "weapon"}, {"armo", "armor"}, {"tors", "body armor"}, {"helm", "helm"},
    {"shld", "shield"}, {"shie", "shield other than a class shield"}, {"blun", "blunt weapon"}, {"axe", "axe"},
    {"swor", "sword"}, {"spea", "spear"}, {"pole", "polearm"}, {"knif", "dagger"}, {"rod", "staff, wand or scepter"},
    {"staf", "staff"}, {"ring", "ring"}, {"amul", "amulet"}, {"belt", "belt"}, {"boot", "boots"}, {"glov", "gloves"},
    {"scha", "small charm"}, {"mcha", "large charm"}, {"lcha", "grand charm"},
    {"hpot", "healing potion"}, {"mpot", "mana potion"},
    {"gem0", "chipped gem"}, {"gem1", "flawed gem"}, {"gem2", "standard gem"}, {"gem3", "flawless gem"},
    {"gem4", "perfect gem"}, {"gemd", "diamond"}, {"gemr", "ruby"}, {"gemz", "skull"},
};

// Several numbers may share one name, as 671 to 676 do with "Virulent", so a name does not lead
// back to a single number.
constexpr std::pair<int, const char *> kPrefixes[] = {
    {191, "Savage"}, {331, "Prismatic"}, {353, "Cobalt"}, {372, "Garnet"}, {392, "Coral"}, {412, "Jade"},
    {671, "Virulent"}, {672, "Virulent"}, {673, "Virulent"}, {674, "Virulent"}, {675, "Virulent"}, {676, "Virulent"},
    {677, "Incendiary"}, {678, "Incendiary"}, {679, "Incendiary"}, {680, "Incendiary"}, {681, "Incendiary"},
    {682, "Gelid"}, {683, "Gelid"}, {684, "Gelid"}, {685, "Gelid"}, {686, "Gelid"},
    {687, "Magnetic"}, {688, "Magnetic"}, {689, "Magnetic"}, {690, "Magnetic"}, {691, "Magnetic"},
    {692, "Mystical"}, {693, "Mystical"}, {694, "Mystical"}, {695, "Mystical"}, {696, "Mystical"},
    {697, "Breaching"}, {698, "Breaching"}, {699, "Breaching"}, {700, "Breaching"}, {701, "Breaching"},
};
// Suffixes are numbered apart from prefixes, so the same number may stand in both tables with
// different names.
constexpr std::pair<int, const char *> kSuffixes[] = {{162, "of Spikes"}, {352, "of the Leech"}};
// modText depends on this list for "gethit-skill": a skill number missing here leaves that
// modifier without any text.
constexpr std::pair<int, const char *> kSkills[] = {{44, "Frost Nova"}};
constexpr std::pair<int, const char *> kAreas[] = {{137, "the Colossal Summit"}};

// The modifiers, "%1" standing for the range.
constexpr Named kMods[] = {
    {"ac%", "+%1% Enhanced Defense"},
    {"ac-hth", "+%1 Defense vs. Melee"},
    {"ac-miss", "+%1 Defense vs. Missile"},
    {"att", "+%1 to Attack Rating"},
    {"balance1", "+%1% Faster Hit Recovery"},
    {"block", "%1% Increased Chance of Blocking"},
    {"cast1", "+%1% Faster Cast Rate"},
    {"crush", "%1% Chance of Crushing Blow"},
    {"deadly", "%1% Deadly Strike"},
    {"demon-heal", "+%1 Life after each Demon Kill"},
    {"dex", "+%1 to Dexterity"},
    {"dmg%", "+%1% Enhanced Damage"},
    {"dmg-to-mana", "%1% Damage Taken Goes to Mana"},
    {"enr", "+%1 to Energy"},
    {"half-freeze", "Half Freeze Duration"},
    {"howl", "Hit Causes Monster to Flee %1%"},
    {"hp", "+%1 to Life"},
    {"knock", "Knockback"},
    {"levelreq", "Required Level +%1"},
    {"lifesteal", "%1% Life Stolen per Hit"},
    {"mana", "+%1 to Mana"},
    {"mana%", "Increase Maximum Mana %1%"},
    {"mana-kill", "+%1 to Mana after each Kill"},
    {"manasteal", "%1% Mana Stolen per Hit"},
    {"move1", "+%1% Faster Run/Walk"},
    {"openwounds", "%1% Chance of Open Wounds"},
    {"pierce-cold", "Lowers Enemy Cold Resistance by %1%"},
    {"pierce-dmg", "Lowers Enemy Physical Resistance by %1%"},
    {"pierce-fire", "Lowers Enemy Fire Resistance by %1%"},
    {"pierce-ltng", "Lowers Enemy Lightning Resistance by %1%"},
    {"pierce-mag", "Lowers Enemy Magic Resistance by %1%"},
    {"pierce-pois", "Lowers Enemy Poison Resistance by %1%"},
    {"red-dmg", "Damage Reduced by %1"},
    {"red-mag", "Magic Damage Reduced by %1"},
    {"regen", "Replenish Life +%1"},
    {"regen-mana", "Regenerate Mana %1%"},
    {"res-cold", "Cold Resist +%1%"},
    {"res-fire", "Fire Resist +%1%"},
    {"res-ltng", "Lightning Resist +%1%"},
    {"res-mag", "Magic Resist +%1%"},
    {"res-pois", "Poison Resist +%1%"},
    {"sock", "%1 Sockets (no more than the item can have)"},
    {"str", "+%1 to Strength"},
    {"thorns", "Attacker Takes Damage of %1"},
    {"vit", "+%1 to Vitality"},
};

// Returns the name of the first entry with that code, or null when there is none. Taking the array
// by reference lets the compiler work out N, so a table can grow without a count to keep in step.
// If a code were entered twice, the later entry would never be reached.
template <size_t N>
const char *lookUp(const Named (&table)[N], QStringView code)
{
    for (const Named &n : table)
        if (code == QLatin1String(n.code))
            return n.name;
    return nullptr;
}

// The same scan for tables keyed by number; an unknown number gives an empty string, not null, so
// the result can be returned as it is.
template <size_t N>
QString numbered(const std::pair<int, const char *> (&table)[N], int id)
{
    for (const auto &[number, name] : table)
        if (number == id)
            return QString::fromUtf8(name);
    return {};
}

// Answers only whether the code is in the list, for lists that carry no names.
template <size_t N>
bool listed(const char *const (&list)[N], QStringView code)
{
    for (const char *c : list)
        if (code == QLatin1String(c))
            return true;
    return false;
}

} // namespace

// Reads "r" and two digits as a rune number: "r13" gives 1 * 10 + 3 = 13. Runes start at 1, which
// leaves 0 free to mean "not a rune".
int runeOf(QStringView code) noexcept
{
    // The length is tested first because indexing a view past its end is not allowed.
    if (code.size() != 3 || code[0] != u'r' || !code[1].isDigit() || !code[2].isDigit())
        return 0;
    const int n = (code[1].unicode() - '0') * 10 + (code[2].unicode() - '0');
    // Drops "r00" and "r34", and also digits of other scripts, which isDigit() accepts: the
    // Arabic-Indic one, U+0661, counts as 1633 - 48 = 1585 here, far above 33.
    return n >= 1 && n <= runes::kRuneCount ? n : 0;
}

// Knows single gems and skulls such as "gcv" or "skz"; a code for a whole class of gems, such as
// "gem0", is for isGemType.
bool isGem(QStringView code) noexcept
{
    return lookUp(kGems, code) != nullptr;
}

bool isGemType(QStringView code) noexcept
{
    // kTypes mixes gem types with all other types, so the prefix picks out the gem ones and the
    // lookup refuses those it does not list: "gem4" passes, "gem5" and "weap" do not.
    return code.size() == 4 && code.startsWith(u"gem") && lookUp(kTypes, code) != nullptr;
}

bool isPortal(QStringView code) noexcept
{
    return listed(kPortals, code);
}

bool isQuestItem(QStringView code) noexcept
{
    return listed(kQuestItems, code);
}

// Handles codes of single items, unique items and portals; type codes belong to typeName.
QString itemName(QStringView code)
{
    // A rune needs no table entry here, since its name follows from its number: "r01" gives "El
    // Rune". The 0 of any other code counts as false and leads on to the tables.
    if (const int rune = runeOf(code))
        return runes::caption(rune);
    if (const char *gem = lookUp(kGems, code))
        return QString::fromUtf8(gem);
    if (const char *item = lookUp(kItems, code))
        return QString::fromUtf8(item);
    return {};
}

// Type codes are a set of their own: "amul" gives "amulet", while the item code "amu" gives an
// empty string here and "Amulet" from itemName.
QString typeName(QStringView code)
{
    const char *type = lookUp(kTypes, code);
    return type ? QString::fromUtf8(type) : QString();
}

// `prefix` chooses the numbering that `id` belongs to: 352 is "of the Leech" as a suffix and has
// no name as a prefix.
QString affixName(bool prefix, int id)
{
    return prefix ? numbered(kPrefixes, id) : numbered(kSuffixes, id);
}

QString skillName(int id)
{
    return numbered(kSkills, id);
}

QString areaName(int id)
{
    return numbered(kAreas, id);
}

// Equal bounds give one number, so 5 and 5 read "5" and 5 and 8 read "5-8". The bounds are written
// in the order given, without sorting.
QString rangeText(int min, int max)
{
    return min == max ? QString::number(min) : QStringLiteral("%1-%2").arg(min).arg(max);
}

// Gives the whole wording of a modifier or an empty string, never a part of it. The skill modifier
// is worded apart because its `min` and `max` are two separate values, not the ends of a range.
QString modText(const CubeMod &mod)
{
    if (mod.code == u"gethit-skill") {
        // The game keeps the chance in "min" and the skill's level in "max".
        bool ok = false;
        // toInt() gives 0 for a text that is no number, so `ok` is tested as well: the name alone
        // could not tell a bad parameter from a real skill 0.
        const QString skill = skillName(mod.param.toInt(&ok));
        if (!ok || skill.isEmpty())
            return {};
        // Each arg() fills the lowest marker left. With min 5, max 3 and param "44" the text is
        // "5% Chance to Cast Level 3 Frost Nova When Struck".
        return QStringLiteral("%1% Chance to Cast Level %2 %3 When Struck").arg(mod.min).arg(mod.max).arg(skill);
    }
    const char *words = lookUp(kMods, mod.code);
    // No wording in kMods has a place for a parameter, so a modifier that carries one gets no text
    // instead of one that leaves it out.
    if (!words || !mod.param.isEmpty())
        return {};
    const QString text = QString::fromUtf8(words);
    // Wordings such as "Knockback" have no marker, and arg() would warn about a missing one. For
    // "ac%" with 10 and 20 the marker takes "10-20" and the second percent sign stays: "+10-20%
    // Enhanced Defense".
    return text.contains(QLatin1String("%1")) ? text.arg(rangeText(mod.min, mod.max)) : text;
}

} // namespace cube
