// The stash's table model and its proxy over a session, without a view: the rows follow the
// session's plans and stars, and the proxy shows the words the session's filter shows.

#include "support/rune_number.h"
#include "support/table_records.h"

#include "libs/models/stash_proxy_model.h"
#include "libs/models/stash_table_model.h"
#include "libs/stash/stash_session.h"
#include "libs/runewords/runeword_table.h"

#include <QTest>

using namespace stash;

namespace {

// Parsed from records rather than built by hand, so the words reach the session as table data
// does. The number lists after each text repeat it by number: Tir + El is {1, 3}, and Bone's
// second Um adds nothing to {12, 22}. The last list tells the swords, {3}, from Bone, {1}.
runewords::RunewordTable threeWords()
{
    const QByteArray file =
        tableRecord(1, "Bone", "Sol + Um + Um\r\n3 Sockets\r\nBody Armor\r\nRequired Level: 47\r\nPatch 1.10\r\n+15 Bone Spear",
                    {12, 22}, {1})
        + tableRecord(2, "Steel", "Tir + El\r\n2 Sockets\r\nSwords\r\nRequired Level: 13\r\nPatch 1.09\r\n+20% Attack Speed", {1, 3}, {3})
        + tableRecord(3, "Malice", "Ith + El + Eth\r\n3 Sockets\r\nSwords\r\nRequired Level: 15\r\nPatch 1.09\r\n+33% Damage",
                      {1, 5, 6}, {3});
    return runewords::parseRunewordTable(file, QStringLiteral("three.csv")).records;
}

// Reads through the base model class, so one helper serves both the table model and the proxy, in
// their present row order.
QStringList column(const QAbstractItemModel &model, int c)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, c).data().toString();
    return out;
}

} // namespace

class TestStashModels : public QObject {
    Q_OBJECT
private slots:
    void rowsFollowTheSession_data();
    void rowsFollowTheSession();
    void theProxyShowsWhatTheFilterShows();
};

void TestStashModels::rowsFollowTheSession_data()
{
    QTest::addColumn<QStringList>("owned");
    QTest::addColumn<QStringList>("order"); // by status
    // Fewest runes missing first, then the lowest highest missing rune (Malice's Ith before Bone's Um).
    QTest::newRow("none") << QStringList() << QStringList{QStringLiteral("Steel"), QStringLiteral("Malice"), QStringLiteral("Bone")};
    // With Tir and El owned, Steel misses none, Malice two (the El counts for it too) and Bone
    // three. The order is the same as with no runes, so here the status text of the first row
    // tells the two cases apart.
    QTest::newRow("Steel's runes") << QStringList{QStringLiteral("Tir"), QStringLiteral("El")}
                                   << QStringList{QStringLiteral("Steel"), QStringLiteral("Malice"), QStringLiteral("Bone")};
    QTest::newRow("Bone's runes") << QStringList{QStringLiteral("Sol"), QStringLiteral("Um"), QStringLiteral("Um")}
                                  << QStringList{QStringLiteral("Bone"), QStringLiteral("Steel"), QStringLiteral("Malice")};
}

void TestStashModels::rowsFollowTheSession()
{
    QFETCH(QStringList, owned);
    QFETCH(QStringList, order);
    StashSession session;
    // Made while the session is still empty: the three rows can only come from the model following
    // setTable.
    StashTableModel model(session);
    session.setTable(threeWords());
    QCOMPARE(model.rowCount(), 3);
    // Sorted before the counts are set, so the order checked below is one the model renews itself
    // when the plans change.
    model.sort(StashTableModel::StatusColumn);
    RuneCounts counts{};
    // Adds one for each name, so "Um" listed twice gives the two that Bone needs.
    for (const QString &name : owned)
        ++counts[size_t(runeNumber(name))];
    session.setCounts(counts);
    QCOMPARE(column(model, StashTableModel::NameColumn), order);
    QCOMPARE(model.index(0, StashTableModel::StatusColumn).data().toString().startsWith(QLatin1String("Can make")),
             !owned.isEmpty());
    // A star shows in its row.
    session.setFavourite(model.wordAt(0), true);
    QCOMPARE(model.index(0, StashTableModel::FavouriteColumn).data().toString(), QStringLiteral("\u2605"));
}

void TestStashModels::theProxyShowsWhatTheFilterShows()
{
    StashSession session;
    StashTableModel model(session);
    StashProxyModel proxy(model, session);
    proxy.setSourceModel(&model);
    session.setTable(threeWords());
    // The proxy is told by hand after each change of the session, before its rows are read.
    proxy.refilter();
    QCOMPARE(proxy.rowCount(), 3);
    WordFilter swords;
    swords.kind = 3;
    session.setFilter(swords);
    proxy.refilter();
    QStringList names = column(proxy, StashTableModel::NameColumn);
    // Sorted because only which words are shown matters here, not their order in the proxy.
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("Malice"), QStringLiteral("Steel")}));
}

QTEST_GUILESS_MAIN(TestStashModels)
#include "tst_stash_models.moc"
