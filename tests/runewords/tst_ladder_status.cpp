// Where a runeword can be made: every word of the supplied table for the places a player may
// choose, against what the game's table of patch 3.3 says (written out by hand), the
// rule's cases one by one, the place texts and the places offered.

#include "support/ladder_expectations.h"

#include "libs/runewords/ladder_status.h"
#include "libs/runewords/runeword_table.h"

#include <QHash>
#include <QStandardPaths>
#include <QTest>

using runewords::LadderColumns;
using runewords::LadderStatus;
using runewords::PlayPlace;

// Checks ladderStatus(), which takes a word's ladder columns, a place and the last season the
// table names, and gives a makeable flag, a ladder-only flag and a text. A place is a season
// number, with 0 for off ladder. Rows of the supplied table are compared with the expectations in
// ladderexpect by place index, while hand-made columns run through seasons 0 to 6. The other tests
// cover the line shown for a place, the way from text to place and back, and the places offered.
// The declaration here lets LadderColumns travel through QTest data columns.
Q_DECLARE_METATYPE(runewords::LadderColumns)

namespace {

// "yes" or "no" (made at the place), a colon, the status text: one per place of the tests.
QStringList statusesAt(const runewords::RunewordTable &table, int row)
{
    // The answers keep the order of kSeasons, so entry i belongs to place i and the list can be
    // compared whole.
    QStringList out;
    for (int season : ladderexpect::kSeasons) {
        // The table's last named season goes in with the place because the answer off ladder
        // depends on it: there it serves as the current season.
        const LadderStatus s = runewords::ladderStatus(table.ladder(row), PlayPlace{season}, table.lastNamedSeason());
        out << (s.makeable ? QStringLiteral("yes: ") : QStringLiteral("no: ")) + s.text();
    }
    return out;
}

// Builds the columns of a record that carries ladder fields, so present is set. columns(0, 0)
// therefore names no season and no ban, while LadderColumns{} stands for a record without such
// fields. A season of 0 means that none is named.
LadderColumns columns(int first, int last, bool notOn = false, bool notOff = false)
{
    LadderColumns c;
    c.present = true;
    c.firstSeason = first;
    c.lastSeason = last;
    c.notOnLadder = notOn;
    c.notOffLadder = notOff;
    return c;
}

} // namespace

// Each slot ending in _data fills the rows for the slot of the same name, which QTest then runs
// once per row. Adding a test with rows needs both slots declared here.
class TestLadderStatus : public QObject {
    Q_OBJECT
private slots:
    // Points QStandardPaths at its test locations, so the user's own folders stay out of the run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void everyWordOfTheSuppliedTable_data();
    void everyWordOfTheSuppliedTable();
    void hiddenCountsOfTheSuppliedTable_data();
    void hiddenCountsOfTheSuppliedTable();
    void cases_data();
    void cases();
    void lineForAPlace_data();
    void lineForAPlace();
    void placeTexts_data();
    void placeTexts();
    void offeredPlaces();
};

void TestLadderStatus::everyWordOfTheSuppliedTable_data()
{
    QTest::addColumn<int>("row");
    const runewords::TableLoad load = runewords::readRunewordTable(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/Runewords.csv"));
    // The row number goes into the tag because names repeat: Hustle stands in the table twice.
    for (int row = 0; row < load.records.count(); ++row)
        QTest::addRow("%d %s", row + 1, qPrintable(load.records.name(row))) << row;
}

void TestLadderStatus::everyWordOfTheSuppliedTable()
{
    QFETCH(int, row);
    const runewords::TableLoad load = runewords::readRunewordTable(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/Runewords.csv"));
    QVERIFY2(load.complete(), qPrintable(load.message()));
    const runewords::RunewordTable &table = load.records;
    // The data rows come from the same file, so a table that lost records would simply give fewer
    // rows. Checking the full count in each row makes such a loss show.
    QCOMPARE(table.count(), 99);
    QCOMPARE(table.lastNamedSeason(), 14);
    QVERIFY(table.ladder(row).present);
    QStringList expected;
    // The name alone does not pick out a row, since two are called Hustle, so the third line of
    // the recipe text goes along with it. value(2) gives an empty string when the text has fewer
    // lines.
    for (int place = 0; place < ladderexpect::kSeasons.size(); ++place)
        expected << ladderexpect::expectedStatus(table.name(row), table.recipeText(row).split(QStringLiteral("\r\n")).value(2),
                                                 place);
    QCOMPARE(statusesAt(table, row), expected);
}

void TestLadderStatus::hiddenCountsOfTheSuppliedTable_data()
{
    // An index into kSeasons, not a season: index 4 is season 12.
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("hidden");
    QTest::newRow("off ladder: the eight 2.6 recipes but Mosaic") << 0 << 8;
    QTest::newRow("season 1: the nine 2.6 recipes") << 1 << 9;
    QTest::newRow("season 2") << 2 << 9;
    QTest::newRow("season 3") << 3 << 0;
    QTest::newRow("season 12") << 4 << 0;
    // Mosaic has seasons 3 to 12 and is barred from the ladder afterwards, so it is hidden from
    // season 13 on but can be made off ladder.
    QTest::newRow("season 13: Mosaic") << 5 << 1;
    QTest::newRow("season 14") << 6 << 1;
    QTest::newRow("season 15") << 7 << 1;
}

void TestLadderStatus::hiddenCountsOfTheSuppliedTable()
{
    QFETCH(int, place);
    QFETCH(int, hidden);
    QCOMPARE(ladderexpect::hiddenAt(place), hidden); // the hand-written list agrees with itself
    const runewords::TableLoad load = runewords::readRunewordTable(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/Runewords.csv"));
    QCOMPARE(runewords::rowsNotMade(load.records, PlayPlace{ladderexpect::kSeasons[place]}).size(), hidden);
}

void TestLadderStatus::cases_data()
{
    QTest::addColumn<LadderColumns>("columns");
    QTest::addColumn<int>("lastNamed");
    QTest::addColumn<QStringList>("expected"); // off ladder, then ladder seasons 1 to 6: made / ladder only / text

    // The QStringList parameter lets the rows below be written as brace lists, from which the
    // stream operator of a test row could not deduce a type.
    const auto row = [](const char *name, LadderColumns c, int lastNamed, QStringList expected) {
        QTest::newRow(name) << c << lastNamed << expected;
    };
    // A record without ladder fields can be made everywhere and has an empty text; the next row
    // asks the same of a record whose fields are all empty.
    row("as written", LadderColumns{}, 4, QStringList(7, QStringLiteral("made: ")));
    row("no rule", columns(0, 0), 4, QStringList(7, QStringLiteral("made: ")));
    row("never on ladder", columns(0, 0, true), 4,
        {"made: Made off ladder only", "not: Cannot be made on ladder", "not: Cannot be made on ladder",
         "not: Cannot be made on ladder", "not: Cannot be made on ladder", "not: Cannot be made on ladder",
         "not: Cannot be made on ladder"});
    // The ladder-only flag describes the word, not the place, so it is set off ladder as well,
    // where the word cannot be made.
    row("never off ladder", columns(0, 0, false, true), 4,
        {"not, ladder only: Ladder only", "made, ladder only: Ladder only", "made, ladder only: Ladder only",
         "made, ladder only: Ladder only", "made, ladder only: Ladder only", "made, ladder only: Ladder only",
         "made, ladder only: Ladder only"});
    row("nowhere", columns(0, 0, true, true), 4, QStringList(7, QStringLiteral("not: Cannot be made")));
    // A last season of 0 leaves the range open. Before the first season the flag is not set:
    // season 1 says the word is not in the game yet.
    row("ladder only with no end", columns(2, 0), 4,
        {"not, ladder only: Ladder only since season 2", "not: Not in the game before season 2",
         "made, ladder only: Ladder only since season 2", "made, ladder only: Ladder only since season 2",
         "made, ladder only: Ladder only since season 2", "made, ladder only: Ladder only since season 2",
         "made, ladder only: Ladder only since season 2"});
    // Off ladder counts as season 4, the last one named, which is past 3, so the word is free
    // there from season 3 + 1. A range of one season is written "season 3", not "seasons 3-3".
    row("one season", columns(3, 3), 4,
        {"made: Made everywhere since season 4", "not: Not in the game before season 3",
         "not: Not in the game before season 3", "made, ladder only: Ladder only (season 3)",
         "made: Made everywhere since season 4", "made: Made everywhere since season 4",
         "made: Made everywhere since season 4"});
    // Off ladder counts as season 4, still inside 1 to 4, so the word stays ladder only there.
    // Season 5 lies past the range and frees it.
    row("its last season the table's last", columns(1, 4), 4,
        {"not, ladder only: Ladder only (seasons 1-4)", "made, ladder only: Ladder only (seasons 1-4)",
         "made, ladder only: Ladder only (seasons 1-4)", "made, ladder only: Ladder only (seasons 1-4)",
         "made, ladder only: Ladder only (seasons 1-4)", "made: Made everywhere since season 5",
         "made: Made everywhere since season 5"});
    // The ban on ladder play takes hold after the word's own seasons: 1 and 2 still allow it, and
    // season 3 does not.
    row("not on ladder after its seasons", columns(1, 2, true), 4,
        {"made: Made off ladder only since season 3", "made, ladder only: Ladder only (seasons 1-2)",
         "made, ladder only: Ladder only (seasons 1-2)", "not: Cannot be made on ladder since season 3",
         "not: Cannot be made on ladder since season 3", "not: Cannot be made on ladder since season 3",
         "not: Cannot be made on ladder since season 3"});
    // Inside the range the text gives the range. After it the word remains ladder only, so the
    // text turns to "since season 2", the first season.
    row("not off ladder after its seasons", columns(2, 3, false, true), 4,
        {"not, ladder only: Ladder only since season 2", "not: Not in the game before season 2",
         "made, ladder only: Ladder only (seasons 2-3)", "made, ladder only: Ladder only (seasons 2-3)",
         "made, ladder only: Ladder only since season 2", "made, ladder only: Ladder only since season 2",
         "made, ladder only: Ladder only since season 2"});
    // With both bans the word exists just in its own seasons, 1 and 2. Afterwards neither place
    // allows it.
    row("nowhere after its seasons", columns(1, 2, true, true), 4,
        {"not: Cannot be made since season 3", "made, ladder only: Ladder only (seasons 1-2)",
         "made, ladder only: Ladder only (seasons 1-2)", "not: Cannot be made since season 3",
         "not: Cannot be made since season 3", "not: Cannot be made since season 3",
         "not: Cannot be made since season 3"});
    // A table that names later seasons moves "now" off ladder on.
    row("off ladder in the table's last season", columns(1, 2), 2,
        {"not, ladder only: Ladder only (seasons 1-2)", "made, ladder only: Ladder only (seasons 1-2)",
         "made, ladder only: Ladder only (seasons 1-2)", "made: Made everywhere since season 3",
         "made: Made everywhere since season 3", "made: Made everywhere since season 3",
         "made: Made everywhere since season 3"});
}

void TestLadderStatus::cases()
{
    QFETCH(LadderColumns, columns);
    QFETCH(int, lastNamed);
    QFETCH(QStringList, expected);
    QStringList got;
    // Seven places, matching the seven entries of each expected list. With a last named season of
    // 4 the loop also covers two seasons the table does not name.
    for (int season = 0; season <= 6; ++season) {
        const LadderStatus s = runewords::ladderStatus(columns, PlayPlace{season}, lastNamed);
        got << QString(s.makeable ? "made" : "not") + (s.ladderOnly ? ", ladder only: " : ": ") + s.text();
        // What cannot be made on ladder is never "ladder only"; what is ladder only is not made off it.
        QVERIFY(!(s.ladderOnly && !s.makeable && season > 0));
        QVERIFY(!(s.ladderOnly && s.makeable && season == 0));
    }
    QCOMPARE(got, expected);
}

void TestLadderStatus::lineForAPlace_data()
{
    QTest::addColumn<LadderColumns>("columns");
    QTest::addColumn<int>("season");
    QTest::addColumn<QString>("line");
    QTest::newRow("made: the text alone") << columns(3, 14) << 5 << "Ladder only (seasons 3-14)";
    // The last named season is 14 in this test, which lies inside 3 to 14, so the word is still
    // barred off ladder.
    QTest::newRow("not made off ladder") << columns(3, 14) << 0
                                         << "Not made here (Offline or non-ladder): Ladder only (seasons 3-14)";
    QTest::newRow("not made in a season")
        << columns(3, 12, true) << 13 << "Not made here (Ladder, season 13): Cannot be made on ladder since season 13";
    // With no rule the status text is empty and the word can be made, so the line is empty too.
    QTest::newRow("no rule: nothing") << columns(0, 0) << 0 << "";
    QTest::newRow("as written: nothing") << LadderColumns{} << 1 << "";
}

void TestLadderStatus::lineForAPlace()
{
    QFETCH(LadderColumns, columns);
    QFETCH(int, season);
    QFETCH(QString, line);
    // The place is passed twice: the status is worked out for it, and lineFor() names it when the
    // word cannot be made there.
    QCOMPARE(runewords::ladderStatus(columns, PlayPlace{season}, 14).lineFor(PlayPlace{season}), line);
}

void TestLadderStatus::placeTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("season"); // -1: no place
    QTest::newRow("off ladder") << "Offline or non-ladder" << 0;
    QTest::newRow("season 1") << "Ladder, season 1" << 1;
    QTest::newRow("season 14") << "Ladder, season 14" << 14;
    QTest::newRow("blanks around") << "  Ladder, season 3 " << 3;
    QTest::newRow("season 0") << "Ladder, season 0" << -1;
    // Refusing other spellings of a number keeps one text for each place, which the way back in
    // placeTexts() relies on.
    QTest::newRow("leading zero") << "Ladder, season 03" << -1;
    QTest::newRow("sign") << "Ladder, season +3" << -1;
    // 255 is the highest season the table's ladder columns accept as well.
    QTest::newRow("past the most") << "Ladder, season 256" << -1;
    QTest::newRow("other case") << "ladder, season 3" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("junk") << "Hardcore" << -1;
}

void TestLadderStatus::placeTexts()
{
    QFETCH(QString, text);
    QFETCH(int, season);
    const std::optional<PlayPlace> place = runewords::placeFromText(text);
    QCOMPARE(place.has_value(), season >= 0);
    // Rows that expect no place stop at the check above; the optional is read just when it holds
    // one. The text made from the place must equal the input without its outer blanks.
    if (place) {
        QCOMPARE(place->season, season);
        QCOMPARE(runewords::placeText(*place), text.trimmed());
    }
}

// Off ladder comes first, then the seasons up to four past the last one named: 14 gives 0 to 18. A
// chosen season past that end stretches the list without a gap: with 2 named it would stop at 6,
// and a choice of 8 adds 7 and 8.
void TestLadderStatus::offeredPlaces()
{
    const auto seasons = [](const QList<PlayPlace> &places) {
        QList<int> out;
        for (PlayPlace p : places)
            out << p.season;
        return out;
    };
    QCOMPARE(seasons(runewords::offeredPlaces(14)),
             (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    QCOMPARE(seasons(runewords::offeredPlaces(0)), (QList<int>{0, 1, 2, 3, 4}));
    // A season chosen before, beyond the ones offered, stays choosable.
    QCOMPARE(seasons(runewords::offeredPlaces(2, PlayPlace::ladder(8))), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLadderStatus)
#include "tst_ladder_status.moc"
