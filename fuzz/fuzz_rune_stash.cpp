// The rune planner and the stash file on arbitrary input.
//
// The first 66 bytes are 33 rune counts (two bytes each, taken modulo 10,000 and then often
// made small, so that plans and shortfalls both come up); the next bytes up to a zero are a
// rune sequence (each byte modulo 34, 0 dropped); the rest is read as a stash file.
//
// Checked: a plan "after upgrades" carried out step by step on the counts never spends a rune
// that is not there and leaves every rune the word needs; a "missing" plan carried out the
// same way leaves exactly its shortfall; "can make N" is the least of owned / needed; and a
// stash file read whole writes back to the same counts and favourites.

#include "libs/stash/planner.h"
#include "libs/stash/stash_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace runewords;
using namespace stash;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// The counts after the plan's upgrades, lowest first; false when one spends what is not there.
bool carryOut(const WordPlan &plan, std::array<qint64, 34> &counts)
{
    for (const UpgradeStep &s : plan.steps) {
        const RuneUpgrade &u = upgradeFrom(s.from);
        if (u.count == 0 || s.times <= 0)
            return false;
        counts[size_t(s.from)] -= qint64(u.count) * s.times;
        if (counts[size_t(s.from)] < 0)
            return false;
        counts[size_t(s.from) + 1] += s.times;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    RuneCounts counts{};
    size_t at = 0;
    for (int n = 1; n <= 33; ++n, at += 2) {
        const int raw = at + 1 < size ? (data[at] << 8 | data[at + 1]) : 0;
        counts[size_t(n)] = (raw & 0x8000) ? (raw % 10000) : (raw % 8);
    }
    at = std::min(at, size);
    PlanWord word;
    for (; at < size && data[at] != 0 && word.runes.size() < 12; ++at)
        if (const int r = data[at] % 34)
            word.runes.push_back(std::uint8_t(r));
    if (at < size)
        ++at;

    const WordPlan plan = planWord(word, counts);
    std::array<int, 34> need{};
    for (std::uint8_t r : word.runes)
        ++need[r];
    int copies = 1 << 20;
    for (int r = 1; r <= 33; ++r)
        if (need[size_t(r)])
            copies = std::min(copies, counts[size_t(r)] / need[size_t(r)]);

    std::array<qint64, 34> after{};
    for (int r = 1; r <= 33; ++r)
        after[size_t(r)] = counts[size_t(r)];
    switch (plan.status) {
    case WordPlan::Status::NoRunes: check(word.runes.empty()); break;
    case WordPlan::Status::CanMake:
        check(copies >= 1 && plan.copies == copies && plan.steps.empty());
        break;
    case WordPlan::Status::AfterUpgrades:
        check(copies == 0 && !plan.steps.empty() && plan.missing.empty());
        check(carryOut(plan, after));
        for (int r = 1; r <= 33; ++r)
            check(after[size_t(r)] >= need[size_t(r)]);
        break;
    case WordPlan::Status::Missing: {
        check(copies == 0 && plan.missingCount > 0);
        check(carryOut(plan, after));
        std::array<int, 34> lacking{};
        for (const RuneShortfall &s : plan.missing)
            lacking[size_t(s.rune)] = s.count;
        int total = 0;
        for (int r = 1; r <= 33; ++r) {
            check(std::max<qint64>(0, need[size_t(r)] - after[size_t(r)]) == lacking[size_t(r)]);
            total += lacking[size_t(r)];
        }
        check(total == plan.missingCount);
        break;
    }
    }
    check(plan.runesAtHand == word.sockets() - plan.missingCount);
    (void)statusText(plan);

    const QByteArray file(reinterpret_cast<const char *>(data + at), qsizetype(size - at));
    const StashRead read = parseStashFile(file);
    if (read.outcome == StashRead::Outcome::Read) {
        const StashRead again = parseStashFile(stashFileBytes(read.counts, read.favourites));
        check(again.outcome == StashRead::Outcome::Read && again.counts == read.counts
              && again.favourites == read.favourites);
        // Every name, written as the file writes it, reads back as itself.
        for (const QString &name : read.favourites)
            check(fromFavouriteText(favouriteText(name)) == name);
    } else {
        check(!read.problem.isEmpty());
    }
    return 0;
}
