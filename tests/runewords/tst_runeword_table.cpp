// The runeword table file: its field rules, every kind of broken file, the search rules,
// and the two supplied files (Runewords.csv and the All Runic Items document made from it).

#include "support/named_pipe.h"
#include "support/table_records.h"

#include "../../fuzz/fuzz_table_input.h"

#include "libs/common/runes.h"
#include "libs/runewords/runeword_search.h"
#include "libs/runewords/runeword_table.h"
#include "libs/runewords/runic_items_document.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QScopeGuard>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

using runewords::RunewordRecord;
using runewords::TableLoad;

// Checks the road from the bytes of a table file to what the player sees. The parser gives a
// TableLoad with an outcome, the records and a message, and a fault in one record keeps the
// records before it. Most tests build their input with record() and change one thing in it; others
// read small fixtures or the supplied files. The search is tested on single records, then as
// joined text in its two forms of line break. The last tests hold the supplied table against its
// own recipe texts, the game's ladder table and the document made from it.
Q_DECLARE_METATYPE(TableLoad::Outcome)
Q_DECLARE_METATYPE(runewords::LadderColumns)

namespace {

QString fixture(const char *name)
{
    // The macro is a string literal, so it joins the slash beside it before QStringLiteral sees
    // them. The same holds for supplied() below.
    return QStringLiteral(TAMBERLOW_TEST_DATA "/") + QLatin1String(name);
}

QString supplied(const char *name)
{
    return QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/") + QLatin1String(name);
}

// One record in the file format; `runes` and `kinds` are rune numbers and item kinds.
QByteArray record(const QByteArray &number, const QByteArray &name, const QByteArray &recipe = "text",
                  QList<int> runes = {}, QList<int> kinds = {1}, const QByteArray &active = "WAHR",
                  const QByteArray &end = "\r\n")
{
    // Four fields, then 33 rune flags, then 17 kind flags make 54. Rune n is field 4 + n and kind
    // k is field 37 + k, so rune 2 is field 6 and kind 17 is field 54.
    QByteArray r = number + ';' + name + ';' + recipe + ';' + active;
    for (int n = 1; n <= 33; ++n)
        r += runes.contains(n) ? ";WAHR" : ";FALSCH";
    // An unticked kind is left empty while an unticked rune says FALSCH, so both ways of writing a
    // false flag pass through the parser.
    for (int k = 1; k <= 17; ++k)
        r += kinds.contains(k) ? ";WAHR" : ";";
    // The end is a parameter so that tests can give a record a lone line feed or an odd byte after
    // the carriage return.
    return r + end;
}

// The same record with the ladder columns appended: fields 55 to 58.
QByteArray withLadder(const QByteArray &r, const QByteArray &columns)
{
    // Cuts off two bytes, so the record must end with CR LF. The semicolons inside the new text
    // decide how many fields are added: "3;14" makes 56 and "3;14;;" makes 58.
    return r.chopped(2) + ';' + columns + "\r\n";
}

// The intact start that many fault cases build on: when record 3 is broken, these two must be
// kept.
QByteArray twoRecords()
{
    return record("1", "First") + record("2", "Second");
}

} // namespace

// Goes from the parser to the table it fills, the search and at last the supplied files. Slots
// ending in _data give the rows for the slot of the same name.
class TestRunewordTable : public QObject {
    Q_OBJECT
private slots:
    // Keeps the user's own folders out of the run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void fixtures();
    void flagTexts_data();
    void flagTexts();
    void fieldRules();
    void numberField_data();
    void numberField();
    void ladderColumns_data();
    void ladderColumns();
    void faults_data();
    void faults();
    void moreRecordsThanTheTableHolds();
    void loaderFuzzSeedsReachTheLimit_data();
    void loaderFuzzSeedsReachTheLimit();
    void windows1252AndUtf8();

    void tableKeepsBytesAndMasks();

    void matching_data();
    void matching();
    void resultText();
    void textForTheBox();
    void longLinesAreBrokenForTheBox();

    void suppliedTable();
    void suppliedLadderColumnsAreTheGameTable();
    void suppliedAnswers_data();
    void suppliedAnswers();
    void runicItemsDocumentMatchesTheTable();
};

void TestRunewordTable::fixtures()
{
    TableLoad one = runewords::readRunewordTable(fixture("one_record.csv"));
    QVERIFY(one.complete());
    QCOMPARE(one.records.size(), size_t(1));
    QCOMPARE(one.records[0].Name, QStringLiteral("Stealth"));
    QCOMPARE(one.records[0].RecipeText, QStringLiteral("Tal + Eth\r\n2 Sockets"));
    QVERIFY(one.records[0].Active);
    // The flags are indexed by rune number, so Eth is 5 and Tal is 7. The count on the next line
    // shows that no other flag is set.
    QVERIFY(one.records[0].Runes[5] && one.records[0].Runes[7]);
    QCOMPARE(std::count(one.records[0].Runes.begin(), one.records[0].Runes.end(), true), 2);
    QVERIFY(one.records[0].Kinds[1]);
    QCOMPARE(std::count(one.records[0].Kinds.begin(), one.records[0].Kinds.end(), true), 1);

    TableLoad three = runewords::readRunewordTable(fixture("three_records.csv"));
    QVERIFY(three.complete());
    QCOMPARE(three.records.size(), size_t(3));
    QCOMPARE(three.records[0].Name, QStringLiteral("Stealth"));
    QCOMPARE(three.records[1].Name, QStringLiteral("Steel"));
    QCOMPARE(three.records[2].Name, QStringLiteral("Old Word"));
    // Numbers repeated and out of order change nothing.
    QCOMPARE(three.records[0].Number, qint16(7));
    // Number is signed, and a negative value is kept as it stands.
    QCOMPARE(three.records[1].Number, qint16(-3));
    QCOMPARE(three.records[2].Number, qint16(7));
    QVERIFY(three.records[1].Active);
    QVERIFY(!three.records[2].Active);
    QVERIFY(three.records[1].Kinds[3] && three.records[1].Kinds[4] && three.records[1].Kinds[7]);

    // A line break inside a name does not end the record: the parser counts fields, not lines.
    TableLoad multi = runewords::readRunewordTable(fixture("multiline_name.csv"));
    QVERIFY(multi.complete());
    QCOMPARE(multi.records.size(), size_t(1));
    QCOMPARE(multi.records[0].Name, QStringLiteral("Breath of\r\nthe Dying"));
    QCOMPARE(multi.records[0].RecipeText, QStringLiteral("Vex + Hel + El + Eld + Zod + Eth\r\n6 Sockets"));
}

void TestRunewordTable::flagTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");
    TableLoad t = runewords::readRunewordTable(fixture("flag_cases.csv"));
    QVERIFY(t.complete());
    // The rows come from the fixture itself, so a fixture that lost records would test less
    // without failing. The fixed count prevents that.
    QCOMPARE(t.records.size(), size_t(11));
    for (const RunewordRecord &r : t.records)
        QTest::newRow(qPrintable(r.Name)) << r.Name << r.Active;
}

// The fixture names each flag text and says what it must read as.
void TestRunewordTable::flagTexts()
{
    QFETCH(QString, name);
    QFETCH(bool, expected);
    TableLoad t = runewords::readRunewordTable(fixture("flag_cases.csv"));
    // Finds the record by its name, so each name in the fixture has to be used once.
    const auto it = std::find_if(t.records.begin(), t.records.end(), [&](const RunewordRecord &r) { return r.Name == name; });
    QVERIFY(it != t.records.end());
    // The recipe text of a fixture record holds the expected answer, so the fixture states its own
    // truth.
    QCOMPARE(it->Active, it->RecipeText == QLatin1String("expects true"));
    QCOMPARE(it->Active, expected);
    // Takes the flag text out of the name by dropping five characters in front and one at the end:
    // a name of 10 characters leaves the 4 from position 5 to 8.
    const QString text = name.mid(5, name.size() - 6);
    // There is one form for raw bytes and one for decoded text, and the two must agree.
    QCOMPARE(runewords::IsTrueText(QByteArrayView(text.toLatin1())), it->RecipeText == QLatin1String("expects true"));
    QCOMPARE(runewords::IsTrueText(text), it->RecipeText == QLatin1String("expects true"));
}

void TestRunewordTable::fieldRules()
{
    // The byte after the last field's carriage return is skipped without being looked at,
    // whatever it is. (A semicolon in the last field means a 55th field: see faults().)
    QByteArray bytes = record("1", "A", "x", {1}, {1, 17}, "WAHR", "\rX") + record("2", "B");
    TableLoad t = runewords::parseRunewordTable(bytes, QStringLiteral("t.csv"));
    QVERIFY2(t.complete(), qPrintable(t.message()));
    QCOMPARE(t.records.size(), size_t(2));
    // Field 54 ends at the carriage return, so the X behind it neither spoils the flag nor turns
    // up in the number of the next record.
    QVERIFY(t.records[0].Kinds[17]);
    QCOMPARE(t.records[1].Name, QStringLiteral("B"));

    // Line breaks in the middle fields are kept.
    t = runewords::parseRunewordTable(record("1", "A\r\nB", "line 1\r\nline 2\nline 3"), QStringLiteral("t.csv"));
    QVERIFY(t.complete());
    QCOMPARE(t.records[0].Name, QStringLiteral("A\r\nB"));
    // A line feed alone is kept in the recipe text, though it is refused at the end of a record.
    QCOMPARE(t.records[0].RecipeText, QStringLiteral("line 1\r\nline 2\nline 3"));

    // A record that needs no rune stays in the table.
    t = runewords::parseRunewordTable(record("1", "None", "x", {}, {}), QStringLiteral("t.csv"));
    // No kind is set here either: the parser does not judge whether a record could ever be found.
    QCOMPARE(t.records.size(), size_t(1));

    // A record whose last field ends the file at its carriage return, with no line feed.
    QByteArray noLf = record("1", "A");
    // Leaves the carriage return as the last byte. That is enough to close the record; without it
    // the last field counts as cut short, as faults() checks.
    noLf.chop(1);
    t = runewords::parseRunewordTable(noLf, QStringLiteral("t.csv"));
    QVERIFY(t.complete());
    QCOMPARE(t.records.size(), size_t(1));
}

void TestRunewordTable::numberField_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("number");
    QTest::newRow("plain") << QByteArray("42") << 42;
    QTest::newRow("negative") << QByteArray("-17") << -17;
    QTest::newRow("lowest") << QByteArray("-32768") << -32768;
    QTest::newRow("highest") << QByteArray("32767") << 32767;
    // Out of range gives 0, neither the nearest limit nor a wrapped value; wrapped to 16 bits this
    // would be -32768.
    QTest::newRow("one too high") << QByteArray("32768") << 0;
    QTest::newRow("one too low") << QByteArray("-32769") << 0;
    QTest::newRow("far out of range") << QByteArray("99999999999999999999") << 0;
    QTest::newRow("not a number") << QByteArray("abc") << 0;
    // The whole field has to be a number; leading digits are not taken on their own.
    QTest::newRow("digits then letters") << QByteArray("12a") << 0;
    QTest::newRow("fraction") << QByteArray("1.5") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("blanks around") << QByteArray(" 12 ") << 12;
}

// A Number that is not a whole number in range keeps its record with number 0, silently.
void TestRunewordTable::numberField()
{
    QFETCH(QByteArray, field);
    QFETCH(int, number);
    // The second record shows that reading goes on after a bad number.
    TableLoad t = runewords::parseRunewordTable(record(field, "A") + record("5", "B"), QStringLiteral("t.csv"));
    QVERIFY(t.complete());
    QCOMPARE(t.records.size(), size_t(2));
    QCOMPARE(int(t.records[0].Number), number);
    QCOMPARE(t.records[0].Name, QStringLiteral("A"));
}

void TestRunewordTable::ladderColumns_data()
{
    QTest::addColumn<QByteArray>("fields"); // 55 to 58; null: a record of 54 fields
    QTest::addColumn<runewords::LadderColumns>("columns");

    // Sets present, so ladder(0, 0) is a record with empty ladder fields and differs from the
    // default columns.
    const auto ladder = [](int first, int last, bool notOn = false, bool notOff = false) {
        return runewords::LadderColumns{true, first, last, notOn, notOff};
    };
    const runewords::LadderColumns asWritten;
    QTest::newRow("54 fields: as written") << QByteArray() << asWritten;
    QTest::newRow("no rule") << QByteArray(";;FALSCH;FALSCH") << ladder(0, 0);
    // Three semicolons are four empty fields. The columns count as present although they say
    // nothing.
    QTest::newRow("empty flags") << QByteArray(";;;") << ladder(0, 0);
    QTest::newRow("seasons 1-2") << QByteArray("1;2;FALSCH;FALSCH") << ladder(1, 2);
    QTest::newRow("Mosaic") << QByteArray("3;12;WAHR;FALSCH") << ladder(3, 12, true);
    QTest::newRow("not off ladder, any case") << QByteArray(";;falsch;wahr") << ladder(0, 0, false, true);
    // A first season without a last one is a range with no end and is accepted; the other way
    // round is refused further down.
    QTest::newRow("no end") << QByteArray("3;;;") << ladder(3, 0);
    QTest::newRow("one season") << QByteArray("5;5;;") << ladder(5, 5);
    QTest::newRow("blanks around") << QByteArray(" 3 ; 14 ;;") << ladder(3, 14);
    QTest::newRow("the highest season") << QByteArray("255;255;;") << ladder(255, 255);
    // Seasons that make no sense leave the record as written, silently, as a bad Number does.
    QTest::newRow("season 0") << QByteArray("0;2;;") << asWritten;
    // One past 255. The bad last season discards the good first one too, so no half range is left.
    QTest::newRow("past the highest") << QByteArray("1;256;;") << asWritten;
    QTest::newRow("not a number") << QByteArray("S3;14;;") << asWritten;
    QTest::newRow("negative") << QByteArray("-1;;;") << asWritten;
    QTest::newRow("last before first") << QByteArray("14;3;;") << asWritten;
    QTest::newRow("last without first") << QByteArray(";14;;") << asWritten;
}

// A record may carry the game's ladder columns; the item-kind flag of field 54 stays its own.
void TestRunewordTable::ladderColumns()
{
    QFETCH(QByteArray, fields);
    QFETCH(runewords::LadderColumns, columns);
    // Kind 17 sits in field 54. With ladder fields behind it that flag ends at a semicolon instead
    // of a carriage return.
    const QByteArray first = record("1", "A", "x", {1}, {1, 17});
    // The test is for null, not for empty: a null array stands for a record that has no ladder
    // fields at all.
    const QByteArray bytes = (fields.isNull() ? first : withLadder(first, fields)) + record("2", "B");
    const TableLoad t = runewords::parseRunewordTable(bytes, QStringLiteral("t.csv"));
    QVERIFY2(t.complete(), qPrintable(t.message()));
    QCOMPARE(t.records.count(), 2);
    QCOMPARE(t.records.ladder(0), columns);
    QCOMPARE(t.records.record(0).Ladder, columns);
    QVERIFY(t.records.madeIn(0, 17));
    // Records of 58 and 54 fields may stand in one file, and the columns of the first do not leak
    // into the second.
    QCOMPARE(t.records.ladder(1), runewords::LadderColumns{});
    // An open range counts by its first season: "3;;;" gives 3. A record read as written gives 0.
    QCOMPARE(t.records.lastNamedSeason(), std::max(columns.firstSeason, columns.lastSeason));
    // A table made in memory keeps them.
    QCOMPARE(runewords::RunewordTable::fromRecords({t.records[0]}).ladder(0), columns);
}

void TestRunewordTable::faults_data()
{
    QTest::addColumn<QString>("setup"); // "bytes", "missing", "folder", "unreadable", "fifo", "oversized"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TableLoad::Outcome>("outcome");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QStringList>("says"); // parts of the message, besides the file name

    using O = TableLoad::Outcome;
    const QByteArray two = twoRecords();
    // Works on a copy, since the intact records are used again by later rows.
    QByteArray lfOnly = two;
    lfOnly.replace("\r\n", "\n");
    // The name reaches record() as plain "B", because a byte array made from a C string ends at
    // the first NUL. The replace below puts the NUL in with an explicit length of 2. No other
    // field holds a B, so just record 2 is changed.
    QByteArray nul = record("1", "A") + record("2", "B\0C") + record("3", "D");
    nul.replace("B", QByteArray("B\0", 2));

    QTest::newRow("missing file") << "missing" << QByteArray() << O::Failed << 0
                                  << QStringList{"does not exist", "No runewords were loaded."};
    QTest::newRow("a folder in its place") << "folder" << QByteArray() << O::Failed << 0 << QStringList{"folder"};
    QTest::newRow("unreadable") << "unreadable" << two << O::Failed << 0 << QStringList{"cannot be read"};
    QTest::newRow("not an ordinary file") << "fifo" << QByteArray() << O::Failed << 0
                                          << QStringList{"not an ordinary file"};
    // The limit is checked on the size, before any parsing, so the whole file is refused instead
    // of a part being kept.
    QTest::newRow("larger than any table") << "oversized" << QByteArray() << O::Failed << 0
                                           << QStringList{"far larger than any runeword table", "(at most 64 MB)",
                                                          "No runewords were loaded."};
    // Nothing to read is a failure, not a complete table of no records; a file of blank lines is
    // treated alike.
    QTest::newRow("empty file") << "bytes" << QByteArray() << O::Failed << 0 << QStringList{"is empty"};
    QTest::newRow("only blank lines") << "bytes" << QByteArray("\r\n \r\n\t\n") << O::Failed << 0
                                      << QStringList{"is empty"};
    QTest::newRow("complete") << "bytes" << two << O::Complete << 2 << QStringList{};
    // Blank lines after the last record are not taken for a record cut short.
    QTest::newRow("trailing blank lines") << "bytes" << two + "\r\n\r\n  \r\n" << O::Complete << 2 << QStringList{};
    QTest::newRow("cut short in a field") << "bytes" << two + "3;Third;recipe te" << O::Partial << 2
                                          << QStringList{"record 3", "field 3 of 54", "RecipeText",
                                                         "The 2 records before it were loaded."};
    // 30 bytes of this record are "3;Third;text;WAHR;FALSCH;FALSC". The cut falls in field 6, the
    // flag of rune 2, and the message names that rune.
    QTest::newRow("cut short in a rune flag") << "bytes" << two + record("3", "Third").left(30) << O::Partial << 2
                                              << QStringList{"record 3", "field 6 of 54", "Eld rune"};
    // All 54 fields are there, but without a carriage return the last one cannot be told from a
    // field cut short.
    QByteArray noCr = record("3", "Third");
    noCr.chop(2);
    QTest::newRow("last field without its carriage return") << "bytes" << two + noCr << O::Partial << 2
                                                            << QStringList{"record 3", "carriage return"};
    // Partial with nothing kept differs from Failed: the file was read and a record had begun.
    QTest::newRow("first record cut short") << "bytes" << QByteArray("1;A;") << O::Partial << 0
                                            << QStringList{"record 1", "No runewords were loaded."};
    QTest::newRow("line feeds only") << "bytes" << lfOnly << O::Partial << 0
                                     << QStringList{"record 1", "must end with CR LF", "line feed alone"};
    QTest::newRow("last record with a line feed only")
        << "bytes" << two + record("3", "Third", "x", {}, {1}, "WAHR", "\n") << O::Partial << 2
        << QStringList{"record 3", "CR LF"};
    QTest::newRow("trailing garbage") << "bytes" << two + "garbage" << O::Partial << 2
                                      << QStringList{"record 3", "cut short"};
    QTest::newRow("NUL bytes") << "bytes" << nul << O::Partial << 1 << QStringList{"NUL", "record 2"};
    // The literal is split because the digit 1 would otherwise be drawn into the escape \xFE. The
    // length is given because of the NUL bytes.
    QTest::newRow("UTF-16") << "bytes" << QByteArray("\xFF\xFE" "1\0;\0", 6) << O::Partial << 0
                            << QStringList{"NUL", "record 1", "UTF-16"};

    // Fields too many or too few: a flag can hold neither a semicolon nor a line break, so the
    // record is broken where its fields stop lining up, and the records before it are kept.
    const auto withFields = [](const QByteArray &r, int fields) {
        // Takes off the CR LF, changes the number of fields and puts it back. Going below 54 drops
        // just the last field, whatever number is asked for, so 53 is the one smaller count it can
        // make.
        QByteArray body = r.chopped(2);
        if (fields > 54)
            body += QByteArray(";FALSCH").repeated(fields - 54);
        else
            body.truncate(body.lastIndexOf(';'));
        return body + "\r\n";
    };
    // Holds 49 records, so that the broken one added after them is record 50.
    QByteArray fifty;
    for (int i = 1; i <= 49; ++i)
        fifty += record(QByteArray::number(i), "R" + QByteArray::number(i));
    // Both records are 55 fields long. A steady wrong length is not accepted as another format:
    // reading stops at record 1.
    QTest::newRow("55 fields") << "bytes" << withFields(record("1", "A"), 55) + withFields(record("2", "B"), 55)
                               << O::Partial << 0
                               << QStringList{"record 1 has more than 54 fields", "No runewords were loaded."};
    // A record has either 54 fields or 58. With 56 it is too long for the one and too short for
    // the other, and the message says both.
    QTest::newRow("56 fields") << "bytes" << record("1", "A") + withLadder(record("2", "B"), "3;14")
                               << O::Partial << 1
                               << QStringList{"record 2 has more than 54 fields", "fewer than the 58",
                                              "The one record before it was loaded."};
    QTest::newRow("57 fields") << "bytes" << withLadder(record("1", "A"), "3;14;WAHR") << O::Partial << 0
                               << QStringList{"record 1 has more than 54 fields", "fewer than the 58"};
    // The first record has four ladder fields and is whole; the second has one semicolon more and
    // so a 59th field.
    QTest::newRow("59 fields") << "bytes" << withLadder(record("1", "A"), "3;14;;") + withLadder(record("2", "B"), "3;14;;;")
                               << O::Partial << 1
                               << QStringList{"record 2 has more than 58 fields", "NotOffLadder"};
    // The carriage return turns up in field 53, where a flag should be followed by a semicolon.
    QTest::newRow("53 fields") << "bytes" << withFields(record("1", "A"), 53) + withFields(record("2", "B"), 53)
                               << O::Partial << 0
                               << QStringList{"record 1 has fewer than 54 fields", "field 53",
                                              "No runewords were loaded."};
    QTest::newRow("one record of 53 fields") << "bytes" << withFields(record("1", "A"), 53) << O::Partial << 0
                                             << QStringList{"record 1 has fewer than 54 fields"};
    // The intact record 51 is not loaded: reading does not pick up again after a fault.
    QTest::newRow("record 50 of 55 fields") << "bytes" << fifty + withFields(record("50", "L"), 55) + record("51", "M")
                                            << O::Partial << 49
                                            << QStringList{"record 50 has more than 54 fields",
                                                           "The 49 records before it were loaded."};
    QTest::newRow("record 50 of 53 fields") << "bytes" << fifty + withFields(record("50", "L"), 53) + record("51", "M")
                                            << O::Partial << 49
                                            << QStringList{"record 50 has fewer than 54 fields",
                                                           "The 49 records before it were loaded."};
    // The name and recipe fields may hold line breaks, so a line end alone shows nothing. It is
    // the break inside a flag that gives the short record away.
    QTest::newRow("a record of 20 fields") << "bytes" << record("1", "A") + "2;B;x;WAHR;;;;;;;;;;;;;;;;\r\n"
                                                                + record("3", "C")
                                           << O::Partial << 1
                                           << QStringList{"record 2 has fewer than 54 fields",
                                                          "The one record before it was loaded."};
    // The intact record after it does not help: one record is kept, the one before the fault.
    QTest::newRow("one record ends with a line feed alone")
        << "bytes" << record("1", "A") + record("2", "B", "x", {}, {1}, "WAHR", "\n") + record("3", "C") << O::Partial
        << 1 << QStringList{"record 2 ends with a line feed alone", "CR LF"};
}

void TestRunewordTable::faults()
{
    QFETCH(QString, setup);
    QFETCH(QByteArray, bytes);
    QFETCH(TableLoad::Outcome, outcome);
    QFETCH(int, kept);
    QFETCH(QStringList, says);

    // A fresh folder for each row, so no row finds the file, folder or pipe of another.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Runewords.csv"));
    if (setup == QLatin1String("bytes") || setup == QLatin1String("unreadable"))
        QVERIFY(write(path, bytes));
    if (setup == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Runewords.csv")));
    if (setup == QLatin1String("oversized")) {
        // A file with a hole: its size is past the limit without its bytes taking any room.
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        // One byte past the limit, the smallest size that must be refused.
        QVERIFY(big.resize(runewords::kMaxFileBytes + 1));
    }
    if (setup == QLatin1String("fifo")) {
#ifdef Q_OS_WIN
        QSKIP("named pipes are not files in a folder on Windows");
#else
        QVERIFY(makeNamedPipe(path));
#endif
    }
#ifdef Q_OS_WIN
    // Windows takes no right to read away through QFile's permissions; a file another program
    // holds open without sharing it cannot be read either.
    HANDLE holder = INVALID_HANDLE_VALUE;
    // Closes the handle on every way out, also after a failed check; while it is open the
    // temporary folder could not be removed.
    const auto release = qScopeGuard([&holder] {
        if (holder != INVALID_HANDLE_VALUE)
            CloseHandle(holder);
    });
    if (setup == QLatin1String("unreadable")) {
        // A share mode of 0 keeps others from opening the file while the handle lives. The
        // converted path is a temporary that lasts until the call returns, so its buffer may be
        // passed straight in.
        holder = CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()), GENERIC_READ,
                             0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(holder != INVALID_HANDLE_VALUE);
    }
#else
    if (setup == QLatin1String("unreadable")) {
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        // A user with full rights can read the file whatever its permissions say, and then the
        // fault cannot be produced.
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("the file stays readable to this user (the tests run with full rights)");
    }
#endif

    // The real reader is called here instead of the parser, because half of the setups concern the
    // file and not its bytes.
    const TableLoad t = runewords::readRunewordTable(path);
    QCOMPARE(t.outcome, outcome);
    QCOMPARE(int(t.records.size()), kept);
    const QString message = t.message();
    // A complete load has no message. Any other outcome must name the file, with the platform's
    // own separators, and say each of the listed parts.
    if (outcome == TableLoad::Outcome::Complete) {
        QVERIFY(message.isEmpty());
    } else {
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
        for (const QString &part : says)
            QVERIFY2(message.contains(part), qPrintable(message));
    }
    // Reading never creates the file.
    if (setup == QLatin1String("missing"))
        QVERIFY(!QFile::exists(path));
}

void TestRunewordTable::moreRecordsThanTheTableHolds()
{
    QByteArray bytes;
    const QByteArray one = record("1", "R");
    // Reserves room for the two extra records as well, so the large array need not be moved while
    // it grows.
    bytes.reserve(one.size() * (runewords::kMaxRecords + 2));
    for (int i = 0; i < runewords::kMaxRecords; ++i)
        bytes += one;
    // A table filled exactly to the limit is complete; the limit itself is not a fault.
    TableLoad exact = runewords::parseRunewordTable(bytes, QStringLiteral("big.csv"));
    QVERIFY(exact.complete());
    QCOMPARE(int(exact.records.size()), runewords::kMaxRecords);

    bytes += record("2", "One too many") + record("3", "And another");
    // Two records too many are given, but the message names the first refused one: 32,766 fit, so
    // it is record 32,767.
    TableLoad over = runewords::parseRunewordTable(bytes, QStringLiteral("big.csv"));
    QCOMPARE(over.outcome, TableLoad::Outcome::Partial);
    QCOMPARE(int(over.records.size()), runewords::kMaxRecords);
    const QString message = over.message();
    QVERIFY2(message.contains(QLatin1String("\"big.csv\"")), qPrintable(message));
    QVERIFY2(message.contains(QLatin1String("more than 32,766 records")), qPrintable(message));
    QVERIFY2(message.contains(QLatin1String("record 32,767")), qPrintable(message));
    QVERIFY2(message.contains(QLatin1String("The 32,766 records before it were loaded.")), qPrintable(message));
}

void TestRunewordTable::loaderFuzzSeedsReachTheLimit_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<TableLoad::Outcome>("outcome");
    QTest::addColumn<int>("records");
    // The expected count is the limit itself: what lies past it is dropped, and what came before
    // is kept.
    QTest::newRow("past the limit") << "thousands_past_the_limit.bin" << TableLoad::Outcome::Partial << runewords::kMaxRecords;
    QTest::newRow("under the limit") << "thousands_under_the_limit.bin" << TableLoad::Outcome::Complete << 32512;
}

// The loader's fuzz seeds of thousands of records, as the fuzz target expands them, are
// tables at the record limit: the fuzzer starts there instead of growing its inputs towards it.
void TestRunewordTable::loaderFuzzSeedsReachTheLimit()
{
    QFETCH(QString, seed);
    QFETCH(TableLoad::Outcome, outcome);
    QFETCH(int, records);
    QFile file(QStringLiteral(TAMBERLOW_SOURCE_DIR "/fuzz/corpus/fuzz_runeword_loader/") + seed);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xFE\xED"));
    // The expansion takes unsigned bytes and a size_t, as a fuzz target receives them, hence the
    // casts.
    const QByteArray table = fuzztable::fileBytes(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    const TableLoad load = runewords::parseRunewordTable(table, QStringLiteral("Runewords.csv"));
    QCOMPARE(load.outcome, outcome);
    QCOMPARE(int(load.records.size()), records);
    // Many records of every kind in the seed itself, not one repeated.
    QSet<QByteArray> distinct;
    // Looks at 4096 records at most, which is enough for the check and keeps the set small. Name
    // and recipe text together make the key.
    for (int i = 0; i < 4096 && i < load.records.count(); ++i)
        distinct.insert(load.records.nameBytes(i).toByteArray() + ';' + load.records.recipeTextBytes(i).toByteArray());
    QVERIFY2(distinct.size() > 100, qPrintable(QString::number(distinct.size())));
}

void TestRunewordTable::windows1252AndUtf8()
{
    // 0x80 is the euro sign and 0x92 a right single quote in Windows-1252; 0xE9 is e acute.
    TableLoad ansi = runewords::parseRunewordTable(record("1", "Ancient\x92s \x80 \xE9"), QStringLiteral("t.csv"));
    QVERIFY(ansi.complete());
    // Three bytes above 0x7F become three characters. Read as UTF-8 they would be invalid.
    QCOMPARE(ansi.records[0].Name, QString::fromUtf8("Ancient\u2019s \u20AC \u00E9"));

    // With a UTF-8 byte-order mark the text is UTF-8, and the mark is not part of the Number.
    TableLoad utf8 = runewords::parseRunewordTable("\xEF\xBB\xBF" + record("12", "Ancient\xE2\x80\x99s \xC3\xA9"),
                                                   QStringLiteral("t.csv"));
    QVERIFY(utf8.complete());
    // A mark left in the field would make it no number, and the record would get 0 instead of 12.
    QCOMPARE(utf8.records[0].Number, qint16(12));
    QCOMPARE(utf8.records[0].Name, QString::fromUtf8("Ancient\u2019s \u00E9"));
}

// The table keeps the texts' bytes as the file holds them and decodes on demand; the flags are
// masks with bit n for rune n and bit k for item kind k.
void TestRunewordTable::tableKeepsBytesAndMasks()
{
    // The runes are given out of order and the flag is in small letters; neither may change what
    // is stored.
    const QByteArray bytes = record("7", "Ancient\x92s", "Ral + Ort\r\nTal", {8, 9, 7}, {9, 17}, "wahr")
                             + record("8", "Plain", "", {33}, {1}, "FALSCH");
    const TableLoad t = runewords::parseRunewordTable(bytes, QStringLiteral("t.csv"));
    QVERIFY(t.complete());
    const runewords::RunewordTable &table = t.records;
    QCOMPARE(table.count(), 2);
    // The count is held apart from the records, which matters once they are moved away, as the end
    // of this test shows.
    QCOMPARE(t.kept, 2);
    QCOMPARE(table.encoding(), runewords::TextEncoding::Ansi);
    // The raw bytes still hold 0x92. The next line asks for the decoded text, where it has become
    // the right single quote.
    QCOMPARE(table.nameBytes(0), QByteArrayView("Ancient\x92s"));
    QCOMPARE(table.name(0), QString::fromUtf8("Ancient\u2019s"));
    QCOMPARE(table.recipeTextBytes(0), QByteArrayView("Ral + Ort\r\nTal"));
    QCOMPARE(table.recipeText(0), QStringLiteral("Ral + Ort\r\nTal"));
    QCOMPARE(table.recipeText(1), QString());
    QCOMPARE(table.number(0), qint16(7));
    QVERIFY(table.active(0));
    QVERIFY(!table.active(1));
    // Bits 7, 8 and 9: 128 + 256 + 512 = 896. Bit 0 stays clear because runes are counted from 1.
    QCOMPARE(table.runeMask(0), (quint64(1) << 7) | (quint64(1) << 8) | (quint64(1) << 9));
    QCOMPARE(table.kindMask(0), (quint32(1) << 9) | (quint32(1) << 17));
    // Rune 33 is the reason for 64 bits: a shift by 33 does not fit a 32-bit mask, while the 17
    // kinds do.
    QCOMPARE(table.runeMask(1), quint64(1) << 33);
    QVERIFY(table.needsRune(1, 33) && !table.needsRune(1, 32));
    QVERIFY(table.madeIn(0, 17) && !table.madeIn(0, 1));

    // The decoded record and the vector-like view say the same.
    const RunewordRecord r = table.record(0);
    // record() gives the decoded form with one bool per flag. Its masks are compared with the
    // stored ones, so the two forms cannot drift apart.
    QCOMPARE(r.Name, table.name(0));
    QCOMPARE(r.runeMask(), table.runeMask(0));
    QCOMPARE(r.kindMask(), table.kindMask(0));
    QCOMPARE(table[1].Name, QStringLiteral("Plain"));
    QCOMPARE(std::count(table[0].Runes.begin(), table[0].Runes.end(), true), 3);

    // Only the names and texts stay: the flags and separators are not kept.
    QVERIFY2(table.bytesHeld() < bytes.size(), qPrintable(QString::number(table.bytesHeld())));

    // A table made in memory reads back the same.
    const runewords::RunewordTable copy = runewords::RunewordTable::fromRecords({table[0], table[1]});
    // The decoded texts are taken in again here, so names and recipes must survive the way out and
    // back.
    QCOMPARE(copy.count(), 2);
    QCOMPARE(copy.name(0), table.name(0));
    QCOMPARE(copy.recipeText(0), table.recipeText(0));
    QCOMPARE(copy.runeMask(0), table.runeMask(0));
    QCOMPARE(copy.kindMask(1), table.kindMask(1));
    QCOMPARE(copy.active(1), false);

    // A table cut short keeps its count in `kept` after the records have moved on.
    TableLoad cut = runewords::parseRunewordTable(bytes + "9;Cut", QStringLiteral("t.csv"));
    // Moves the records out before the message is asked for. The message must still say 2, so it
    // cannot count the records left behind.
    const runewords::RunewordTable moved = std::move(cut.records);
    QCOMPARE(moved.count(), 2);
    QVERIFY2(cut.message().endsWith(QLatin1String("The 2 records before it were loaded.")), qPrintable(cut.message()));
}

void TestRunewordTable::matching_data()
{
    // A record matches when all the runes it needs are ticked, at least one of its kinds is
    // ticked, and it is active if the filter asks for that. Each row turns on one of these
    // conditions.
    QTest::addColumn<QList<int>>("needs");      // rune numbers of the record
    QTest::addColumn<QList<int>>("madeIn");     // item kinds of the record
    QTest::addColumn<bool>("active");
    QTest::addColumn<QList<int>>("ticked");     // ticked rune numbers
    QTest::addColumn<QList<int>>("kinds");      // ticked item kinds
    QTest::addColumn<bool>("activeOnly");
    QTest::addColumn<bool>("match");

    // Ticking no kind finds nothing: it does not mean any kind.
    QTest::newRow("runes ticked, no kind ticked") << QList<int>{7, 5} << QList<int>{1} << true << QList<int>{5, 7}
                                                   << QList<int>{} << false << false;
    QTest::newRow("runes and kind ticked") << QList<int>{7, 5} << QList<int>{1} << true << QList<int>{5, 7}
                                           << QList<int>{1} << false << true;
    QTest::newRow("one needed rune missing") << QList<int>{7, 5} << QList<int>{1} << true << QList<int>{7}
                                             << QList<int>{1} << false << false;
    // The needed runes must be a part of the ticked ones, not equal to them: 5 and 7 lie within 1,
    // 5, 7 and 33.
    QTest::newRow("extra runes ticked do not matter") << QList<int>{7, 5} << QList<int>{1} << true
                                                      << QList<int>{1, 5, 7, 33} << QList<int>{1} << false << true;
    // An empty need is met by any selection, so the kind alone decides.
    QTest::newRow("needs no rune, nothing ticked") << QList<int>{} << QList<int>{3} << true << QList<int>{}
                                                   << QList<int>{3} << false << true;
    QTest::newRow("kinds meet in one of several") << QList<int>{1} << QList<int>{3, 7} << true << QList<int>{1}
                                                  << QList<int>{7, 8} << false << true;
    QTest::newRow("kinds do not meet") << QList<int>{1} << QList<int>{3, 7} << true << QList<int>{1}
                                       << QList<int>{8, 9} << false << false;
    QTest::newRow("inactive, filter off") << QList<int>{1} << QList<int>{1} << false << QList<int>{1}
                                          << QList<int>{1} << false << true;
    QTest::newRow("inactive, filter on") << QList<int>{1} << QList<int>{1} << false << QList<int>{1}
                                         << QList<int>{1} << true << false;
    QTest::newRow("active, filter on") << QList<int>{1} << QList<int>{1} << true << QList<int>{1} << QList<int>{1}
                                       << true << true;
    // With no kind set there is nothing for the ticked kinds to meet, so such a record cannot be
    // found.
    QTest::newRow("made in no kind at all") << QList<int>{} << QList<int>{} << true << QList<int>{}
                                            << QList<int>{1, 2, 3} << false << false;
}

void TestRunewordTable::matching()
{
    QFETCH(QList<int>, needs);
    QFETCH(QList<int>, madeIn);
    QFETCH(bool, active);
    QFETCH(QList<int>, ticked);
    QFETCH(QList<int>, kinds);
    QFETCH(bool, activeOnly);
    QFETCH(bool, match);

    // A new record starts with its flags clear, so the loops below set just what the row names.
    // The numbers are the indexes, with no shift by one.
    RunewordRecord r;
    r.Active = active;
    for (int n : needs)
        r.Runes[n] = true;
    for (int k : madeIn)
        r.Kinds[k] = true;
    runewords::Selection s;
    for (int n : ticked)
        s.runes[n] = true;
    for (int k : kinds)
        s.kinds[k] = true;
    s.activeOnly = activeOnly;
    QCOMPARE(runewords::matches(r, s), match);
}

void TestRunewordTable::resultText()
{
    TableLoad t = runewords::readRunewordTable(fixture("three_records.csv"));
    // Ticks everything, so the filter for active words is the one thing left that can drop a
    // record.
    runewords::Selection all;
    all.runes.fill(true);
    all.kinds.fill(true);
    QCOMPARE(runewords::matchingRunewordsText(t.records, all),
             QStringLiteral("----------------\r\nStealth\r\n----------------\r\nTal + Eth\r\n"
                            "----------------\r\nSteel\r\n----------------\r\nTir + El\r\n"
                            "----------------\r\nOld Word\r\n----------------\r\nOrt + Sol\r\n"));
    // Old Word is the inactive record of the fixture, so it is the one that goes; the others keep
    // their order.
    all.activeOnly = true;
    QCOMPARE(runewords::matchingRunewordsText(t.records, all),
             QStringLiteral("----------------\r\nStealth\r\n----------------\r\nTal + Eth\r\n"
                            "----------------\r\nSteel\r\n----------------\r\nTir + El\r\n"));
    // Nothing is ticked, not even a kind. An empty table gives the same sentence, so the text is
    // never empty in either case.
    runewords::Selection none;
    QCOMPARE(runewords::matchingRunewordsText(t.records, none), QStringLiteral("No Runewords with selected Runes found"));
    QCOMPARE(runewords::matchingRunewordsText({}, all), QStringLiteral("No Runewords with selected Runes found"));
}

// For the finder's box every kind of line break is a line separator inside a paragraph, and
// paragraphs close after the last match and once they grow long; the box gives them all back as LF.
void TestRunewordTable::textForTheBox()
{
    // Parses two records, decodes them and builds a table from the result, so the line breaks also
    // pass through fromRecords().
    const auto table = runewords::RunewordTable::fromRecords(
        {runewords::parseRunewordTable(record("1", "Two\r\nlines", "a\nb\rc\r\nd") + record("2", "N", "t"),
                                       QStringLiteral("t.csv"))
             .records.decoded()});
    runewords::Selection all;
    all.runes.fill(true);
    all.kinds.fill(true);
    // The recipe mixes LF, CR and CR LF. Each gives one separator, so CR LF must not count as two.
    const QString box = runewords::matchingRunewordsText(table, all, runewords::LineBreaks::TextBox);
    const QString sep(QChar::LineSeparator);
    QCOMPARE(box, QStringLiteral("----------------") + sep + "Two" + sep + "lines" + sep + "----------------" + sep
                      + "a" + sep + "b" + sep + "c" + sep + "d" + sep + "----------------" + sep + "N" + sep
                      + "----------------" + sep + "t\n");
    // The sentence for no match has no line break, so it is the same for both kinds of text.
    QCOMPARE(runewords::matchingRunewordsText(table, runewords::Selection{}, runewords::LineBreaks::TextBox),
             runewords::kNoMatchText);

    // In pieces of any size, the same text.
    const auto supplied = runewords::readRunewordTable(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/Runewords.csv"));
    for (runewords::LineBreaks breaks : {runewords::LineBreaks::CrLf, runewords::LineBreaks::TextBox}) {
        QString joined;
        int pieces = 0;
        // The last argument asks for pieces of about 100 characters. The return value is the
        // number of matches, not of pieces.
        const int found = runewords::writeMatchingRunewords(supplied.records, all, breaks, [&](const QString &piece) {
            joined += piece;
            ++pieces;
        }, 100);
        QCOMPARE(found, 99);
        // With so small a size the writer must hand over at least one piece per match; a single
        // large piece would show that the size is ignored.
        QVERIFY2(pieces >= found, qPrintable(QString::number(pieces)));
        QCOMPARE(joined, runewords::matchingRunewordsText(supplied.records, all, breaks));
    }
    // The box's text is the CR LF text with its lines broken alike; no paragraph grows long.
    const QString crlf = runewords::matchingRunewordsText(supplied.records, all);
    QString forBox = runewords::matchingRunewordsText(supplied.records, all, runewords::LineBreaks::TextBox);
    // A paragraph may pass its limit by the line being written when the limit is reached, so the
    // bound is the limit plus one longest line.
    for (const QString &paragraph : forBox.split(QLatin1Char('\n')))
        QVERIFY(paragraph.size() <= runewords::kParagraphChars + runewords::kLongestShownLine);
    QVERIFY(forBox.count(QLatin1Char('\n')) >= 5);
    // Turns the separators into line feeds in place, so it has to come after the checks on
    // paragraphs, which tell the two apart. The CR LF text is copied first because it is constant.
    QCOMPARE(forBox.replace(QChar::LineSeparator, QLatin1Char('\n')), QString(crlf).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

// A text line too long to lay out at once is broken for the box, every character kept.
void TestRunewordTable::longLinesAreBrokenForTheBox()
{
    const qsizetype longest = runewords::kLongestShownLine;
    const QByteArray megabyte(1024 * 1024, 'x');
    // The character after the y's takes four bytes in UTF-8 and two units in UTF-16. With longest
    // - 1 units before it, a plain cut at the limit would fall between its halves, so the break
    // has to come one unit earlier.
    QByteArray withPair = QByteArray(longest - 1, 'y') + "\xF0\x9F\x98\x80" + "z"; // a pair across the break
    // The byte-order mark makes the parser read the text as UTF-8; as Windows-1252 the four bytes
    // would become separate characters and no pair would be tested. The name is too long as well,
    // so both fields are broken.
    const QByteArray table = "\xEF\xBB\xBF" + record("1", "Long", megabyte) + record("2", QByteArray(3 * longest, 'n'), "x\r\n" + withPair);
    const TableLoad t = runewords::parseRunewordTable(table, QStringLiteral("t.csv"));
    QVERIFY(t.complete());
    runewords::Selection all;
    all.runes.fill(true);
    all.kinds.fill(true);
    const QString box = runewords::matchingRunewordsText(t.records, all, runewords::LineBreaks::TextBox);
    const QString crlf = runewords::matchingRunewordsText(t.records, all);
    // A separator ends a line; a line feed ends both a line and a paragraph. The breaks themselves
    // are not counted.
    qsizetype line = 0, paragraph = 0, longestLine = 0, longestParagraph = 0;
    for (qsizetype i = 0; i < box.size(); ++i) {
        const QChar c = box[i];
        if (c == QChar::LineSeparator || c == QLatin1Char('\n')) {
            longestLine = std::max(longestLine, line);
            line = 0;
            if (c == QLatin1Char('\n')) {
                longestParagraph = std::max(longestParagraph, paragraph);
                paragraph = 0;
            }
            // A high surrogate just before a break means its other half was pushed behind it.
            // Index i - 1 exists because the text opens with dashes, not with a break.
            QVERIFY2(!box[i - 1].isHighSurrogate(), "a surrogate pair was broken");
            continue;
        }
        ++line;
        ++paragraph;
    }
    // Equal, not merely at most: the long line is filled up to the limit before it is broken, so
    // it is not cut into needlessly short parts.
    QCOMPARE(longestLine, longest);
    QVERIFY(longestParagraph <= runewords::kParagraphChars + longest);
    // Strips each kind of break from both texts. If what remains is equal, breaking the lines has
    // neither lost nor added a character.
    const auto bare = [](QString s) {
        s.remove(QChar::LineSeparator);
        s.remove(QLatin1Char('\n'));
        s.remove(QLatin1Char('\r'));
        return s;
    };
    QCOMPARE(bare(box), bare(crlf));
    // The CR LF form is not broken: the line longer than the limit stands in it whole.
    QVERIFY(crlf.contains(QString::fromUtf8(withPair)));
}

// The supplied table: every record complete, active, and its recipe text agreeing with its flags.
void TestRunewordTable::suppliedTable()
{
    QFile raw(supplied("Runewords.csv"));
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    // Takes the CR LF pairs out of a copy; a line feed still there would stand alone.
    QVERIFY(!QByteArray(bytes).replace("\r\n", "").contains('\n')); // every line feed follows a carriage return

    TableLoad t = runewords::readRunewordTable(supplied("Runewords.csv"));
    QVERIFY2(t.complete(), qPrintable(t.message()));
    QCOMPARE(t.records.size(), size_t(99));
    int ladder = 0;
    for (size_t i = 0; i < t.records.size(); ++i) {
        const RunewordRecord &r = t.records[i];
        // The numbers run from 1 without a gap, in file order, so row i holds number i + 1.
        QCOMPARE(int(r.Number), int(i) + 1);
        QVERIFY2(r.Active, qPrintable(r.Name));
        const QStringList lines = r.RecipeText.split(QStringLiteral("\r\n"));
        QVERIFY2(lines.size() > 5, qPrintable(r.Name));
        const QStringList socketed = lines[0].split(QStringLiteral(" + "));
        QSet<int> needed;
        for (const QString &name : socketed) {
            // Looks the number up by name. The range test comes first, so name() is asked for 1 to
            // 33 and no more; n ends at 34 when the name is unknown, which the next check reports.
            int n = 1;
            while (n <= 33 && runes::name(n) != name)
                ++n;
            QVERIFY2(n <= 33, qPrintable(r.Name + QLatin1String(": ") + name));
            needed.insert(n);
        }
        // Compares all 33 flags, so a flag without its rune in the text fails just as a rune
        // without its flag does.
        for (int n = 1; n <= 33; ++n)
            QCOMPARE(r.Runes[n], needed.contains(n));
        // Counts the runes as written, not the set: a word of A + A + B has two flags but needs
        // three sockets.
        QCOMPARE(lines[1], QStringLiteral("%1 Sockets").arg(socketed.size()));
        QVERIFY2(lines[3].startsWith(QLatin1String("Required Level: ")), qPrintable(r.Name));
        QVERIFY2(lines[4].startsWith(QLatin1String("Patch ")), qPrintable(r.Name));
        ladder += lines[4].contains(QLatin1String("Ladder only")) ? 1 : 0;
        // A record with no kind could not be found by any selection.
        QVERIFY(std::count(r.Kinds.begin(), r.Kinds.end(), true) > 0);
    }
    // 23 of patch 1.10, 7 of 2.4 and the 9 recipes of 2.6.
    QCOMPARE(ladder, 39);

    // In name order, the words of the latest patch among the others; the numbers follow.
    for (size_t i = 1; i < t.records.size(); ++i)
        QVERIFY2(t.records[i - 1].Name.compare(t.records[i].Name, Qt::CaseInsensitive) <= 0,
                 qPrintable(t.records[i].Name));
    QStringList first;
    for (size_t i = 0; i < 5; ++i)
        first << t.records[i].Name;
    // The first five names and the last one fix both ends of the table, so a word added or lost
    // there shows at once.
    QCOMPARE(first, (QStringList{"Ancient's Pledge", "Authority", "Beast", "Black", "Bone"}));
    QCOMPARE(t.records.back().Name, QStringLiteral("Zephyr"));
}

// Each record of the supplied table carries the ladder columns of its row in the game's table
// of patch 3.3 (a copy in the test data), read here the plain way.
void TestRunewordTable::suppliedLadderColumnsAreTheGameTable()
{
    // Text mode turns CR LF into LF, so each line ends in a single character whichever way the
    // file was saved.
    QFile tsv(fixture("ladder-seasons-3.3.tsv"));
    QVERIFY(tsv.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList header = QString::fromUtf8(tsv.readLine()).trimmed().split(u'\t');
    QCOMPARE(header, (QStringList{"Name", "Runeword", "complete", "firstLadderSeason", "lastLadderSeason",
                                  "disallowCraftingInLadder", "disallowCraftingInNonLadder"}));
    QHash<QString, runewords::LadderColumns> game;
    while (!tsv.atEnd()) {
        // Cuts off exactly the line end. Trimming would also take the tabs of empty last cells and
        // leave fewer than 7. The last line of the file needs its line end too, or it would lose a
        // character.
        const QStringList cells = QString::fromUtf8(tsv.readLine()).chopped(1).split(u'\t');
        QCOMPARE(cells.size(), 7);
        // Rows not marked complete are left out; 99 remain.
        if (cells[2] != QLatin1String("1"))
            continue;
        // An empty season cell turns into 0, which is how the table's columns say that no season
        // is named.
        game.insert(cells[1], runewords::LadderColumns{true, cells[3].toInt(), cells[4].toInt(),
                                                       cells[5] == QLatin1String("1"), cells[6] == QLatin1String("1")});
    }
    // Keyed by name, so a name used twice would replace its first entry and lower the count.
    QCOMPARE(game.size(), 99);

    TableLoad t = runewords::readRunewordTable(supplied("Runewords.csv"));
    QVERIFY2(t.complete(), qPrintable(t.message()));
    QSet<QString> used;
    for (int row = 0; row < t.records.count(); ++row) {
        QString name = t.records.name(row);
        if (name == QLatin1String("Ancient's Pledge"))
            name = QStringLiteral("Ancients' Pledge"); // the game's table spells it so
        // The supplied table has two rows with this name, and the game's table tells them apart by
        // a suffix. Body Armor in the recipe text decides which one this is.
        if (name == QLatin1String("Hustle"))
            name += t.records.recipeText(row).contains(QLatin1String("Body Armor")) ? QStringLiteral(" (armor)")
                                                                                   : QStringLiteral(" (weapon)");
        // Asked first, because value() gives default columns for an unknown name and the
        // comparison would then report the wrong thing.
        QVERIFY2(game.contains(name), qPrintable(name));
        QCOMPARE(t.records.ladder(row), game.value(name));
        used.insert(name);
    }
    // 99 rows used 99 different names, so each entry of the game's table was met exactly once.
    QCOMPARE(used.size(), 99);
    QCOMPARE(t.records.lastNamedSeason(), 14);
}

void TestRunewordTable::suppliedAnswers_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("Tal Eth in body armor") << QStringList{"Tal", "Eth"} << QList<int>{1} << QStringList{"Stealth"};
    QTest::newRow("Jah Ith Ber in body armor") << QStringList{"Jah", "Ith", "Ber"} << QList<int>{1}
                                               << QStringList{"Enigma"};
    // Two kinds are ticked, yet a word is listed once however many of them it fits.
    QTest::newRow("Tal Thul Ort Amn in swords and shields")
        << QStringList{"Tal", "Thul", "Ort", "Amn"} << QList<int>{3, 9} << QStringList{"Spirit"};
    QTest::newRow("Ral Tir Tal Sol in polearms") << QStringList{"Ral", "Tir", "Tal", "Sol"} << QList<int>{15}
                                                 << QStringList{"Insight"};
    QTest::newRow("Ral Tir Tal Sol in bows (game's current list)")
        << QStringList{"Ral", "Tir", "Tal", "Sol"} << QList<int>{8} << QStringList{"Insight"};
    QTest::newRow("Ral Ort Tal in shields") << QStringList{"Ral", "Ort", "Tal"} << QList<int>{9}
                                            << QStringList{"Ancient's Pledge"};
    // Both words called Hustle need the same runes. Ticking an armor kind and a weapon kind brings
    // up the two rows.
    QTest::newRow("Shael Ko Eld in armor and weapons") << QStringList{"Shael", "Ko", "Eld"} << QList<int>{1, 3}
                                                       << QStringList{"Hustle", "Hustle"};
    QTest::newRow("Dol Io in wands") << QStringList{"Dol", "Io"} << QList<int>{17} << QStringList{"White"};
    QTest::newRow("Dol Gul in shields (a 3.0 runeword)") << QStringList{"Dol", "Gul"} << QList<int>{9}
                                                        << QStringList{"Vigilance"};
    // A rune that words do need gives nothing alone, since no word in these kinds is made from it
    // by itself.
    QTest::newRow("one rune makes nothing") << QStringList{"Zod"} << QList<int>{1, 2, 3} << QStringList{};
}

// Answers a player knows from the game.
void TestRunewordTable::suppliedAnswers()
{
    QFETCH(QStringList, ticked);
    QFETCH(QList<int>, kinds);
    QFETCH(QStringList, found);
    TableLoad t = runewords::readRunewordTable(supplied("Runewords.csv"));
    runewords::Selection s;
    // Turns each name into its number by trying all 33. A misspelt name would tick nothing and
    // show as a missing answer.
    for (const QString &name : ticked)
        for (int n = 1; n <= 33; ++n)
            if (runes::name(n) == name)
                s.runes[n] = true;
    for (int k : kinds)
        s.kinds[k] = true;
    QStringList names;
    for (const RunewordRecord &r : t.records)
        if (runewords::matches(r, s))
            names << r.Name;
    // The whole list is compared, in table order. A word made from just some of the ticked runes
    // would also appear and fail the row, so the answers are complete, not examples.
    QCOMPARE(names, found);
}

// data/AllRunicItems.box is made from data/Runewords.csv; regenerating it must give the same bytes.
void TestRunewordTable::runicItemsDocumentMatchesTheTable()
{
    TableLoad t = runewords::readRunewordTable(supplied("Runewords.csv"));
    QVERIFY(t.complete());
    QFile committed(supplied("AllRunicItems.box"));
    QVERIFY(committed.open(QIODevice::ReadOnly));
    const QByteArray bytes = committed.readAll();
    // Compares bytes, so a change in line ends or spacing counts as well. The message gives the
    // command that makes the file anew.
    QVERIFY2(runewords::runicItemsFile(t.records) == bytes,
             "data/AllRunicItems.box is out of date: run tamberlow-make-runic-items data/Runewords.csv "
             "data/AllRunicItems.box");

    // Latin-1 gives one character for each byte, so the line lengths measured below are lengths in
    // bytes.
    const QString text = QString::fromLatin1(bytes);
    QVERIFY(text.startsWith(QLatin1String("ALL RUNIC ITEMS\r\n")));
    // The CR LF pairs are removed from a copy, because the text is searched again afterwards; a
    // line feed that stays behind would stand alone.
    QVERIFY(!QString(text).replace(QLatin1String("\r\n"), QString()).contains(QLatin1Char('\n')));
    QVERIFY(text.contains(QLatin1String("Enigma\r\n------\r\n  Runes:   Jah + Ith + Ber\r\n  Sockets: 3\r\n"
                                        "  Items:   Body Armor\r\n  Level:   65\r\n")));
    // Each line of the document has at most 44 characters, headings and recipe details alike.
    for (const QString &line : text.split(QLatin1String("\r\n")))
        QVERIFY2(line.size() <= 44, qPrintable(line));
}

// Searching and laying out text work on strings alone, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestRunewordTable)
#include "tst_runeword_table.moc"
