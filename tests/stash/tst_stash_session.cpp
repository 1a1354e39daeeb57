// The stash's state without a window: counts set many at once are planned once, counts set
// while planning is held are planned when it resumes, a star belongs to a name, and what the
// shown words leave over and miss.

#include "support/rune_number.h"
#include "support/table_records.h"

#include "libs/common/runes.h"
#include "libs/stash/stash_session.h"
#include "libs/runewords/runeword_table.h"

#include <QSignalSpy>
#include <QTest>

using namespace stash;
using runewords::parseRunewordTable;

namespace {

// Takes a plain literal so that the tests can index counts by rune name.
int rune(const char *name) { return runeNumber(QString::fromLatin1(name)); }

// Steel (Tir El) twice under one name, Bone (Sol Um Um), Malice (Ith El Eth).
runewords::RunewordTable smallTable()
{
    const QByteArray file =
        tableRecord(1, "Steel", "Tir + El\r\n2 Sockets\r\nSwords\r\nRequired Level: 13\r\nPatch 1.09\r\n+20% Attack Speed", {1, 3}, {3})
        + tableRecord(2, "Bone", "Sol + Um + Um\r\n3 Sockets\r\nBody Armor\r\nRequired Level: 47\r\nPatch 1.10\r\n+15 Bone Spear",
                      {12, 22}, {1})
        + tableRecord(3, "Steel", "Tir + El\r\n2 Sockets\r\nAxes\r\nRequired Level: 13\r\nPatch 1.09\r\n+20% Attack Speed", {1, 3}, {7})
        + tableRecord(4, "Malice", "Ith + El + Eth\r\n3 Sockets\r\nSwords\r\nRequired Level: 15\r\nPatch 1.09\r\n+33% Damage",
                      {1, 5, 6}, {3});
    return parseRunewordTable(file, QStringLiteral("small.csv")).records;
}

// The first word of that name, so for "Steel" the sword record and not the axe one. It gives -1
// when there is none, which setFavourite refuses but which must not be used as an index into
// plans().
int wordNamed(const StashSession &s, const QString &name)
{
    for (size_t w = 0; w < s.words().size(); ++w)
        if (s.words()[w].name == name)
            return int(w);
    return -1;
}

} // namespace

class TestStashSession : public QObject {
    Q_OBJECT
private slots:
    void manyCountsArePlannedOnce_data();
    void manyCountsArePlannedOnce();
    void countsSetWhileHeldArePlannedOnResuming();
    void aStarBelongsToAName();
    void summaryAndMissingRunesOfTheShownWords();
};

void TestStashSession::manyCountsArePlannedOnce_data()
{
    QTest::addColumn<QString>("counts");
    QTest::addColumn<QString>("expected"); // after clamping
    QTest::newRow("two runes") << QStringLiteral("Tir 1, El 1") << QStringLiteral("Tir 1, El 1");
    // Both ends of the range in one row: 12000 comes down to 9999 and -3 up to 0. With no El left,
    // Steel must not be makeable.
    QTest::newRow("past the limit and below zero") << QStringLiteral("Tir 12000, El -3") << QStringLiteral("Tir 9999, El 0");
    QTest::newRow("none") << QString() << QString();
}

void TestStashSession::manyCountsArePlannedOnce()
{
    QFETCH(QString, counts);
    QFETCH(QString, expected);
    // Reads "Tir 1, El 1": parts are split at the comma and space, the rune's name stands before
    // the first space and its count after it. An empty text has no parts and gives all zeros.
    auto countsOf = [](const QString &text) {
        RuneCounts c{};
        for (const QString &part : text.split(QStringLiteral(", "), Qt::SkipEmptyParts))
            c[size_t(runeNumber(part.section(u' ', 0, 0)))] = part.section(u' ', 1).toInt();
        return c;
    };
    StashSession s;
    s.setTable(smallTable());
    // The spies start after setTable, so the planning of the table itself is not counted.
    QSignalSpy plans(&s, &StashSession::plansChanged);
    QSignalSpy changed(&s, &StashSession::countsChanged);
    s.setCounts(countsOf(counts));
    // Holds for the row without runes as well: setting counts equal to the old ones in bulk still
    // plans and tells once, unlike setCount below.
    QCOMPARE(plans.size(), 1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(s.counts(), countsOf(expected));
    const int steel = wordNamed(s, QStringLiteral("Steel"));
    // The expected status is worked out from the clamped counts, so one line serves every row:
    // Steel can be made exactly when both its runes are there.
    QCOMPARE(s.plans()[size_t(steel)].status == WordPlan::Status::CanMake, s.counts()[size_t(rune("Tir"))] > 0
                                                                                 && s.counts()[size_t(rune("El"))] > 0);
    // One count: planned at once; the same count again changes nothing.
    s.setCount(rune("Sol"), 1);
    QCOMPARE(plans.size(), 2);
    s.setCount(rune("Sol"), 1);
    QCOMPARE(plans.size(), 2);
    QCOMPARE(changed.size(), 2);
}

void TestStashSession::countsSetWhileHeldArePlannedOnResuming()
{
    StashSession s;
    // Held before the table arrives, so neither the table nor the counts that follow are planned
    // until resumePlanning.
    s.holdPlanning();
    s.setTable(smallTable());
    QSignalSpy plans(&s, &StashSession::plansChanged);
    QSignalSpy reset(&s, &StashSession::wordsReset);
    RuneCounts counts{};
    counts[size_t(rune("Tir"))] = 2;
    s.setCounts(counts);
    s.setCount(rune("El"), 2);
    // No plans exist while held, even though the words are already set. Code that reads plans() by
    // word index must wait for the resume.
    QVERIFY(s.plans().empty());
    QCOMPARE(plans.size(), 0);
    QCOMPARE(reset.size(), 0);
    s.resumePlanning();
    QCOMPARE(reset.size(), 1);
    QCOMPARE(plans.size(), 0); // the rows are made anew instead
    // One plan for each word again, at the same index, which the lookup of Steel below relies on.
    QCOMPARE(s.plans().size(), s.words().size());
    const WordPlan &steel = s.plans()[size_t(wordNamed(s, QStringLiteral("Steel")))];
    QCOMPARE(steel.status, WordPlan::Status::CanMake);
    // Two Tir and two El, one of each to a copy, make two.
    QCOMPARE(steel.copies, 2);
}

void TestStashSession::aStarBelongsToAName()
{
    StashSession s;
    // A starred name that no word of the table bears. It has to outlive setTable, so that a star
    // is not lost when a table lacks the word.
    s.setFavouriteNames({QStringLiteral("Gone From The Table")});
    s.setTable(smallTable());
    WordFilter only;
    only.onlyFavourites = true;
    s.setFilter(only);
    // Only the absent name has a star, so the filter shows nothing yet.
    QCOMPARE(std::count(s.shown().begin(), s.shown().end(), true), 0);
    QSignalSpy stars(&s, &StashSession::favouritesChanged);
    QVERIFY(s.setFavourite(wordNamed(s, QStringLiteral("Steel")), true)); // what is shown changed
    QCOMPARE(stars.size(), 1);
    // The signal carries the indexes of the words whose star changed. One call on the first Steel
    // reaches the second too, as the star goes by name.
    QCOMPARE(stars.first().first().value<std::vector<int>>().size(), size_t(2)); // both Steels
    QCOMPARE(std::count(s.shown().begin(), s.shown().end(), true), 2);
    QCOMPARE(s.favouriteNames(), (QStringList{QStringLiteral("Gone From The Table"), QStringLiteral("Steel")}));
    s.setFilter(WordFilter{});
    // The return value tells whether the set of shown words changed, not whether the star did:
    // without a filter the star goes and nothing appears or vanishes.
    QVERIFY(!s.setFavourite(wordNamed(s, QStringLiteral("Steel")), false)); // all shown still
    QCOMPARE(s.favouriteNames(), QStringList{QStringLiteral("Gone From The Table")});
    // An index of no word is refused with false.
    QVERIFY(!s.setFavourite(-1, true));
}

void TestStashSession::summaryAndMissingRunesOfTheShownWords()
{
    StashSession s;
    s.setTable(smallTable());
    RuneCounts counts{};
    counts[size_t(rune("Tir"))] = 1;
    counts[size_t(rune("El"))] = 1;
    counts[size_t(rune("Zod"))] = 1;
    s.setCounts(counts);
    StashSession::Summary sum = s.summary();
    QCOMPARE(sum.shown, 4);
    QCOMPARE(sum.canMake, 2); // both Steels
    // Zod is in no shown word's recipe, so it is left over, while the Tir and El are wanted by
    // Steel.
    QCOMPARE(sum.tradeAway, std::vector<int>{rune("Zod")});
    // The El is owned, so only the other two are missed, lowest rune first.
    QCOMPARE(s.missingRunes(wordNamed(s, QStringLiteral("Malice"))), (QList<int>{rune("Eth"), rune("Ith")}));
    // Each missing rune is listed once, in rune order, though Bone needs two Um.
    QCOMPARE(s.missingOfShown(), (QList<int>{rune("Eth"), rune("Ith"), rune("Sol"), rune("Um")}));
    // Only the swords: Bone's runes are no longer missed.
    WordFilter swords;
    swords.kind = 3;
    s.setFilter(swords);
    sum = s.summary();
    QCOMPARE(sum.shown, 2);
    QCOMPARE(s.missingOfShown(), (QList<int>{rune("Eth"), rune("Ith")}));
    // A Base filter's narrowing takes a word away too.
    s.setFilter(swords, 7, [](const std::vector<PlanWord> &words, std::vector<bool> &shown) {
        // The narrowing gets the flags the filter has already set, index for index with the words.
        // It combines with them by "and", so it can hide a word but not bring back one the filter
        // hid. Only the Steel sword is left, and its runes are all owned.
        for (size_t w = 0; w < words.size(); ++w)
            shown[w] = shown[w] && words[w].name != QLatin1String("Malice");
    });
    QVERIFY(s.missingOfShown().isEmpty());
}

QTEST_GUILESS_MAIN(TestStashSession)
#include "tst_stash_session.moc"
