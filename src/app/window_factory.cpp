#include "app/window_factory.h"

#include "crafting/recipe_window.h"
#include "gems/calculator_window.h"
#include "items/viewer_window.h"
#include "runes/properties_window.h"
#include "runewords/finder_window.h"
#include "stash/rune_stash_window.h"
#include "shell/about_window.h"
#include "shell/credits_window.h"
#include "shell/document_window.h"
#include "shell/main_window.h"
#include "shell/navigation.h"

namespace app {

namespace {

// Where the player plays: one choice for the windows that follow it, made with the navigation.
runewords::PlaceChoice *sharedPlace(Navigation &navigation)
{
    auto *place = navigation.findChild<runewords::PlaceChoice *>(QString(), Qt::FindDirectChildrenOnly);
    return place ? place : new runewords::PlaceChoice(runewords::placeFilePath(), &navigation);
}

// The runes ticked in the runeword finder, when it exists.
std::optional<std::array<bool, 34>> finderTicks(const Navigation &navigation)
{
    if (const auto *finder = qobject_cast<const Form5 *>(navigation.window(WindowId::Form5)))
        return finder->selection().runes;
    return std::nullopt;
}

} // namespace

SectionWindow *createWindow(WindowId id, Navigation &navigation)
{
    switch (id) {
    case WindowId::Form1: return new Form1(navigation);
    case WindowId::Form2: return new Form2(navigation);
    case WindowId::Form3: return new Form3(navigation);
    case WindowId::Form4: return new Form4(navigation);
    case WindowId::Form5: return new Form5(navigation, sharedPlace(navigation));
    case WindowId::Form6: return new Form6(navigation);
    case WindowId::Form7: return new Form7(navigation);
    case WindowId::Form8: return new Form8(navigation);
    case WindowId::Form9: return new Form9(navigation);
    case WindowId::Form10: return new Form10(navigation);
    case WindowId::frmAbout: return new frmAbout(navigation);
    case WindowId::frmSetItem: return new frmSetItem(navigation);
    case WindowId::RuneStash:
        return new RuneStash(navigation, [&navigation] { return finderTicks(navigation); }, sharedPlace(navigation));
    }
    return nullptr;
}

} // namespace app
