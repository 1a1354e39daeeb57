/*
 * Decides whether a runeword can be made at a place of play and words the reason. ladderStatus()
 * settles the cases that depend on the season and leaves to byFlags() what holds after the
 * ladder-only seasons, or for a word without any. The result carries a reason and the seasons to
 * name, from which text() and lineFor() build the sentence only when asked. Places are also turned
 * into text and back here, and the two directions must agree on the wording.
 */
#include "libs/runewords/ladder_status.h"

#include <algorithm>

namespace runewords {

QString placeText(PlayPlace place)
{
    if (!place.onLadder())
        return QStringLiteral("Offline or non-ladder");
    return QStringLiteral("Ladder, season %1").arg(place.season);
}

std::optional<PlayPlace> placeFromText(QStringView text)
{
    // Blanks around the text are forgiven. A text that stops after "season" loses its last blank
    // here, so it fails the prefix test below.
    const QStringView t = text.trimmed();
    if (t == u"Offline or non-ladder")
        return PlayPlace::offLadder();
    static constexpr QStringView kLadder = u"Ladder, season ";
    if (!t.startsWith(kLadder))
        return std::nullopt;
    const QStringView number = t.sliced(kLadder.size());
    bool ok = false;
    // Writing the number out again and comparing is what enforces this: "007" reads as 7, which is
    // written "7", so it is refused.
    const int season = number.toInt(&ok);
    // Digits only: no sign, no blanks, no leading zero.
    if (!ok || season < 1 || season > kMaxLadderSeason || number != QString::number(season))
        return std::nullopt;
    return PlayPlace::ladder(season);
}

QList<PlayPlace> offeredPlaces(int lastNamedSeason, PlayPlace keep)
{
    // With 14 as the last named season the list ends at 18; with a kept season 20 it ends at 20
    // and takes in 19 as well. The upper bound wins over both.
    const int last = std::clamp(std::max(lastNamedSeason + kSeasonsAhead, keep.season), 1, kMaxLadderSeason);
    QList<PlayPlace> places{PlayPlace::offLadder()};
    for (int season = 1; season <= last; ++season)
        places.append(PlayPlace::ladder(season));
    return places;
}

QString LadderStatus::text() const
{
    // A single season is named alone: 3 and 3 give "season 3", 3 and 14 give "seasons 3-14".
    const QString range = first == last ? QStringLiteral("season %1").arg(first)
                                        : QStringLiteral("seasons %1-%2").arg(first).arg(last);
    switch (why) {
    case Why::AsWritten:
    case Why::NoRule: return {};
    case Why::NotYet: return QStringLiteral("Not in the game before season %1").arg(first);
    case Why::LadderOnlySeasons: return QStringLiteral("Ladder only (%1)").arg(range);
    case Why::LadderOnlySince: return QStringLiteral("Ladder only since season %1").arg(first);
    case Why::LadderOnly: return QStringLiteral("Ladder only");
    case Why::EverywhereSince: return QStringLiteral("Made everywhere since season %1").arg(first);
    case Why::OffLadderOnlySince: return QStringLiteral("Made off ladder only since season %1").arg(first);
    case Why::OffLadderOnly: return QStringLiteral("Made off ladder only");
    case Why::NotOnLadderSince: return QStringLiteral("Cannot be made on ladder since season %1").arg(first);
    case Why::NotOnLadder: return QStringLiteral("Cannot be made on ladder");
    case Why::NowhereSince: return QStringLiteral("Cannot be made since season %1").arg(first);
    case Why::Nowhere: return QStringLiteral("Cannot be made");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so that a
    // compiler can warn when a new reason lacks its text.
    return {};
}

QString LadderStatus::lineFor(PlayPlace place) const
{
    const QString t = text();
    if (t.isEmpty() || makeable)
        return t;
    return QStringLiteral("Not made here (%1): %2").arg(placeText(place), t);
}

namespace {

using Why = LadderStatus::Why;

LadderStatus status(bool makeable, bool ladderOnly, Why why, int first = 0, int last = 0) noexcept
{
    LadderStatus s;
    s.makeable = makeable;
    s.ladderOnly = ladderOnly;
    s.why = why;
    s.first = first;
    s.last = last;
    return s;
}

// What the flags allow once the ladder-only seasons are over (from season `since` on), or
// always for a word without seasons (since 0).
LadderStatus byFlags(const LadderColumns &c, bool onLadder, int since) noexcept
{
    const bool timed = since > 0;
    // Both flags together must be tested first, or the next test would take the word for one made
    // off ladder.
    if (c.notOnLadder && c.notOffLadder)
        return status(false, false, timed ? Why::NowhereSince : Why::Nowhere, since);
    if (c.notOnLadder)
        return status(!onLadder, false,
                      onLadder ? (timed ? Why::NotOnLadderSince : Why::NotOnLadder)
                               : (timed ? Why::OffLadderOnlySince : Why::OffLadderOnly),
                      since);
    if (c.notOffLadder) {
        // Made on ladder only, now for good: from its first ladder season on.
        if (timed)
            return status(onLadder, true, Why::LadderOnlySince, c.firstSeason);
        return status(onLadder, true, Why::LadderOnly);
    }
    if (timed)
        return status(true, false, Why::EverywhereSince, since);
    return status(true, false, Why::NoRule);
}

} // namespace

// Take a word with ladder-only seasons 3 to 14, no flags, in a table ending at 14. Ladder season 2
// gives NotYet, season 14 is makeable, and season 15 reaches byFlags with 15 and gives "Made
// everywhere since season 15". Off ladder counts as season 14, so the word is not makeable there
// until the table names season 15.
LadderStatus ladderStatus(const LadderColumns &c, PlayPlace place, int lastNamedSeason) noexcept
{
    if (!c.present)
        return status(true, false, Why::AsWritten);
    const bool onLadder = place.onLadder();
    if (c.firstSeason == 0)
        return byFlags(c, onLadder, 0);
    // Off ladder the game stands in the last season its table names.
    const int season = onLadder ? place.season : std::max(lastNamedSeason, c.firstSeason);
    if (onLadder && season < c.firstSeason)
        return status(false, false, Why::NotYet, c.firstSeason);
    // No last season means no end, so this must come before the comparison with lastSeason, which
    // a 0 would always fail.
    if (c.lastSeason == 0)
        return status(onLadder, true, Why::LadderOnlySince, c.firstSeason);
    if (season <= c.lastSeason)
        return status(onLadder, true, Why::LadderOnlySeasons, c.firstSeason, c.lastSeason);
    return byFlags(c, onLadder, c.lastSeason + 1);
}

QList<int> rowsNotMade(const RunewordTable &table, PlayPlace place)
{
    const int last = table.lastNamedSeason();
    QList<int> rows;
    for (int row = 0; row < table.count(); ++row)
        if (!ladderStatus(table.ladder(row), place, last).makeable)
            rows.append(row);
    return rows;
}

} // namespace runewords
