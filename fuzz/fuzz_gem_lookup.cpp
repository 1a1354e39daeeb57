// The gem calculator's lookup on any three list texts: it never crashes, gives a result
// only when all three texts are keys letter for letter, and every result it gives is whole.

#include "fuzz_input.h"

#include "libs/gems/gem_bonus_table.h"

#include <array>
#include <string_view>

namespace {

using namespace std::string_view_literals;
using fuzzinput::check;

// Written out here, not taken from the table, so that the check does not repeat the code.
constexpr std::array kTypes{u"Ruby"sv, u"Topaz"sv, u"Amethyst"sv, u"Emerald"sv, u"Saphire"sv, u"Diamond"sv, u"Skull"sv};
constexpr std::array kQualities{u"Chipped"sv, u"Flawled"sv, u"Normal"sv, u"Flawless"sv, u"Perfect"sv};
constexpr std::array kQuantities{u"1"sv, u"2"sv, u"3"sv, u"4"sv, u"5"sv, u"6"sv};

std::u16string_view view(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), static_cast<size_t>(text.size())};
}

template <size_t N>
int indexIn(const std::array<std::u16string_view, N> &keys, const QString &text)
{
    for (size_t i = 0; i < N; ++i)
        if (keys[i] == view(text))
            return static_cast<int>(i);
    return -1;
}

void probe(const QStringList &texts)
{
    const QString &type = texts[0], &quality = texts[1], &quantity = texts[2];
    const std::optional<gembonus::GemTexts> found = gembonus::lookup(type, quality, quantity);

    const int t = indexIn(kTypes, type), q = indexIn(kQualities, quality), n = indexIn(kQuantities, quantity);
    const bool exact = t >= 0 && q >= 0 && n >= 0;
    check(found.has_value() == exact, "a result exactly when all three texts are keys");

    if (found) {
        check(!found->picture.isEmpty(), "a picture name");
        check(found->pictureSize.width() > 0 && found->pictureSize.height() > 0, "a picture size");
        check(!found->weapon.isEmpty(), "a weapon text");
        check(!found->shield.isEmpty(), "a shield text");
        check(!found->armorHelm.isEmpty(), "an armor/helm text");
        check(!found->level.isEmpty(), "a level text");
        check(*found == gembonus::texts(static_cast<gembonus::Type>(t), static_cast<gembonus::Quality>(q), n + 1),
              "the lookup gives the texts of the cell it names");
    }

    check(gembonus::lookup(type, quality, quantity) == found, "the same texts twice give the same result");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QStringList &texts : fuzzinput::readings(data, size, 3))
        probe(texts);
    return 0;
}
