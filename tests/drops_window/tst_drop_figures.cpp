// The figures as the drops window and the stash's pane write them, and the rows and best places
// they are made from, over the shipped Resurrected 3.2 tables.

#include "libs/drops/drop_tables.h"
#include "libs/models/drop_figures.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace dropsui;

namespace {

// A null result means the tables could not be loaded. The failure is left to the caller because
// QVERIFY returns from its function without a value, so it can't be used in a helper that returns
// a pointer.
std::unique_ptr<drops::DropEngine> shippedEngine()
{
    const QString folder = drops::shippedTablesFolder(drops::GameTables::Resurrected32);
    drops::DropTablesLoad load = drops::loadDropTables(folder, folder);
    if (!load.tables)
        return nullptr;
    return std::make_unique<drops::DropEngine>(load.tables);
}

// Scans the engine's sources in order and returns the index of the first match, or -1. The same
// index is what DropRow::source holds, so the result can be compared with rows directly. The area
// is not part of the match.
int sourceNamed(const drops::DropEngine &engine, const QString &name, drops::SourceKind kind, drops::Difficulty d)
{
    for (int s = 0; s < engine.sources().size(); ++s) {
        const drops::DropSource &source = engine.sources()[s];
        if (source.name == name && source.kind == kind && source.difficulty == d)
            return s;
    }
    return -1;
}

} // namespace

// Qt Test runs initTestCase() first, then the other slots in order, calling each test once per row
// of the _data slot that shares its name. The tests only read the engine, so they don't depend on
// one another.
class TestDropFigures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneIn_data();
    void oneIn();
    void percent_data();
    void percent();
    void rowsAreSortedAndHoldOnlyTheRunesAsked();
    void knownFiguresAmongTheRows_data();
    void knownFiguresAmongTheRows();
    void bestPlacesLeaveQuestKillsOut();
    void sourceLabels_data();
    void sourceLabels();

private:
    // Filled once by initTestCase(). The tests dereference it unchecked because Qt Test skips them
    // all when initTestCase() fails.
    std::unique_ptr<drops::DropEngine> m_engine;
};

void TestDropFigures::initTestCase()
{
    m_engine = shippedEngine();
    QVERIFY2(m_engine, "the shipped Resurrected 3.2 tables could not be read");
}

void TestDropFigures::oneIn_data()
{
    QTest::addColumn<double>("chance");
    QTest::addColumn<QString>("text");
    QTest::newRow("Baal's Ber") << 0.000016025 << "1 in 62,402";
    // 235.6 must go to the nearest whole number; cutting it off would give 235.
    QTest::newRow("rounded up") << 1.0 / 235.6 << "1 in 236";
    QTest::newRow("millions") << 0.0000003905 << "1 in 2,560,819";
    QTest::newRow("under ten keeps a decimal") << 0.4 << "1 in 2.5";
    QTest::newRow("certain") << 1.0 << "1 in 1.0";
    // The edge between the two formats: 9.96 is below ten, but to one decimal it would read
    // "10.0". The decimal has to be dropped by the rounded value, not the raw one.
    QTest::newRow("just under ten") << 1.0 / 9.96 << "1 in 10";
    QTest::newRow("never") << 0.0 << "never";
}

void TestDropFigures::oneIn()
{
    QFETCH(double, chance);
    QFETCH(QString, text);
    QCOMPARE(oneInText(chance), text);
}

void TestDropFigures::percent_data()
{
    QTest::addColumn<double>("chance");
    QTest::addColumn<QString>("text");
    // Three significant digits are kept: 0.0042397 is 0.42397 percent, written 0.424.
    QTest::newRow("Countess Ist") << 0.0042397 << "0.424%";
    QTest::newRow("tiny, no exponent") << 0.0000003905 << "0.0000391%";
    QTest::newRow("a half") << 0.5 << "50.0%";
    QTest::newRow("certain") << 1.0 << "100%";
    QTest::newRow("none") << 0.0 << "0%";
}

void TestDropFigures::percent()
{
    QFETCH(double, chance);
    QFETCH(QString, text);
    QCOMPARE(percentText(chance), text);
}

void TestDropFigures::rowsAreSortedAndHoldOnlyTheRunesAsked()
{
    const std::vector<DropRow> rows =
        dropRows(*m_engine, {30, 31}, {drops::Difficulty::Hell}, 1, 1);
    // Without a floor on the count, an empty result would pass the loop below unnoticed.
    QVERIFY(rows.size() > 100);
    for (size_t i = 0; i < rows.size(); ++i) {
        QVERIFY(rows[i].rune == 30 || rows[i].rune == 31);
        QVERIFY(rows[i].chance > 0);
        QCOMPARE(m_engine->sources()[rows[i].source].difficulty, drops::Difficulty::Hell);
        // Equal chances may stand next to each other, so the order is descending but not strictly
        // so.
        if (i > 0)
            QVERIFY(rows[i - 1].chance >= rows[i].chance);
    }
}

void TestDropFigures::knownFiguresAmongTheRows_data()
{
    QTest::addColumn<QString>("name");
    // The kind travels as an int and is cast back in the test, so the column needs no meta-type
    // for the enum.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rune");
    QTest::addColumn<double>("chance");
    QTest::newRow("The Countess, Ist") << "The Countess" << int(drops::SourceKind::Superunique) << 24 << 0.0042397;
    QTest::newRow("Baal, Ber") << "Baal" << int(drops::SourceKind::Boss) << 30 << 0.000016025;
    QTest::newRow("Hell Bovine, Zod") << "Hell Bovine" << int(drops::SourceKind::Regular) << 33 << 0.0000003905;
}

void TestDropFigures::knownFiguresAmongTheRows()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(int, rune);
    QFETCH(double, chance);
    const int source = sourceNamed(*m_engine, name, drops::SourceKind(kind), drops::Difficulty::Hell);
    QVERIFY(source >= 0);
    const std::vector<DropRow> rows = dropRows(*m_engine, {rune}, {drops::Difficulty::Hell}, 1, 1);
    // One rune and one difficulty were asked for, so the source alone is enough to pick out the
    // row.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const DropRow &r) { return r.source == source; });
    QVERIFY(row != rows.end());
    // The tolerance is relative because the chances lie orders of magnitude apart: 1e-4 allows
    // about 4.2e-7 around 0.0042397 but only about 3.9e-11 around 0.0000003905. A fixed margin fit
    // for the first would accept nearly anything for the second.
    QVERIFY2(std::abs(row->chance - chance) / chance < 1e-4, qPrintable(QString::number(row->chance, 'g', 10)));
}

void TestDropFigures::bestPlacesLeaveQuestKillsOut()
{
    for (int rune : {24, 30, 33}) {
        // The 3 and 1 after the rune must match the last two arguments of dropRows() below, or the
        // two lists are not comparable. The final 3 is the number of places wanted.
        const std::vector<DropRow> best = bestPlaces(*m_engine, rune, 3, 1, 3);
        QCOMPARE(best.size(), size_t(3));
        // The best of all the rows but the quest kills, in order.
        const std::vector<DropRow> all = dropRows(
            *m_engine, {rune}, {drops::Difficulty::Normal, drops::Difficulty::Nightmare, drops::Difficulty::Hell}, 3, 1);
        // dropRows() returns the best chance first, so the first three rows that are not quest
        // kills are the expected answer and no sorting is needed here.
        std::vector<double> expected;
        for (const DropRow &r : all)
            if (m_engine->sources()[r.source].kind != drops::SourceKind::QuestKill && expected.size() < 3)
                expected.push_back(r.chance);
        for (size_t i = 0; i < 3; ++i) {
            // Chances are compared rather than sources, so places that tie may come in either
            // order.
            QCOMPARE(best[i].chance, expected[i]);
            QVERIFY(m_engine->sources()[best[i].source].kind != drops::SourceKind::QuestKill);
        }
        const QString text = placeText(*m_engine, best[0]);
        // Only the shape of the text is checked, since the place and figure differ for each rune.
        QVERIFY2(text.endsWith(QStringLiteral(" kills")) && text.contains(QStringLiteral(", 1 in ")), qPrintable(text));
    }
}

void TestDropFigures::sourceLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    QTest::newRow("a boss is met in one place") << "Baal" << int(drops::SourceKind::Boss) << "Baal, Hell";
    QTest::newRow("a superunique too") << "The Countess" << int(drops::SourceKind::Superunique) << "The Countess, Hell";
    // The area is expected only for the regular monster; the boss and the superunique above go
    // straight from name to difficulty.
    QTest::newRow("a regular monster with its area")
        << "Hell Bovine" << int(drops::SourceKind::Regular) << "Hell Bovine (The Secret Cow Level), Hell";
}

void TestDropFigures::sourceLabels()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, label);
    const int source = sourceNamed(*m_engine, name, drops::SourceKind(kind), drops::Difficulty::Hell);
    QVERIFY(source >= 0);
    QCOMPARE(sourceLabel(*m_engine, source), label);
    // A minion says whose.
    for (int s = 0; s < m_engine->sources().size(); ++s) {
        const drops::DropSource &minion = m_engine->sources()[s];
        // The leader is an index into the same sources list, so it must be checked for a negative
        // value before it is used to look up the name.
        if (minion.kind == drops::SourceKind::Minion && minion.leader >= 0) {
            QCOMPARE(sourceLabel(*m_engine, s), QStringLiteral("%1 (minion of %2), %3")
                                                    .arg(minion.name, m_engine->sources()[minion.leader].name,
                                                         difficultyName(minion.difficulty)));
            // One minion with a leader is enough to check the wording, so the scan stops at the
            // first.
            break;
        }
    }
}

// The tests handle only text and numbers, so a core application without a GUI is enough. The moc
// include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDropFigures)
#include "tst_drop_figures.moc"
