// The rune planner against cases worked out by hand from the game's rules, the Cube's upgrade
// table against the Runic Info document that states it, and the adapter from the table file.

#include "support/rune_number.h"
#include "support/cube_rows.h"
#include "support/shown_words.h"
#include "support/table_records.h"

#include "libs/common/runes.h"
#include "libs/runewords/runeword_table.h"
#include "libs/stash/planner.h"
#include "libs/stash/rune_upgrades.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace runewords;
using namespace stash;

namespace {

// "Sol Um Um" as a word.
PlanWord word(const QString &name, const QString &sequence, int level = 1)
{
    // Name and level are just carried along. The planning tests depend on the rune list, which
    // keeps the order of the sequence and one entry per socket, so a repeated rune appears
    // repeatedly.
    PlanWord w;
    w.name = name;
    // Skipping empty parts makes an empty sequence a word with no runes at all, which the "no
    // runes" row of plans_data() relies on. Without it the split would yield one empty name to
    // look up.
    for (const QString &r : sequence.split(u' ', Qt::SkipEmptyParts))
        w.runes.push_back(std::uint8_t(runeNumber(r)));
    w.level = level;
    // Kinds are a bit mask indexed by kind number. This is the mask adapter() expects for a record
    // flagged with kind 1 alone.
    w.kinds = 1u << 1;
    return w;
}

// "Sol 1, Um 2" as counts; "all 9999" gives every rune 9999.
RuneCounts counts(const QString &list)
{
    // Starts at zero, so a rune the list does not name counts as not owned. The array is indexed
    // by rune number, El being 1 and Zod 33, which leaves slot 0 without a rune.
    RuneCounts c{};
    for (const QString &item : list.split(u',', Qt::SkipEmptyParts)) {
        // Trimming matters from the second item on: after the split at the comma, " Um 2" still
        // begins with a space and would otherwise give an empty first part.
        const QStringList p = item.trimmed().split(u' ');
        if (p.value(0) == u"all") {
            for (int n = 1; n <= runes::kRuneCount; ++n)
                c[size_t(n)] = p.value(1).toInt();
        } else {
            // Assigns and does not add: a rune named twice, or named after "all", ends with the
            // count given last.
            c[size_t(runeNumber(p.value(0)))] = p.value(1).toInt();
        }
    }
    return c;
}

// Keeps the order in which the plan hands out its gems, so the expected texts check that order as
// well as the counts, as in "2048 Flawed Diamond, 1024 Topaz".
QString gemsText(const WordPlan &plan)
{
    QStringList parts;
    for (const GemNeed &g : plan.gems())
        parts.append(QStringLiteral("%1 %2").arg(g.count).arg(gemName(g.gem)));
    return parts.join(QStringLiteral(", "));
}

const QString kBone = QStringLiteral("Sol Um Um");
// Three Jah, none next to another, so that copies must be counted across the whole word and not by
// neighbours. ownedPositions() depends on these exact places.
const QString kLastWish = QStringLiteral("Jah Mal Jah Sur Jah Ber");
// Thul is both a socket of this word and the material of its Amn, so a plan has to set one Thul
// aside before upgrading.
const QString kKingsGrace = QStringLiteral("Amn Ral Thul");
const QString kBlack = QStringLiteral("Thul Io Nef");
// Tal, Ral and Ort follow each other in the upgrade chain, so a Ral can be wanted for its own
// socket and for making the Ort at once.
const QString kPledge = QStringLiteral("Ral Ort Tal");
const QString kInfinity = QStringLiteral("Ber Mal Ber Ist");

const auto record = tableRecord;

} // namespace

// The class has no fields: each test builds its own words and counts, so none depends on what ran
// before. Qt Test pairs a slot with the one of the same name ending in _data and runs it once for
// each row filled in there.
class TestPlanner : public QObject {
    Q_OBJECT
private slots:
    void upgradeTableMatchesTheDocument();
    void upgradeTableMatchesTheCube();
    void upgradeTexts();

    void plans_data();
    void plans();
    void countsAtTheLimits();
    void ownedPositions();
    void readinessOrder();

    void adapter();
    void suppliedTable();
    void filters_data();
    void filters();
    void searchNarrowing();
    void tradeAwayAndGems();
    void partialPlansKeepTheirRunes_data();
    void partialPlansKeepTheirRunes();
};

void TestPlanner::upgradeTableMatchesTheDocument()
{
    QFile f(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/RunicInfo.box"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character, so no byte of the document can make the decoding
    // fail.
    const QString text = QString::fromLatin1(f.readAll());
    // "  3 Thul + Chipped Topaz = Amn", "  3 El = Eld"
    static const QRegularExpression line(QStringLiteral("^  (\\d) (\\w+)(?: \\+ ([A-Za-z ]+))? = (\\w+)\\r?$"),
                                         QRegularExpression::MultilineOption);
    // Counts the matches, because a pattern that matched nothing would skip the loop and let the
    // test pass without having compared anything.
    int seen = 0;
    // Lines of any other form are passed over, as the document holds more than recipes. The
    // optional \r in the pattern accepts CR LF line ends too.
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int from = runeNumber(m.captured(2));
        // Checked before the table is asked, so that a name that is no upgradable rune fails with
        // the document's own line. 33, Zod, is out of range since nothing lies above it.
        QVERIFY2(from >= 1 && from <= 32, qPrintable(m.captured(0)));
        // An upgrade leads to the next rune up and skips none: 3 Thul (10) give Amn (11).
        QCOMPARE(runeNumber(m.captured(4)), from + 1);
        const RuneUpgrade &u = upgradeFrom(from);
        QCOMPARE(u.from, from);
        QCOMPARE(u.count, m.captured(1).toInt());
        // The gem group is optional in the pattern. When it takes no part in the match its capture
        // is empty, which stands for an upgrade without a gem, such as El to Eld.
        QCOMPARE(u.withGem, !m.captured(3).isEmpty());
        if (u.withGem)
            QCOMPARE(gemName(u.gem), m.captured(3));
        ++seen;
    }
    // The document names every upgrade once: El to Cham.
    QCOMPARE(seen, kUpgradeCount);
    // Both ends just outside the table answer with a count of 0: Zod has no upgrade, and 0 is no
    // rune number.
    QCOMPARE(upgradeFrom(33).count, 0);
    QCOMPARE(upgradeFrom(0).count, 0);
}

// The upgrades against the Cube's own rune recipes (rows of the game's cube recipes,
// tests/stash/data/cube-runes.tsv): "3 Thul Runes + 1 Chipped Topaz -> Amn Rune", where a
// standard gem is the one whose name carries no quality word.
void TestPlanner::upgradeTableMatchesTheCube()
{
    // Anchored at both ends and tested on each description, so a row of another form fails the
    // test here, whereas the document test passes over lines it does not know.
    static const QRegularExpression row(QStringLiteral("^(\\d) (\\w+) Runes(?: \\+ 1 ([A-Za-z ]+))? -> (\\w+) Rune$"));
    int seen = 0;
    for (const QString &description : cubeDescriptions(QStringLiteral(TAMBERLOW_TEST_DATA "/cube-runes.tsv"))) {
        const QRegularExpressionMatch m = row.match(description);
        QVERIFY2(m.hasMatch(), qPrintable(description));
        const int from = runeNumber(m.captured(2));
        QVERIFY2(from >= 1 && from <= kUpgradeCount, qPrintable(description));
        QCOMPARE(runeNumber(m.captured(4)), from + 1);
        const RuneUpgrade &u = upgradeFrom(from);
        QCOMPARE(u.count, m.captured(1).toInt());
        QCOMPARE(u.withGem, m.capturedLength(3) > 0);
        // The Cube row says "Standard Topaz" where the table says plain "Topaz", so the quality
        // word is taken off before comparing. Names such as "Chipped Topaz" pass through
        // unchanged.
        if (u.withGem)
            QCOMPARE(gemName(u.gem), m.captured(3).remove(QStringLiteral("Standard ")));
        ++seen;
    }
    // Together with the form check above, this catches a data file that is empty or lacks a
    // recipe.
    QCOMPARE(seen, kUpgradeCount);
}

void TestPlanner::upgradeTexts()
{
    QCOMPARE(upgradeText(8), QStringLiteral("3 Ral -> Ort"));
    // A count of one is left unwritten, for the gem and for the rune made, while the runes spent
    // carry their count.
    QCOMPARE(upgradeText(10), QStringLiteral("3 Thul + Chipped Topaz -> Amn"));
    QCOMPARE(upgradeText(22), QStringLiteral("2 Um + Topaz -> Mal"));
    // The second argument is how many times the upgrade is done, and it multiplies all parts: 3
    // times "3 Ral -> Ort" spends 9 Ral and gives 3 Ort. In the next case the gems are doubled as
    // well.
    QCOMPARE(upgradeText(8, 3), QStringLiteral("9 Ral -> 3 Ort"));
    QCOMPARE(upgradeText(10, 2), QStringLiteral("6 Thul + 2 Chipped Topaz -> 2 Amn"));
    // Zod has no upgrade, so there is no text, not a half-filled one.
    QCOMPARE(upgradeText(33), QString());
}

// "upgrades" counts single uses of the Cube, not lines of the plan: 9 Ral to 3 Ort to Thul is 3 +
// 1 = 4. "atHand" counts the sockets that can be filled, including those filled by runes the plan
// makes, so a plan that works out has it equal to the word's length.
void TestPlanner::plans_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("owned");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("upgrades");
    QTest::addColumn<int>("atHand");
    QTest::addColumn<QString>("gems");

    // Repeated runes count once per socket.
    QTest::newRow("Bone with one Um") << kBone << "Sol 1, Um 1" << "Missing: Um" << 0 << 2 << "";
    QTest::newRow("Bone with two Um") << kBone << "Sol 1, Um 2" << "Can make 1" << 0 << 3 << "";
    // The copies are limited by the scarcest rune per socket: 5 Sol allow 5, 7 Um at two a word
    // allow 3, so 3 is the answer and one Um is left over.
    QTest::newRow("Bone, most copies") << kBone << "Sol 5, Um 7" << "Can make 3" << 0 << 3 << "";
    // A missing rune is listed once with how many are lacking, and the number is left out when it
    // is one.
    QTest::newRow("Bone with nothing") << kBone << "" << "Missing: Sol, 2 Um" << 0 << 0 << "";
    QTest::newRow("Last Wish with two Jah") << kLastWish << "Jah 2, Mal 1, Sur 1, Ber 1" << "Missing: Jah" << 0 << 5 << "";
    QTest::newRow("Last Wish with three Jah") << kLastWish << "Jah 3, Mal 1, Sur 1, Ber 1" << "Can make 1" << 0 << 6 << "";
    // Jah takes three sockets, so 10 / 3 = 3 copies. Mal allows 5, Sur 3 and Ber 4, which leaves
    // 3.
    QTest::newRow("Last Wish, most copies") << kLastWish << "Jah 10, Mal 5, Sur 3, Ber 4" << "Can make 3" << 0 << 6 << "";
    // The missing runes come in rising rune order, Mal to Jah, and not in the order of the
    // sockets, where Jah is first.
    QTest::newRow("Last Wish with nothing") << kLastWish << "" << "Missing: Mal, Sur, Ber, 3 Jah" << 0 << 0 << "";
    QTest::newRow("Infinity with one Ber") << kInfinity << "Ber 1, Mal 1, Ist 1" << "Missing: Ber" << 0 << 3 << "";

    // Upgrades from the rune the word also needs: only the copies beyond its own sockets.
    QTest::newRow("Last Wish: two spare Ber make the Jah")
        << kLastWish << "Jah 2, Mal 1, Sur 1, Ber 3" << "After upgrades: 2 Ber + Flawless Sapphire -> Jah" << 1 << 6
        << "1 Flawless Sapphire";
    // One of the two Ber belongs to the word's own socket. The one left is short of the two a Jah
    // costs, so the plan keeps no step and counts no gem.
    QTest::newRow("Last Wish: one spare Ber is not enough")
        << kLastWish << "Jah 2, Mal 1, Sur 1, Ber 2" << "Missing: Jah" << 0 << 5 << "";
    QTest::newRow("King's Grace: 3 Thul beyond its own")
        << kKingsGrace << "Thul 4, Ral 1" << "After upgrades: 3 Thul + Chipped Topaz -> Amn" << 1 << 3
        << "1 Chipped Topaz";
    // Of 3 Thul one is kept for the socket, and the 2 left do not make an Amn. At hand are Ral and
    // that one Thul.
    QTest::newRow("King's Grace: its own Thul is not spent")
        << kKingsGrace << "Thul 3, Ral 1" << "Missing: Amn" << 0 << 2 << "";
    QTest::newRow("Ancient's Pledge: 3 Ral spent leave none for it")
        << kPledge << "Ral 3, Tal 1" << "Missing: Ort" << 0 << 2 << "";
    // 4 Ral less the one for its socket leave exactly the 3 that an Ort costs. With 3 Ral, in the
    // row before, only 2 were free.
    QTest::newRow("Ancient's Pledge: the fourth Ral")
        << kPledge << "Ral 4, Tal 1" << "After upgrades: 3 Ral -> Ort" << 1 << 3 << "";

    // Chains: one step at a time, the lowest first.
    QTest::newRow("9 Ral -> Thul")
        << kBlack << "Ral 9, Io 1, Nef 1" << "After upgrades: 9 Ral -> 3 Ort, 3 Ort -> Thul" << 4 << 3 << "";
    // The owned Ort is used first, so only 2 of the 3 needed are made, from 6 Ral. That is 2 + 1 =
    // 3 upgrades, against 4 without it.
    QTest::newRow("owned Ort before Ral")
        << kBlack << "Ral 6, Ort 1, Io 1, Nef 1" << "After upgrades: 6 Ral -> 2 Ort, 3 Ort -> Thul" << 3 << 3 << "";
    // 8 Ral would give 2 Ort and a Thul needs 3. A chain that cannot reach its rune is dropped
    // whole: no Ort is made on the way and upgrades stays 0.
    QTest::newRow("8 Ral are not enough") << kBlack << "Ral 8, Io 1, Nef 1" << "Missing: Thul" << 0 << 2 << "";
    // One Tal stays for its socket and 12 become 4 Ral: one for the Ral socket, three for the Ort.
    // That makes 4 + 1 = 5 upgrades.
    QTest::newRow("Pledge from Tal alone")
        << kPledge << "Tal 13" << "After upgrades: 12 Tal -> 4 Ral, 3 Ral -> Ort" << 5 << 3 << "";
    // The highest rune's shortfall is served first; what is left goes to the next.
    QTest::newRow("Pledge from 7 Tal: Ral yes, Ort no") << kPledge << "Tal 7" << "Missing: Ort" << 1 << 2 << "";
    QTest::newRow("Bone: 2 Pul make the second Um")
        << kBone << "Sol 1, Um 1, Pul 2" << "After upgrades: 2 Pul + Flawed Diamond -> Um" << 1 << 3
        << "1 Flawed Diamond";
    QTest::newRow("Bone: Amn up to Sol")
        << kBone << "Amn 3, Um 2" << "After upgrades: 3 Amn + Chipped Amethyst -> Sol" << 1 << 3
        << "1 Chipped Amethyst";
    // Twelve halvings lead from Pul to Zod, and 2 to the 12th is 4096. The upgrades add up to 2048
    // + 1024 + ... + 1 = 4095, with one gem for each.
    QTest::newRow("Zod from 4096 Pul")
        << "Zod" << "Pul 4096"
        << "After upgrades: 4096 Pul + 2048 Flawed Diamond -> 2048 Um, 2048 Um + 1024 Topaz -> 1024 Mal, "
           "1024 Mal + 512 Amethyst -> 512 Ist, 512 Ist + 256 Sapphire -> 256 Gul, 256 Gul + 128 Ruby -> 128 Vex, "
           "128 Vex + 64 Emerald -> 64 Ohm, 64 Ohm + 32 Diamond -> 32 Lo, 32 Lo + 16 Flawless Topaz -> 16 Sur, "
           "16 Sur + 8 Flawless Amethyst -> 8 Ber, 8 Ber + 4 Flawless Sapphire -> 4 Jah, "
           "4 Jah + 2 Flawless Ruby -> 2 Cham, 2 Cham + Flawless Emerald -> Zod"
        << 4095 << 1
        << "2048 Flawed Diamond, 1024 Topaz, 512 Amethyst, 256 Sapphire, 128 Ruby, 64 Emerald, 32 Diamond, "
           "16 Flawless Topaz, 8 Flawless Amethyst, 4 Flawless Sapphire, 2 Flawless Ruby, 1 Flawless Emerald";
    // One Pul fewer leaves an odd rune at each step, ending in a single Cham where two are needed.
    QTest::newRow("Zod from 4095 Pul") << "Zod" << "Pul 4095" << "Missing: Zod" << 0 << 0 << "";
    // El is the lowest rune, so no upgrade yields it, however many Eld there are. The Eld still
    // fills its own socket.
    QTest::newRow("El is never made") << "El Eld" << "Eld 9999" << "Missing: El" << 0 << 1 << "";
    QTest::newRow("no downgrades") << "El" << "Zod 9999" << "Missing: El" << 0 << 0 << "";
    // A word without runes has a status of its own. Without that case it would lack nothing and
    // count as makeable without limit.
    QTest::newRow("no runes") << "" << "all 5" << "No runes listed" << 0 << 0 << "";
}

void TestPlanner::plans()
{
    QFETCH(QString, sequence);
    QFETCH(QString, owned);
    QFETCH(QString, status);
    QFETCH(int, upgrades);
    QFETCH(int, atHand);
    QFETCH(QString, gems);

    const PlanWord w = word(QStringLiteral("Word"), sequence);
    const WordPlan plan = planWord(w, counts(owned));
    QCOMPARE(statusText(plan), status);
    QCOMPARE(plan.upgrades, upgrades);
    QCOMPARE(plan.runesAtHand, atHand);
    QCOMPARE(gemsText(plan), gems);
    // A word that can be made now must list no upgrades, even where leftover runes would allow
    // some.
    if (plan.status == WordPlan::Status::CanMake)
        QVERIFY(plan.steps.empty());
}

void TestPlanner::countsAtTheLimits()
{
    const RuneCounts full = counts(QStringLiteral("all 9999"));
    // One Last Wish takes three Jah, so 9999 / 3 = 3333.
    QCOMPARE(statusText(planWord(word({}, kLastWish), full)), QStringLiteral("Can make 3333"));
    // Two Um a copy: 9999 / 2 is rounded down to 4999, the odd Um staying over.
    QCOMPARE(statusText(planWord(word({}, kBone), full)), QStringLiteral("Can make 4999"));
    QCOMPARE(statusText(planWord(word({}, QStringLiteral("El")), full)), QStringLiteral("Can make 9999"));
    QCOMPARE(statusText(planWord(word({}, QStringLiteral("Zod Zod Zod Zod Zod Zod")), full)),
             QStringLiteral("Can make 1666"));

    // Counts outside 0..9999 count as the nearest limit.
    RuneCounts wild{};
    // One count far above the limit and one below zero. The El word shows the first cut to 9999.
    // The Eld word shows the second raised to 0: were -5 taken as it stands, more than one Eld
    // would be lacking and the plan would ask for more than 3 El.
    wild[1] = 1'000'000;
    wild[2] = -5;
    QCOMPARE(statusText(planWord(word({}, QStringLiteral("El")), wild)), QStringLiteral("Can make 9999"));
    QCOMPARE(statusText(planWord(word({}, QStringLiteral("Eld")), wild)),
             QStringLiteral("After upgrades: 3 El -> Eld"));
    QCOMPARE(clampRuneCount(10000), 9999);
    QCOMPARE(clampRuneCount(-1), 0);

    // All the El there can be reach Ort and no further: 9999 -> 3333 Eld -> 1111 Tir -> 370 Nef
    // -> 123 Eth -> 41 Ith -> 13 Tal -> 4 Ral -> 1 Ort.
    RuneCounts els{};
    els[1] = 9999;
    const WordPlan ort = planWord(word({}, QStringLiteral("Ort")), els);
    // The plan works back from the one Ort wanted, so it spends 3 to the 8th = 6561 El, not all
    // 9999. The amounts are exact at each step and nothing is made to be left over.
    QCOMPARE(statusText(ort), QStringLiteral("After upgrades: 6561 El -> 2187 Eld, 2187 Eld -> 729 Tir, "
                                             "729 Tir -> 243 Nef, 243 Nef -> 81 Eth, 81 Eth -> 27 Ith, "
                                             "27 Ith -> 9 Tal, 9 Tal -> 3 Ral, 3 Ral -> Ort"));
    const WordPlan thul = planWord(word({}, QStringLiteral("Thul")), els);
    // A Thul costs 3 Ort, which is 3 to the 9th = 19683 El, more than a count can hold.
    QCOMPARE(statusText(thul), QStringLiteral("Missing: Thul"));

    // Every rune at the limit and a word of six Zod: nothing overflows on the way down.
    RuneCounts none{};
    // Five of the six Zod are there and no Cham to make the sixth from, so one is missing and five
    // sockets count as filled.
    none[33] = 5;
    const WordPlan zods = planWord(word({}, QStringLiteral("Zod Zod Zod Zod Zod Zod")), none);
    QCOMPARE(statusText(zods), QStringLiteral("Missing: Zod"));
    QCOMPARE(zods.runesAtHand, 5);
}

void TestPlanner::ownedPositions()
{
    // Bit 0 stands for the first socket. With two Jah, one Mal and one Ber, bits 0, 1, 2 and 5 are
    // set. Bit 3 (Sur) and bit 4 (the third Jah) stay clear, which gives 100111 in binary.
    const PlanWord w = word({}, kLastWish); // Jah Mal Jah Sur Jah Ber
    // Two Jah: the first two Jah count as owned, the third not.
    QCOMPARE(stash::ownedPositions(w, counts(QStringLiteral("Jah 2, Mal 1, Ber 1"))),
             std::uint64_t(0b100111));
    // The stash:: is needed: inside this class the plain name finds the test slot of the same name
    // first.
    QCOMPARE(stash::ownedPositions(w, {}), std::uint64_t(0));
}

void TestPlanner::readinessOrder()
{
    // Each plan below is made against all of these counts, as if its word were the only one. The 3
    // Sol therefore serve Bone and the one-Sol word alike.
    const RuneCounts owned = counts(QStringLiteral("Sol 3, Um 6, Ral 4, Tal 1, Thul 3, Jah 2, Mal 1, Sur 1, Ber 1"));
    struct Named {
        QString name;
        WordPlan plan;
    };
    std::vector<Named> list = {
        {QStringLiteral("Last Wish"), planWord(word({}, kLastWish), owned)},       // missing 1 Jah
        {QStringLiteral("Pledge"), planWord(word({}, kPledge), owned)},            // 1 upgrade
        {QStringLiteral("Black"), planWord(word({}, kBlack), owned)},              // missing Io, Nef
        {QStringLiteral("Bone"), planWord(word({}, kBone), owned)},                // 3 copies
        {QStringLiteral("King's Grace"), planWord(word({}, kKingsGrace), owned)},  // missing Amn
        {QStringLiteral("El"), planWord(word({}, QStringLiteral("Sol")), owned)},  // 3 copies
        {QStringLiteral("Tal"), planWord(word({}, QStringLiteral("Tal")), owned)}, // 1 copy
    };
    // The key is built from the plan alone, so words that are equally ready have no order by name
    // here. The stable sort then leaves them as listed, Bone before the entry called El, both with
    // 3 copies.
    std::stable_sort(list.begin(), list.end(),
                     [](const Named &a, const Named &b) { return readinessKey(a.plan) < readinessKey(b.plan); });
    QStringList names;
    for (const Named &n : list)
        names.append(n.name);
    // Makeable (most copies first), after upgrades, then the fewest missing, a lower missing
    // rune (Amn) before a higher one (Jah).
    QCOMPARE(names, QStringList({"Bone", "El", "Tal", "Pledge", "King's Grace", "Last Wish", "Black"}));
}

void TestPlanner::adapter()
{
    // The record text follows the table's layout: runes, sockets, item kinds, level and patch on
    // the first lines, then the stats. The two lists after it are the rune flags and the kind
    // flags.
    const QByteArray file =
        record(1, "Bone", "Sol + Um + Um\r\n3 Sockets\r\nBody Armor\r\nRequired Level: 47\r\nPatch 1.10, Ladder only when added\r\n"
                          "+15 Bone Spear\r\nDamage Reduced by 7",
               {12, 22}, {1})
        + record(2, "Steel", "Tir + El\r\n2 Sockets\r\nSwords/Axes\r\nRequired Level: 13\r\nPatch 1.09\r\n+20% Increased Attack Speed",
                 {1, 3}, {3, 7})
        + record(3, "Odd", "no runes here\r\nFaster Cast Rate", {5, 9}, {17});
    const TableLoad load = parseRunewordTable(file, QStringLiteral("fixture.csv"));
    // A fixture the parser did not take in full stops the test here, before the records are
    // indexed below.
    QVERIFY(load.complete());
    const std::vector<PlanWord> words = planWords(load.records);
    QCOMPARE(words.size(), size_t(3));

    QCOMPARE(words[0].name, QStringLiteral("Bone"));
    // Um appears twice although its flag can name it only once, so the sequence has to come from
    // the text.
    QCOMPARE(words[0].runes, (std::vector<std::uint8_t>{12, 22, 22}));
    QCOMPARE(words[0].sockets(), 3);
    QCOMPARE(words[0].level, 47);
    // Read from the words "Ladder only" in the patch line. Steel, whose patch line lacks them,
    // must come out false.
    QVERIFY(words[0].ladderOnly);
    QCOMPARE(words[0].kinds, 1u << 1);
    // The position in the table counted from 0, while the record's own number starts at 1.
    QCOMPARE(words[0].tableIndex, 0);
    // The name and the stat lines only, in lower case and without signs. Runes, sockets, kinds,
    // level and patch are left out. A space stands before each word, the first included, so a
    // word's beginning can be told from its middle.
    QCOMPARE(words[0].searchText, QByteArray(" bone 15 bone spear damage reduced by 7"));

    // The socketing order of the first line, not the order of the flags.
    QCOMPARE(words[1].runes, (std::vector<std::uint8_t>{3, 1}));
    QCOMPARE(words[1].level, 13);
    QVERIFY(!words[1].ladderOnly);
    QCOMPARE(words[1].kinds, (1u << 3) | (1u << 7));
    QVERIFY(words[1].hasKind(7));
    QVERIFY(!words[1].hasKind(1));

    // A first line that names no runes: the flags, one of each.
    QCOMPARE(words[2].runes, (std::vector<std::uint8_t>{5, 9}));
    // Without a "Required Level" line the level is 0.
    QCOMPARE(words[2].level, 0);
    // The first line is left out of the search text even when it names no runes: "no runes here"
    // does not appear.
    QCOMPARE(words[2].searchText, QByteArray(" odd faster cast rate"));
    QCOMPARE(words[2].tableIndex, 2);

    // Letters beyond ASCII fold too; anything but letters and digits parts words.
    QCOMPARE(searchableWords(QString::fromUtf8("\xc3\x84ther-Kraft, \xc3\x89" "CLAT +5%")),
             QByteArray(" \xc3\xa4ther kraft \xc3\xa9" "clat 5"));
    // No text gives nothing at all, not even the leading space.
    QCOMPARE(searchableWords(QString()), QByteArray());

    QCOMPARE(parseRuneSequence(u"Jah + Ith + Ber"), (std::vector<std::uint8_t>{31, 6, 30}));
    QCOMPARE(parseRuneSequence(u"jah+ITH + ber "), (std::vector<std::uint8_t>{31, 6, 30}));
    // One unknown name empties the whole result, so a line is never read in part. An empty result
    // is also what a line without runes gives, the case in which the flags are used.
    QVERIFY(parseRuneSequence(u"Jah + Bread").empty());
    QVERIFY(parseRuneSequence(u"").empty());
}

void TestPlanner::suppliedTable()
{
    // Every runeword of the supplied file reads as a rune sequence that uses exactly its flagged
    // runes, with a required level and as many sockets as its "N Sockets" line says.
    const TableLoad load = readRunewordTable(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/Runewords.csv"));
    QVERIFY(load.complete());
    const std::vector<PlanWord> words = planWords(load.records);
    QCOMPARE(words.size(), load.records.size());
    int ladder = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const RunewordRecord &r = load.records[i];
        const PlanWord &w = words[i];
        // 34 places, so that rune numbers 1 to 33 index it directly, in the same form as the
        // record's flags. Repeated runes fall together, and the comparison is of which runes
        // occur.
        std::array<bool, 34> used{};
        for (std::uint8_t n : w.runes)
            used[n] = true;
        QVERIFY2(used == r.Runes, qPrintable(w.name));
        QVERIFY2(w.level > 0, qPrintable(w.name));
        // Catches what the comparison of flags cannot: a word with a repeated rune read from its
        // flags would have too few sockets. The line break in front ties the number to the start
        // of a line, and "Socket" without its s fits one socket as well.
        QVERIFY2(r.RecipeText.contains(QStringLiteral("\r\n%1 Socket").arg(w.sockets())), qPrintable(w.name));
        ladder += w.ladderOnly;
    }
    // At least one word is ladder-only and at least one is not, so a flag stuck at either value
    // would fail.
    QVERIFY(ladder > 0);
    QVERIFY(ladder < int(words.size()));
}

// For kind, sockets and level, 0 means no restriction. "ladder" true shows ladder-only words
// beside the others, it does not select them.
void TestPlanner::filters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("sockets");
    QTest::addColumn<int>("maxLevel");
    QTest::addColumn<bool>("ladder");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");

    const QStringList all{"Bone", "Steel", "Enigma"};
    QTest::newRow("no filter") << 0 << 0 << 0 << true << "" << all;
    QTest::newRow("kind: swords") << 3 << 0 << 0 << true << "" << QStringList{"Steel"};
    QTest::newRow("kind: armors") << 1 << 0 << 0 << true << "" << QStringList{"Bone", "Enigma"};
    QTest::newRow("three sockets") << 0 << 3 << 0 << true << "" << QStringList{"Bone", "Enigma"};
    QTest::newRow("two sockets") << 0 << 2 << 0 << true << "" << QStringList{"Steel"};
    QTest::newRow("six sockets") << 0 << 6 << 0 << true << "" << QStringList{};
    // The limit itself is included: Bone needs level 47 and is shown here, and is gone at 46 in
    // the next row.
    QTest::newRow("level up to 47") << 0 << 0 << 47 << true << "" << QStringList{"Bone", "Steel"};
    QTest::newRow("level up to 46") << 0 << 0 << 46 << true << "" << QStringList{"Steel"};
    QTest::newRow("ladder-only hidden") << 0 << 0 << 0 << false << "" << QStringList{"Steel", "Enigma"};
    QTest::newRow("search one word") << 0 << 0 << 0 << true << "teleport" << QStringList{"Enigma"};
    QTest::newRow("search two words") << 0 << 0 << 0 << true << "Faster Run" << QStringList{"Enigma"};
    QTest::newRow("search letter case") << 0 << 0 << 0 << true << "FASTER" << QStringList{"Steel", "Enigma"};
    QTest::newRow("search words in any order") << 0 << 0 << 0 << true << "walk run" << QStringList{"Enigma"};
    // All words of the search must be found in the same runeword. Enigma has "faster" and
    // "teleport" but no "cast".
    QTest::newRow("search all words must match") << 0 << 0 << 0 << true << "faster teleport cast" << QStringList{};
    QTest::newRow("search the name") << 0 << 0 << 0 << true << "bon" << QStringList{"Bone"};
    QTest::newRow("search a word's beginning only") << 0 << 0 << 0 << true << "aster" << QStringList{};
    // Each record of the fixture has a patch line, so this would show all three if the header
    // lines were searched.
    QTest::newRow("search not the header lines") << 0 << 0 << 0 << true << "patch" << QStringList{};
    // The search goes through the same folding as the text: "+45%" becomes "45", which Enigma's
    // "+45% Faster Run/Walk" contains as a word.
    QTest::newRow("search with punctuation") << 0 << 0 << 0 << true << "+45%" << QStringList{"Enigma"};
    QTest::newRow("search and kind") << 3 << 0 << 0 << true << "faster" << QStringList{"Steel"};
}

void TestPlanner::filters()
{
    QFETCH(int, kind);
    QFETCH(int, sockets);
    QFETCH(int, maxLevel);
    QFETCH(bool, ladder);
    QFETCH(QString, search);
    QFETCH(QStringList, shown);

    const QByteArray file =
        record(1, "Bone", "Sol + Um + Um\r\n3 Sockets\r\nBody Armor\r\nRequired Level: 47\r\nPatch 1.10, Ladder only when added\r\n"
                          "+15 Bone Spear",
               {12, 22}, {1, 9})
        + record(2, "Steel", "Tir + El\r\n2 Sockets\r\nSwords\r\nRequired Level: 13\r\nPatch 1.09\r\n"
                             "+25% Increased Attack Speed\r\nFaster Hit Recovery",
                 {1, 3}, {3})
        + record(3, "Enigma", "Jah + Ith + Ber\r\n3 Sockets\r\nBody Armor\r\nRequired Level: 65\r\nPatch 1.10\r\n"
                              "+1 to Teleport\r\n+45% Faster Run/Walk",
                 {6, 30, 31}, {1});
    const std::vector<PlanWord> words = planWords(parseRunewordTable(file, QStringLiteral("f.csv")).records);
    WordFilter filter;
    filter.kind = kind;
    filter.sockets = sockets;
    filter.maxLevel = maxLevel;
    filter.showLadderOnly = ladder;
    // The search goes through a setter because the text has to be cut into folded words. The other
    // fields are plain values.
    filter.setSearch(search);
    QCOMPARE(namesPassing(words, filter), shown);

    // The index finds the same, for all words at once.
    std::vector<bool> indexed;
    // The result vector is handed over empty, so the index has to size it to the words itself.
    SearchIndex(words).filter(words, filter, indexed);
    QCOMPARE(namesMarked(words, indexed), shown);
    // Narrowing from everything shown gives the same.
    std::vector<bool> narrowed(words.size(), true);
    // With the last argument true the marks passed in are the starting point and can only be taken
    // away, so they must hold one entry per word beforehand.
    SearchIndex(words).filter(words, filter, narrowed, true);
    QCOMPARE(narrowed, indexed);
}

void TestPlanner::searchNarrowing()
{
    // Builds filters that differ in nothing but search text and kind, the two things compared
    // below.
    auto filter = [](const char *search, int kind = 0) {
        WordFilter f;
        f.kind = kind;
        f.setSearch(QString::fromUtf8(search));
        return f;
    };
    // a.narrows(b) says that whatever passes a has also passed b, so the earlier result can be cut
    // down and need not be worked out anew.
    QVERIFY(filter("fa").narrows(filter("")));
    QVERIFY(filter("fas").narrows(filter("fa")));
    QVERIFY(filter("faster c").narrows(filter("faster")));
    // Neither order nor letter case counts: the old word "fast" is the beginning of the new
    // "faster", and "cast" only restricts further.
    QVERIFY(filter("Cast FASTER").narrows(filter("fast")));
    QVERIFY(!filter("fa").narrows(filter("fas")));       // Backspace widens
    QVERIFY(!filter("cast").narrows(filter("faster")));  // another word
    // Kind 3 after no kind would in fact show fewer words, yet the answer is no: narrowing is
    // claimed for a changed search alone.
    QVERIFY(!filter("fas", 3).narrows(filter("fa")));    // another filter changed too
    QCOMPARE(filter("  Faster,CAST ").searchWords(), QStringList({"faster", "cast"}));
}

void TestPlanner::tradeAwayAndGems()
{
    const std::vector<PlanWord> words = {word(QStringLiteral("Bone"), kBone),
                                         word(QStringLiteral("King's Grace"), kKingsGrace),
                                         word(QStringLiteral("Black"), kBlack),
                                         word(QStringLiteral("Other Grace"), QStringLiteral("Amn Tir Thul"))};
    const RuneCounts owned = counts(QStringLiteral("El 5, Sol 1, Thul 4, Ral 10, Io 1, Nef 1, Tir 1, Zod 1"));
    std::vector<WordPlan> plans;
    // plans[i] belongs to words[i]. The lists of shown marks used below follow the same order.
    planAll(words, owned, plans);
    QCOMPARE(statusText(plans[0]), QStringLiteral("Missing: 2 Um"));
    QCOMPARE(statusText(plans[1]), QStringLiteral("After upgrades: 3 Thul + Chipped Topaz -> Amn"));
    QCOMPARE(statusText(plans[2]), QStringLiteral("Can make 1"));
    // Spends the same 3 Thul as King's Grace. Plans do not compete, each sees the whole stash.
    QCOMPARE(statusText(plans[3]), QStringLiteral("After upgrades: 3 Thul + Chipped Topaz -> Amn"));

    auto names = [](const std::vector<int> &list) {
        QStringList out;
        for (int r : list)
            out.append(runes::name(r));
        return out;
    };
    // All shown: El and Zod are used by none; Ral by King's Grace; Tir by the last.
    QCOMPARE(names(runesToTradeAway(plans, {true, true, true, true}, owned)), QStringList({"El", "Zod"}));
    // Bone alone shown: everything else owned is spare.
    QCOMPARE(names(runesToTradeAway(plans, {true, false, false, false}, owned)),
             QStringList({"El", "Tir", "Nef", "Ral", "Thul", "Io", "Zod"}));
    // A rune that only a shown plan spends is not spare: Thul through King's Grace's upgrade.
    const std::vector<PlanWord> spender = {word(QStringLiteral("Amn alone"), QStringLiteral("Amn"))};
    std::vector<WordPlan> spenderPlans;
    // Thul is in no socket of this word. It is in use only because the plan's upgrade to Amn
    // spends all three.
    planAll(spender, counts(QStringLiteral("Thul 3, El 1")), spenderPlans);
    QCOMPARE(names(runesToTradeAway(spenderPlans, {true}, counts(QStringLiteral("Thul 3, El 1")))),
             QStringList({"El"}));
    // Nothing owned, nothing to trade.
    QVERIFY(runesToTradeAway(plans, {true, true, true, true}, {}).empty());

    // Two shown plans need a Chipped Topaz each; a hidden one is not counted.
    std::vector<GemUse> gems = gemsForShownPlans(plans, {true, true, true, true});
    QCOMPARE(gems.size(), size_t(1));
    QCOMPARE(gemName(gems[0].gem), QStringLiteral("Chipped Topaz"));
    // "words" is how many shown plans need the gem, while "most" is the highest number a single
    // plan needs. Two plans with one Topaz each thus give 2 and 1, not a sum.
    QCOMPARE(gems[0].words, 2);
    QCOMPARE(gems[0].most, 1);
    gems = gemsForShownPlans(plans, {true, false, true, true});
    QCOMPARE(gems[0].words, 1);
    // Bone lacks its Um without any upgrade to help, and Black can be made as it is, so neither
    // calls for a gem.
    QVERIFY(gemsForShownPlans(plans, {true, false, true, false}).empty());
}

void TestPlanner::partialPlansKeepTheirRunes_data()
{
    QTest::addColumn<QStringList>("words");    // rune sequences
    QTest::addColumn<QString>("shown");        // one letter per word: y shown, n hidden
    QTest::addColumn<QString>("owned");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QStringList>("tradeAway");

    // The two runes fail or succeed apart: Um can become Mal, but nothing above Tir can become a
    // Tir.
    const QString prudence = QStringLiteral("Mal Tir");
    // 2 Um make the Mal; the Tir is still missing: trading the Um away loses the Mal too.
    QTest::newRow("Prudence, 2 Um") << QStringList{prudence} << "y" << "Um 2" << QStringList{"Missing: Tir"}
                                    << QStringList{};
    // A single El does not help towards the Tir, which would take 9 El through 3 Eld, so it is
    // spare while the Um stay in use.
    QTest::newRow("Prudence, 2 Um and an El")
        << QStringList{prudence} << "y" << "Um 2, El 1" << QStringList{"Missing: Tir"} << QStringList{"El"};
    // One Um makes nothing: no step spends it.
    QTest::newRow("Prudence, 1 Um") << QStringList{prudence} << "y" << "Um 1" << QStringList{"Missing: Tir, Mal"}
                                    << QStringList{"Um"};
    QTest::newRow("Prudence hidden") << QStringList{prudence} << "n" << "Um 2" << QStringList{"Missing: Tir"}
                                     << QStringList{"Um"};
    // Every rune of a chain of upgrades is spent, the lowest included.
    QTest::newRow("Black from Ral, Io and Nef missing")
        << QStringList{kBlack} << "y" << "Ral 9" << QStringList{"Missing: Nef, Io"} << QStringList{};
    // The word needs two Ber and the 2 Sur give one, so one Ber is still listed as missing. The
    // Sur are in use all the same, like the Mal in its socket.
    QTest::newRow("Infinity, 2 Sur make one Ber")
        << QStringList{kInfinity} << "y" << "Sur 2, Mal 1, Zod 1" << QStringList{"Missing: Ist, Ber"}
        << QStringList{"Zod"};
    // A word makeable now spends nothing on upgrades.
    QTest::newRow("Steel now, Ral spare")
        << QStringList{QStringLiteral("Tir El")} << "y" << "Tir 1, El 1, Ral 3" << QStringList{"Can make 1"}
        << QStringList{"Ral"};
    // The Um a hidden word would spend is kept for a shown one that spends it too.
    QTest::newRow("two words, one shown")
        << QStringList{prudence, QStringLiteral("Mal Ist")} << "ny" << "Um 2, Tir 1"
        << QStringList{"After upgrades: 2 Um + Topaz -> Mal", "Missing: Ist"} << QStringList{"Tir"};
}

// The runes a shown word's plan spends are in use, also when the plan still lacks runes: the
// upgrades that help are part of it.
void TestPlanner::partialPlansKeepTheirRunes()
{
    QFETCH(QStringList, words);
    QFETCH(QString, shown);
    QFETCH(QString, owned);
    QFETCH(QStringList, statuses);
    QFETCH(QStringList, tradeAway);
    std::vector<PlanWord> list;
    std::vector<bool> show;
    for (qsizetype i = 0; i < words.size(); ++i) {
        list.push_back(word(QStringLiteral("Word %1").arg(i), words[i]));
        // Letter i of "shown" belongs to word i, so the two must have the same length.
        show.push_back(shown.at(i) == u'y');
    }
    const RuneCounts have = counts(owned);
    std::vector<WordPlan> plans;
    planAll(list, have, plans);
    QStringList got;
    for (const WordPlan &plan : plans)
        got.append(statusText(plan));
    // The statuses are compared first, so that a wrong plan shows up as such and not as an odd
    // trade list.
    QCOMPARE(got, statuses);
    QStringList spare;
    for (int r : runesToTradeAway(plans, show, have))
        spare.append(runes::name(r));
    QCOMPARE(spare, tradeAway);
}

// Starts the tests without creating an application object, so nothing here may rely on an event
// loop or on widgets. The .moc include after it is needed because a class with Q_OBJECT is defined
// in this source file itself.
QTEST_APPLESS_MAIN(TestPlanner)
#include "tst_planner.moc"
