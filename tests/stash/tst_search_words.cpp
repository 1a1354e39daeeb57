// The stash's search words and apostrophes: one inside a word joins its parts, in the texts and
// in what is typed, so that "kings" finds King's Grace as "king's" finds Kingslayer.

#include "libs/runewords/runeword_table.h"
#include "libs/stash/planner.h"
#include "support/shown_words.h"
#include "support/table_records.h"

#include <QTest>

using namespace runewords;
using namespace stash;

// Runs each search against a runeword table of two records built in memory, once through the
// filter alone and once through the index, and expects the same names from both. The rows of the
// data method reach the test by column name, one run per row, and the names are compared in the
// order of the records.
class TestSearchWords : public QObject {
    Q_OBJECT
private slots:
    void apostrophes_data();
    void apostrophes();
};

void TestSearchWords::apostrophes_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    const QStringList both{"King's Grace", "Kingslayer"};
    QTest::newRow("kings") << "kings" << both;
    QTest::newRow("king's") << "king's" << both;
    QTest::newRow("king\u2019s, a typographic apostrophe") << QString::fromUtf8("king\u2019s") << both;
    QTest::newRow("KING'S GRACE") << "KING'S GRACE" << QStringList{"King's Grace"};
    // The joined name reads "kings grace", so the "l" finds no match there.
    QTest::newRow("kingsl") << "kingsl" << QStringList{"Kingslayer"};
    QTest::newRow("king") << "king" << both;
    QTest::newRow("an apostrophe in a stat line") << "knights" << QStringList{"Kingslayer"};
    // King's Grace also has Sockets and Swords in its text, so the row fails if "s" and "grace"
    // may each match the start of any word.
    QTest::newRow("the parts alone no longer") << "s grace" << QStringList{};
}

void TestSearchWords::apostrophes()
{
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    const QByteArray file =
        tableRecord(1, "King's Grace", "Amn + Ral + Thul\r\n3 Sockets\r\nSwords/Scepters\r\nRequired Level: 25\r\n"
                                       "Patch 1.09\r\n+100% Enhanced Damage",
                    {8, 10, 11}, {3, 16})
        + tableRecord(2, "Kingslayer", "Mal + Um + Gul + Fal\r\n4 Sockets\r\nSwords/Axes\r\nRequired Level: 53\r\n"
                                       "Patch 1.10\r\n+25% Increased Attack Speed\r\nThe Knight\x92s Strength",
                      {19, 22, 23, 25}, {3, 7});
    const std::vector<PlanWord> words = planWords(parseRunewordTable(file, QStringLiteral("f.csv")).records);
    WordFilter filter;
    filter.setSearch(search);
    QCOMPARE(namesPassing(words, filter), shown);
    // Reached only when the comparison above passes, since QCOMPARE returns from the test on a
    // mismatch.
    std::vector<bool> indexed;
    SearchIndex(words).filter(words, filter, indexed);
    QCOMPARE(namesMarked(words, indexed), shown);
}

// Starts a QCoreApplication only, so nothing here may create a widget.
QTEST_GUILESS_MAIN(TestSearchWords)
#include "tst_search_words.moc"
