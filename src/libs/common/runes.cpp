/*
 * Turns rune numbers into texts through one name table, and groups into number ranges. The three
 * text functions give an empty string for a number outside 1 to 33.
 */
#include "libs/common/runes.h"

namespace runes {
namespace {

// Rune n stands at index n - 1: "El" is rune 1 at index 0.
constexpr std::array<const char *, kRuneCount> kNames = {
    "El",  "Eld", "Tir", "Nef", "Eth", "Ith", "Tal", "Ral",  "Ort", "Thul", "Amn",
    "Sol", "Shael", "Dol", "Hel", "Io", "Lum", "Ko",  "Fal",  "Lem", "Pul",  "Um",
    "Mal", "Ist", "Gul", "Vex", "Ohm", "Lo",  "Sur", "Ber",  "Jah", "Cham", "Zod"};

bool valid(int n) noexcept { return n >= 1 && n <= kRuneCount; }

} // namespace

QString name(int runeNumber)
{
    return valid(runeNumber) ? QString::fromLatin1(kNames[runeNumber - 1]) : QString();
}

QString caption(int runeNumber)
{
    // Without the check a bad number would read as a bare " Rune".
    return valid(runeNumber) ? name(runeNumber) + QStringLiteral(" Rune") : QString();
}

QString recipeName(int runeNumber)
{
    switch (runeNumber) {
    case 13: return QStringLiteral("Shae");
    case 16: return QStringLiteral("Po");
    case 31: return QStringLiteral("Jo");
    default: return name(runeNumber);
    }
}

GroupRange range(Group group) noexcept
{
    switch (group) {
    case Group::Common: return {1, 11};
    case Group::SemiRare: return {12, 22};
    case Group::VeryRare: return {23, 33};
    }
    // Only a value outside the enumeration gets here; first above last makes the range empty.
    return {1, 0};
}

} // namespace runes
