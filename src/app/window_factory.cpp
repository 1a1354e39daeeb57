/*
 * Builds the window for a given WindowId and supplies what it needs from other windows.
 * createWindow is the entry point, which main hands to Navigation. Where a window needs another's
 * data it gets a lambda that asks the navigation for that window when called, so the answer
 * reflects what is open at that moment. The place choice and the drops session are shared between
 * windows; they hang on the Navigation object as direct children and are made on first demand.
 */
#include "app/window_factory.h"

#include "libs/stash/stash_file.h"
#include "ui/crafting/recipe_window.h"
#include "ui/gems/calculator_window.h"
#include "ui/items/viewer_window.h"
#include "ui/runes/properties_window.h"
#include "ui/runewords/finder_window.h"
#include "ui/stash/rune_stash_window.h"
#include "ui/cube/horadric_cube.h"
#include "ui/shell/about_window.h"
#include "ui/shell/credits_window.h"
#include "ui/shell/document_window.h"
#include "ui/shell/main_window.h"
#include "ui/shell/navigation.h"
#include "libs/models/drop_figures.h"
#include "ui/drops/drops_session.h"
#include "ui/drops/rune_drops_window.h"

#include <QTableView>

namespace app {

namespace {

// Where the player plays: one choice for the windows that follow it, made with the navigation.
runewords::PlaceChoice *sharedPlace(Navigation &navigation)
{
    // Found by type among the direct children, so the first caller makes the choice and the finder
    // and the stash then share it. The new object has to be a child of the navigation, or the next
    // call would make another.
    auto *place = navigation.findChild<runewords::PlaceChoice *>(QString(), Qt::FindDirectChildrenOnly);
    return place ? place : new runewords::PlaceChoice(runewords::placeFilePath(), &navigation);
}

// The runes ticked in the runeword finder, when it exists.
std::optional<std::array<bool, 34>> finderTicks(const Navigation &navigation)
{
    // qobject_cast passes a null pointer on as null, so a finder that is not there ends in
    // nullopt.
    if (const auto *finder = qobject_cast<const Form5 *>(navigation.window(WindowId::Form5)))
        return finder->selection().runes;
    return std::nullopt;
}

// The stash's runes for the Cube window: the open Rune Stash's own counts, else those of the
// saved stash (none when it is absent or unreadable; the stash window says why).
cube::RuneCounts stashRunes(const Navigation &navigation)
{
    // Starts at zero and stays so when there is no file path or the read does not succeed.
    stash::RuneCounts counts{};
    if (const auto *window = qobject_cast<const RuneStash *>(navigation.window(WindowId::RuneStash))) {
        counts = window->session().counts();
    } else if (const QString path = stash::stashFilePath(); !path.isEmpty()) {
        if (const stash::StashRead read = stash::readStashFile(path); read.outcome == stash::StashRead::Outcome::Read)
            counts = read.counts;
    }
    cube::RuneCounts runes{};
    // Element 0 is left out and the others move down by one: the stash's element 5 lands in
    // element 4 of the Cube's array.
    std::copy(counts.begin() + 1, counts.end(), runes.begin());
    return runes;
}

// The drop tables and their choices, one for the program's windows: kept by the navigation.
dropsui::DropsSession &dropsSession(Navigation &navigation)
{
    // Found and made in the same way as sharedPlace, so the stash and the drops window work on one
    // session.
    auto *session = navigation.findChild<dropsui::DropsSession *>(QString(), Qt::FindDirectChildrenOnly);
    if (!session)
        session = new dropsui::DropsSession(dropsui::dropsStatePath(), &navigation);
    return *session;
}

// The runes the stash's chosen runeword is missing, and those of every runeword it lists: as
// the open stash's session has them.
StashMissing stashMissing(const Navigation &navigation)
{
    StashMissing out;
    const auto *stash = qobject_cast<const RuneStash *>(navigation.window(WindowId::RuneStash));
    if (!stash)
        return out;
    out.stashOpen = true;
    const stash::StashSession &session = stash->session();
    // The test for a negative comes before the cast, as -1 turned into size_t would be a huge
    // number. Without a valid choice the word's fields keep their defaults, and allMissing is
    // still filled.
    if (const int word = session.chosenWord(); word >= 0 && size_t(word) < session.words().size()) {
        out.word = session.words()[size_t(word)].name;
        out.wordMissing = session.missingRunes(word);
    }
    out.allMissing = session.missingOfShown();
    return out;
}

// The best places for each rune, at the drops window's /players and party.
MissingRunePlaces::Answer runePlaces(dropsui::DropsSession &session, const QList<int> &runes)
{
    MissingRunePlaces::Answer answer;
    const drops::DropEngine *engine = session.engine();
    if (!engine) {
        answer.heading = QStringLiteral("Where they drop: no drop tables could be read.");
        return answer;
    }
    answer.heading = QStringLiteral("Where they drop best, per kill at /players %1, party %2\n(%3 tables; quest "
                                    "kills left out):")
                         .arg(session.players())
                         .arg(session.party())
                         .arg(session.tablesName());
    // Each rune adds one entry, even an empty one, so `places` stays in step with `runes`.
    for (int rune : runes) {
        QStringList places;
        for (const dropsui::DropRow &row : dropsui::bestPlaces(*engine, rune, session.players(), session.party(), 3))
            places << dropsui::placeText(*engine, row);
        answer.places << places;
    }
    return answer;
}

// Goes to the window first and asks for it afterwards. The result can be null, which the caller
// has to test.
RuneDrops *showDrops(Navigation &navigation, QWidget *from)
{
    navigation.goTo(WindowId::RuneDrops, from);
    return qobject_cast<RuneDrops *>(navigation.window(WindowId::RuneDrops));
}

// Ties the stash to its drops pane: the pane gets its answers from runePlaces, a rune chosen in it
// opens the drops window at that rune, and a change of tables or players in the shared session
// refreshes it.
RuneStash *makeStash(Navigation &navigation)
{
    auto *stash = new RuneStash(navigation, [&navigation] { return finderTicks(navigation); }, sharedPlace(navigation));
    dropsui::DropsSession &session = dropsSession(navigation);
    MissingRunePlaces *places = stash->paneDrops;
    places->setLookup([&session](const QList<int> &runes) { return runePlaces(session, runes); });
    // `stash` is the context object, so the connection, and the pointer captured in it, ends when
    // that window is destroyed.
    QObject::connect(places, &MissingRunePlaces::runeChosen, stash, [&navigation, stash](int rune) {
        if (RuneDrops *drops = showDrops(navigation, stash))
            drops->showRune(rune);
    });
    QObject::connect(&session, &dropsui::DropsSession::tablesChanged, places, &MissingRunePlaces::refresh);
    QObject::connect(&session, &dropsui::DropsSession::playersChanged, places, &MissingRunePlaces::refresh);
    return stash;
}

} // namespace

// Makes a new window on each call. An id without a case gives null; as the switch has no default,
// a compiler can warn of one left out.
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
    case WindowId::RuneStash: return makeStash(navigation);
    // stashRunes runs when the lambda is called, so it sees the stash as it is then, not as it was
    // when this window was made.
    case WindowId::HoradricCube: return new HoradricCube(navigation, [&navigation] { return stashRunes(navigation); });
    case WindowId::RuneDrops:
        return new RuneDrops(navigation, dropsSession(navigation), [&navigation] { return stashMissing(navigation); });
    }
    return nullptr;
}

} // namespace app
