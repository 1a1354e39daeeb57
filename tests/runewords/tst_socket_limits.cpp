// The socket maxima of the item kinds against the reference list that states them, and the
// supplied runeword table against the maxima: no runeword is offered in a kind of item that
// can never have as many sockets as the runeword has runes.

#include "libs/runewords/runeword_table.h"
#include "libs/runewords/socket_limits.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using runewords::ItemFamily;
using runewords::RunewordRecord;
using runewords::TableLoad;

namespace {

// The macro has to expand to a string literal, because it is joined to "/data/" at compile time.
// The path leads into the source tree, so the tests read the table itself and not a copy.
QString supplied(const char *name)
{
    return QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/") + QLatin1String(name);
}

// The inverse of itemKindText, found by trying each kind in turn. The match is exact and
// case-sensitive; 0, which is no kind, stands for an unknown text, and the caller has to check for
// it.
int kindOf(const QString &text)
{
    for (int k = 1; k <= runewords::kItemKindCount; ++k)
        if (runewords::itemKindText(k) == text)
            return k;
    return 0;
}

// The texts come out in order of kind number, whatever order the item line uses. Lists compared
// with this one must keep that order too.
QStringList kindTexts(const RunewordRecord &r)
{
    QStringList out;
    for (int k = 1; k <= runewords::kItemKindCount; ++k)
        if (r.Kinds[k])
            out << runewords::itemKindText(k);
    return out;
}

// The sockets a record needs, from the second line of its text ("5 Sockets"), checked
// against the runes of its first line ("Amn + El + Ith + Tir + Sol").
int socketsOf(const RunewordRecord &r)
{
    const QStringList lines = r.RecipeText.split(QStringLiteral("\r\n"));
    // One digit only, and the whole line must match, so "5 Sockets" and "1 Socket" pass while "10
    // Sockets" does not.
    static const QRegularExpression count(QStringLiteral("^(\\d) Sockets?$"));
    const QRegularExpressionMatch m = count.match(lines.value(1));
    // value(1) gives an empty string when there is no second line, so the pattern fails before the
    // runes are counted. The five runes of "Amn + El + Ith + Tir + Sol" split into 5 parts, which
    // must equal the captured 5; a disagreement gives 0.
    if (!m.hasMatch() || lines[0].split(QStringLiteral(" + ")).size() != m.captured(1).toInt())
        return 0;
    return m.captured(1).toInt();
}

const TableLoad &suppliedTable()
{
    // Read on first use and kept for the rest of the run, so the tests share one load. Whether the
    // load succeeded is not checked here; suppliedTableFitsTheSockets does that.
    static const TableLoad t = runewords::readRunewordTable(supplied("Runewords.csv"));
    return t;
}

// The name alone does not settle the record: Hustle has one recipe for weapons and one for body
// armor, told apart by the third line of the text. The first match wins, and null means there is
// none.
const RunewordRecord *find(const QString &name, const QString &itemLineStart)
{
    for (const RunewordRecord &r : suppliedTable().records)
        if (r.Name == name && r.RecipeText.split(QStringLiteral("\r\n")).value(2).startsWith(itemLineStart))
            return &r;
    return nullptr;
}

} // namespace

class TestSocketLimits : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs each of these slots as a test, except that one ending in _data fills the rows
    // for the slot it is named after. Such a pair must be renamed together.
    void limitsFollowTheReference();
    void holdingSockets_data();
    void holdingSockets();
    void suppliedTableFitsTheSockets();
    void droppedKinds_data();
    void droppedKinds();
    void orbsHoldThreeRunesAtMost();
};

// tests/runewords/data/sockets.tsv is the reference list of the largest socket count per
// kind, with the bases that reach it and where each number comes from.
void TestSocketLimits::limitsFollowTheReference()
{
    QFile f(QStringLiteral(TAMBERLOW_TEST_DATA "/sockets.tsv"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Skipping empty parts keeps the newline at the end of the file from counting as a row.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    const QStringList header = lines[0].trimmed().split(QLatin1Char('\t'));
    // Columns are found by their headings, so they may be moved or added to; a missing heading
    // gives -1 and fails below.
    const qsizetype kindColumn = header.indexOf(QStringLiteral("kind"));
    const qsizetype maxColumn = header.indexOf(QStringLiteral("max_sockets"));
    QVERIFY(kindColumn >= 0 && maxColumn >= 0);

    QSet<int> seen;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].trimmed().split(QLatin1Char('\t'));
        // trimmed() also strips tabs at the end, so a row whose last cells are blank comes out
        // shorter than the header. This check has to precede the indexing.
        QVERIFY(cells.size() > std::max(kindColumn, maxColumn));
        const int kind = kindOf(cells[kindColumn]);
        QVERIFY2(kind > 0, qPrintable(cells[kindColumn]));
        QVERIFY2(!seen.contains(kind), qPrintable(cells[kindColumn]));
        seen.insert(kind);
        // toInt gives 0 for unreadable text as well as for "0"; only the flag tells them apart.
        bool ok = false;
        const int max = cells[maxColumn].toInt(&ok);
        QVERIFY(ok);
        QCOMPARE(runewords::maxSockets(kind), max);
    }
    // Each entry is a valid kind and repeats were refused above, so equal counts mean that no kind
    // is missing from the list.
    QCOMPARE(seen.size(), runewords::kItemKindCount);
    // Numbers on either side of the kinds must answer 0: kinds start at 1, and 0 is also what
    // kindOf gives for an unknown text.
    QCOMPARE(runewords::maxSockets(0), 0);
    QCOMPARE(runewords::maxSockets(18), 0);
}

void TestSocketLimits::holdingSockets_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("sockets");
    QTest::addColumn<bool>("holds");
    // Rows in pairs pin the limit from both sides: 4 fits and 5 does not, so the maximum itself
    // counts as holding.
    QTest::newRow("body armor, 4") << 1 << 4 << true;
    QTest::newRow("body armor, 5") << 1 << 5 << false;
    QTest::newRow("helm, 3") << 2 << 3 << true;
    QTest::newRow("helm, 4") << 2 << 4 << false;
    QTest::newRow("sword, 6") << 3 << 6 << true;
    QTest::newRow("mace, 6") << 4 << 6 << false;
    QTest::newRow("orb, 3") << 6 << 3 << true;
    QTest::newRow("orb, 4") << 6 << 4 << false;
    QTest::newRow("shield, 4") << 9 << 4 << true;
    QTest::newRow("claw, 4") << 11 << 4 << false;
    QTest::newRow("wand, 2") << 17 << 2 << true;
    QTest::newRow("wand, 3") << 17 << 3 << false;
    // A bare "sockets <= maximum" would accept this row, since 0 is below a sword's maximum; zero
    // sockets must be refused all the same.
    QTest::newRow("no sockets") << 3 << 0 << false;
    QTest::newRow("no kind") << 0 << 1 << false;
}

void TestSocketLimits::holdingSockets()
{
    QFETCH(int, kind);
    QFETCH(int, sockets);
    QTEST(runewords::kindHoldsSockets(kind, sockets), "holds");
}

// Every kind a record ticks reaches its sockets. Where a broad item type ("Weapons", "Melee
// Weapons") names kinds that do not, the item line lists exactly those after "not", and the
// record ticks every other kind of the type. Melee weapons are the game's: no orbs among them
// (the finder's "Melee W." button counts orbs, the item type does not).
void TestSocketLimits::suppliedTableFitsTheSockets()
{
    const TableLoad &t = suppliedTable();
    QVERIFY2(t.complete(), qPrintable(t.message()));
    // With no records the loop below would pass without checking anything.
    QVERIFY(!t.records.empty());
    static const QRegularExpression restricted(QStringLiteral("^(.*) \\(not (.*)\\)$"));
    for (const RunewordRecord &r : t.records) {
        const int sockets = socketsOf(r);
        // The 0 that socketsOf gives for a malformed text falls outside this range, so such a
        // record fails here under its own name.
        QVERIFY2(sockets >= 2 && sockets <= 6, qPrintable(r.Name));
        for (int k = 1; k <= runewords::kItemKindCount; ++k)
            if (r.Kinds[k])
                QVERIFY2(runewords::kindHoldsSockets(k, sockets),
                         qPrintable(r.Name + QLatin1String(" in ") + runewords::itemKindText(k)));

        const QString itemLine = r.RecipeText.split(QStringLiteral("\r\n")).value(2);
        // "Weapons (not Orbs, Claws, Clubs, Daggers, Wands)/Body Armor" becomes two parts, and
        // only the first carries a "not" list.
        for (const QString &part : itemLine.split(QLatin1Char('/'))) {
            const QRegularExpressionMatch m = restricted.match(part);
            const QString type = m.hasMatch() ? m.captured(1) : part;
            const QStringList named = m.hasMatch() ? m.captured(2).split(QStringLiteral(", ")) : QStringList();
            // A part that names a narrower type may not have a "not" list. Its ticked kinds were
            // already checked in the loop above.
            if (type != QLatin1String("Weapons") && type != QLatin1String("Melee Weapons")) {
                QVERIFY2(named.isEmpty(), qPrintable(r.Name));
                continue;
            }
            const ItemFamily family = type == QLatin1String("Weapons") ? ItemFamily::Weapon : ItemFamily::MeleeWeapon;
            QStringList expected;
            for (int k = 1; k <= runewords::kItemKindCount; ++k) {
                if (!runewords::familyHolds(family, k))
                    continue;
                // Orbs are passed over before the expected list grows, so they never have to
                // appear after "not". Honor needs 5 sockets, more than an orb can have, yet its
                // line names only Claws, Clubs, Daggers and Wands.
                if (family == ItemFamily::MeleeWeapon && runewords::itemKindText(k) == QLatin1String("Orbs")) {
                    QVERIFY2(!r.Kinds[k], qPrintable(r.Name + QLatin1String(": a melee word in orbs")));
                    continue;
                }
                const bool holds = runewords::kindHoldsSockets(k, sockets);
                // Equality checks both directions: a kind that could hold the runes but is not
                // ticked fails just like one ticked wrongly.
                QVERIFY2(r.Kinds[k] == holds, qPrintable(r.Name + QLatin1String(": ") + runewords::itemKindText(k)));
                if (!holds)
                    expected << runewords::itemKindText(k);
            }
            // The comparison respects order, so the item line must list its exceptions by kind
            // number. Where every kind fits, both lists are empty.
            QCOMPARE(named, expected);
        }
    }
}

void TestSocketLimits::droppedKinds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("itemLine");
    QTest::addColumn<QStringList>("kinds");

    QTest::newRow("Breath of the Dying, 6 sockets")
        << "Breath of the Dying" << "Weapons (not Maces, Orbs, Claws, Clubs, Daggers, Scepters, Wands)"
        << QStringList{"Swords", "Staves", "Axes", "Bows", "Spears", "Hammers", "Polearms"};
    QTest::newRow("Honor, 5 sockets")
        << "Honor" << "Melee Weapons (not Claws, Clubs, Daggers, Wands)"
        << QStringList{"Swords", "Maces", "Staves", "Axes", "Spears", "Hammers", "Polearms", "Scepters"};
    QTest::newRow("Fortitude, 4 sockets, body armor kept")
        << "Fortitude" << "Weapons (not Orbs, Claws, Clubs, Daggers, Wands)/Body Armor"
        << QStringList{"Armors", "Swords", "Maces", "Staves", "Axes", "Bows", "Spears", "Hammers", "Polearms",
                       "Scepters"};
    QTest::newRow("Phoenix, 4 sockets, shields kept")
        << "Phoenix" << "Weapons (not Orbs, Claws, Clubs, Daggers, Wands)/Shields"
        << QStringList{"Swords", "Maces", "Staves", "Axes", "Bows", "Shields", "Spears", "Hammers", "Polearms",
                       "Scepters"};
    QTest::newRow("Fury, 3 sockets, no orbs") << "Fury" << "Melee Weapons (not Wands)"
                                              << QStringList{"Swords", "Maces", "Staves", "Axes", "Spears", "Claws",
                                                             "Clubs", "Daggers", "Hammers", "Polearms", "Scepters"};
    QTest::newRow("Malice, 3 sockets, no orbs") << "Malice" << "Melee Weapons (not Wands)"
                                                << QStringList{"Swords", "Maces", "Staves", "Axes", "Spears", "Claws",
                                                               "Clubs", "Daggers", "Hammers", "Polearms", "Scepters"};
    QTest::newRow("Wind, 2 sockets, no orbs") << "Wind" << "Melee Weapons"
                                              << QStringList{"Swords", "Maces", "Staves", "Axes", "Spears", "Claws",
                                                             "Clubs", "Daggers", "Hammers", "Polearms", "Scepters",
                                                             "Wands"};
    QTest::newRow("Hustle, weapon recipe") << "Hustle" << "Weapons (not Wands)"
                                           << QStringList{"Swords", "Maces", "Staves", "Orbs", "Axes", "Bows",
                                                          "Spears", "Claws", "Clubs", "Daggers", "Hammers",
                                                          "Polearms", "Scepters"};
    QTest::newRow("Hustle, body armor recipe") << "Hustle" << "Body Armor" << QStringList{"Armors"};
    QTest::newRow("Strength, 2 sockets, wands kept, no orbs")
        << "Strength" << "Melee Weapons"
        << QStringList{"Swords", "Maces", "Staves", "Axes", "Spears", "Claws", "Clubs", "Daggers",
                       "Hammers", "Polearms", "Scepters", "Wands"};
    // The item line puts Scepters before Hammers, but the expected kinds follow kindTexts and so
    // go by kind number.
    QTest::newRow("Beast, a list of its own") << "Beast" << "Axes/Scepters/Hammers"
                                              << QStringList{"Axes", "Hammers", "Scepters"};
    QTest::newRow("Void, daggers") << "Void" << "Daggers" << QStringList{"Daggers"};
}

void TestSocketLimits::droppedKinds()
{
    QFETCH(QString, name);
    QFETCH(QString, itemLine);
    const RunewordRecord *r = find(name, itemLine);
    // Must come before the record is used: on a null pointer it fails the row and returns.
    QVERIFY2(r, qPrintable(name));
    // find matches only the start of the line, so "Melee Weapons" would also accept "Melee Weapons
    // (not Wands)". Comparing the whole line rules that out.
    QCOMPARE(r->RecipeText.split(QStringLiteral("\r\n")).value(2), itemLine);
    QTEST(kindTexts(*r), "kinds");
}

// Orbs reach three sockets at most: of the words for weapons in general, only those of two
// and three runes remain; the words for melee weapons never take an orb.
void TestSocketLimits::orbsHoldThreeRunesAtMost()
{
    QStringList names;
    for (const RunewordRecord &r : suppliedTable().records)
        if (r.Kinds[6])
            names << r.Name;
    // The names are expected in table order. The extra parentheses keep the macro from taking the
    // comma inside the braces as an argument separator.
    QCOMPARE(names, (QStringList{"Hustle", "Venom"}));
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSocketLimits)
#include "tst_socket_limits.moc"
