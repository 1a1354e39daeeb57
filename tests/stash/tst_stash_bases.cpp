// The rune stash's bases, driven as a player drives them, on the supplied runeword and bases
// tables: the Base filter (a base typed or picked from the completion, its sockets chosen),
// the bases that can carry the chosen runeword (sorted by a heading, narrowed to a class) and
// the detail pane when the chosen word is filtered out. The expected words and bases follow
// the game's rules: a runeword needs a white or grey base of its item types with exactly its
// sockets, and a base reaches a socket count from an item level on.

#include "support/fakes.h"

#include "libs/models/bases_table_model.h"
#include "libs/runewords/place_choice.h"
#include "libs/stash/stash_file.h"
#include "ui/stash/rune_stash_window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

namespace {

bool copyData(const QString &name, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/") + name, to);
}

QStringList columnOf(const QAbstractItemModel *m, int column)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, column).data().toString();
    return out;
}

void chooseEntry(QComboBox *box, const QString &text)
{
    stepToEntry(box, text);
    QCOMPARE(box->currentText(), text);
}

// The program in a temporary current folder that holds the supplied tables, the stash shown.
struct Stash {
    explicit Stash(QTemporaryDir &dir)
    {
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        h = std::make_unique<TestHarness>();
        h->navigation->start();
        w = h->show<RuneStash>(WindowId::RuneStash);
    }
    ~Stash()
    {
        h.reset();
        QDir::setCurrent(previous);
    }

    QStringList words() const { return columnOf(w->tblWords->model(), StashTableModel::NameColumn); }
    QStringList bases(int column = BasesTableModel::NameColumn) const { return columnOf(w->tblBases->model(), column); }
    // The bases table's cell of the base named `base` in `column`.
    QString baseCell(const QString &base, int column) const
    {
        const int row = bases().indexOf(base);
        return row < 0 ? QStringLiteral("(not listed)") : w->tblBases->model()->index(row, column).data().toString();
    }

    // Types the base as a person does: the field emptied, then the letters.
    void typeBase(const QString &name, const QString &sockets = QStringLiteral("Any")) const
    {
        w->txtBase->setFocus();
        QTest::keyClick(w->txtBase, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w->txtBase, Qt::Key_Delete);
        for (const QChar c : name) {
            if (c.unicode() < 0x100)
                QTest::keyClicks(w->txtBase, QString(c));
            else // a letter no key of a Latin-1 keyboard gives, as an input method sends it
                QTest::sendKeyEvent(QTest::Click, w->txtBase, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        if (QWidget *popup = w->txtBase->completer()->popup(); popup->isVisible())
            QTest::keyClick(popup, Qt::Key_Escape); // leaves the text as typed
        chooseEntry(w->cboBaseSockets, sockets);
    }

    // Clicks the runeword in the table, as a person chooses it.
    bool chooseWord(const QString &name) const
    {
        const int row = words().indexOf(name);
        if (row < 0)
            return false;
        QTableView *table = w->tblWords;
        table->scrollTo(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(row, 0)).center());
        return w->paneWord->lblWordName->text() == name;
    }

    void clickBasesHeader(int column) const
    {
        QHeaderView *header = w->tblBases->horizontalHeader();
        w->tblBases->scrollTo(w->tblBases->model()->index(0, column));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }

    QString previous;
    std::unique_ptr<TestHarness> h;
    RuneStash *w = nullptr;
};

} // namespace

class TestStashBases : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void baseFilter_data();
    void baseFilter();
    void baseFilterSaysWhatItShows_data();
    void baseFilterSaysWhatItShows();
    void completionFromTheBasesTable_data();
    void completionFromTheBasesTable();
    void pickFromTheWholeList();
    void baseFilterWithTheOtherFilters();
    void basesOfTheChosenWord_data();
    void basesOfTheChosenWord();
    void sortingTheBases_data();
    void sortingTheBases();
    void classChooser();
    void chosenWordFilteredOut();
    void choosingWordsKeepsTheTableWide();
    void keyboardAndScreenReaders();
    void damagedBasesFile_data();
    void damagedBasesFile();
    void headingsWholeWhenSorted_data();
    void headingsWholeWhenSorted();
    void basesInTheOrderTheReadmeGives();
    void typedNameWaitsUntilTaken();
    void mnemonicLeavesTheOffers_data();
    void mnemonicLeavesTheOffers();
    void offersReadByAScreenReader();
    void chosenWordInViewAfterASearch();

private:
    QTemporaryDir m_dir;
};

void TestStashBases::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void TestStashBases::init()
{
    QVERIFY(copyData(QStringLiteral("Runewords.csv"), m_dir.filePath(QStringLiteral("Runewords.csv"))));
    QVERIFY(copyData(QStringLiteral("Bases.csv"), m_dir.filePath(QStringLiteral("Bases.csv"))));
    QVERIFY(clearStashFolder()); // never the user's own stash
    // Where every supplied runeword can be made, so that only the base filter hides words.
    const QString place = runewords::placeFilePath();
    QVERIFY(inTestDataFolder(place));
    QVERIFY(runewords::writePlaceFile(place, runewords::PlayPlace::ladder(3)));
}

// A base in hand with its sockets shows the words it can carry: those of its item types that
// need exactly that many sockets, as many as the base can have at some item level.
void TestStashBases::baseFilter_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("sockets");
    QTest::addColumn<QStringList>("shown");    // among the words shown
    QTest::addColumn<QStringList>("notShown"); // not shown
    QTest::addColumn<int>("count");            // how many are shown; -1: not checked

    // A shield of every class; 4 sockets from item level 72 (its own level).
    QTest::newRow("4-socket Monarch") << "Monarch" << "4" << QStringList{"Phoenix", "Spirit"}
                                      << QStringList{"Enigma", "Exile", "Dream", "Insight"} << 2;
    QTest::newRow("3-socket Monarch") << "Monarch" << "3"
                                      << QStringList{"Ancient's Pledge", "Dragon", "Dream", "Sanctuary"}
                                      << QStringList{"Spirit", "Phoenix", "Enigma", "Rhyme"} << 4;
    QTest::newRow("letter case aside") << "monarch" << "4" << QStringList{"Phoenix", "Spirit"} << QStringList{} << 2;
    // A 1x3 orb takes 3 sockets, and only the words for any weapon: orbs are no melee weapons.
    // Its name is found however its apostrophe is typed, as in the search.
    QTest::newRow("3-socket Jared's Stone") << "Jared's Stone" << "3" << QStringList{"Hustle", "Venom"}
                                            << QStringList{"Fury", "Malice"} << 2;
    QTest::newRow("typographic apostrophe") << QStringLiteral("Jared\u2019s Stone") << "3"
                                            << QStringList{"Hustle", "Venom"} << QStringList{} << 2;
    QTest::newRow("apostrophe left out") << "jareds stone" << "3" << QStringList{"Hustle", "Venom"} << QStringList{}
                                         << 2;
    QTest::newRow("2-socket Monarch") << "Monarch" << "2" << QStringList{"Rhyme", "Splendor", "Vigilance"}
                                      << QStringList{"Spirit", "Dream"} << -1;
    // "Any": every count a Monarch can have (up to 4).
    QTest::newRow("Monarch, any sockets") << "Monarch" << "Any"
                                          << QStringList{"Rhyme", "Dream", "Sanctuary", "Spirit", "Phoenix"}
                                          << QStringList{"Enigma", "Exile", "Insight"} << -1;
    // A Paladin shield takes the Paladin word too.
    QTest::newRow("4-socket Sacred Targe") << "Sacred Targe" << "4" << QStringList{"Exile", "Phoenix", "Spirit"}
                                           << QStringList{"Enigma"} << 3;
    // A body armor: Enigma is a body armor word, Spirit is not.
    QTest::newRow("3-socket Archon Plate") << "Archon Plate" << "3" << QStringList{"Enigma", "Bone", "Treachery"}
                                           << QStringList{"Spirit", "Dream", "Sanctuary"} << -1;
    QTest::newRow("4-socket Crystal Sword") << "Crystal Sword" << "4" << QStringList{"Spirit"}
                                            << QStringList{"Insight", "Enigma", "Exile"} << -1;
    // Insight takes polearms, staves and bows, no sword.
    QTest::newRow("4-socket Thresher") << "Thresher" << "4" << QStringList{"Insight"} << QStringList{"Spirit"} << -1;
    // Grimoires count as shields and stop at 2 sockets.
    QTest::newRow("2-socket grimoire") << "Dark Codex" << "2" << QStringList{"Rhyme", "Splendor", "Vigilance"}
                                       << QStringList{} << 3;
    QTest::newRow("3-socket grimoire") << "Dark Codex" << "3" << QStringList{} << QStringList{"Dream"} << 0;
    QTest::newRow("grimoire, any sockets") << "Dark Codex" << "Any" << QStringList{"Rhyme", "Splendor", "Vigilance"}
                                           << QStringList{"Dream", "Sanctuary"} << 3;
    // More sockets than the base can ever have, or a name that is no base's: no word.
    QTest::newRow("6-socket Monarch") << "Monarch" << "6" << QStringList{} << QStringList{"Spirit"} << 0;
    QTest::newRow("4-socket Short Sword") << "Short Sword" << "4" << QStringList{} << QStringList{"Spirit"} << 0;
    QTest::newRow("unknown base") << "Monarck" << "4" << QStringList{} << QStringList{"Spirit"} << 0;
}

void TestStashBases::baseFilter()
{
    QFETCH(QString, base);
    QFETCH(QString, sockets);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);
    QFETCH(int, count);
    Stash s(m_dir);
    QVERIFY(s.words().size() > 90);
    s.typeBase(base, sockets);
    const QStringList words = s.words();
    for (const QString &w : shown)
        QVERIFY2(words.contains(w), qPrintable(w + QStringLiteral(" not in: ") + words.join(", ")));
    for (const QString &w : notShown)
        QVERIFY2(!words.contains(w), qPrintable(w + QStringLiteral(" in: ") + words.join(", ")));
    if (count >= 0)
        QCOMPARE(words.size(), count);
    // The status of each word is the stash's as before.
    for (int r = 0; r < words.size(); ++r)
        QVERIFY(s.w->tblWords->model()->index(r, StashTableModel::StatusColumn).data().toString().startsWith("Missing"));

    // An empty field shows every word again.
    s.typeBase(QString());
    QCOMPARE(s.words().size(), int(s.w->words().size()));
}

void TestStashBases::baseFilterSaysWhatItShows_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("sockets");
    QTest::addColumn<QString>("said");

    QTest::newRow("known") << "monarch" << "4" << "Base in hand: Monarch with 4 sockets.";
    QTest::newRow("any") << "Monarch" << "Any" << "Base in hand: Monarch with any of the 1 to 4 sockets it can have.";
    QTest::newRow("too many") << "Monarch" << "5"
                              << "Base in hand: Monarch; it can have at most 4 sockets, so no runeword is shown.";
    QTest::newRow("never socketed") << "Javelin" << "Any"
                                    << "Base in hand: Javelin; it cannot have sockets, so no runeword is shown.";
    QTest::newRow("apostrophe left out") << "hunters guise" << "3" << "Base in hand: Hunter's Guise with 3 sockets.";
    QTest::newRow("unknown") << "Monarck" << "4"
                             << "Base in hand: no base is named \"Monarck\", so no runeword is shown.";
}

void TestStashBases::baseFilterSaysWhatItShows()
{
    QFETCH(QString, base);
    QFETCH(QString, sockets);
    QFETCH(QString, said);
    Stash s(m_dir);
    s.typeBase(base, sockets);
    const QString summary = s.w->lblSummary->text();
    QVERIFY2(summary.startsWith(QStringLiteral("%1 of %2 runewords shown").arg(s.words().size()).arg(s.w->words().size())),
             qPrintable(summary));
    QVERIFY2(summary.endsWith(u' ' + said), qPrintable(summary));
    s.typeBase(QString());
    QVERIFY(!s.w->lblSummary->text().contains(QLatin1String("Base in hand")));
}

// The field offers the bases whose names hold what was typed, in any letter case, and a
// choice from the list becomes the base in hand.
void TestStashBases::completionFromTheBasesTable_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offered");    // among the offers
    QTest::addColumn<QStringList>("notOffered");

    QTest::newRow("start of a name") << "crys" << QStringList{"Crystal Sword"} << QStringList{"Short Sword"};
    QTest::newRow("inside a name") << "sword" << QStringList{"Crystal Sword", "Short Sword"}
                                   << QStringList{"Phase Blade"};
    QTest::newRow("capitals") << "MONAR" << QStringList{"Monarch"} << QStringList{};
    QTest::newRow("grimoires by name") << "codex" << QStringList{"Codex", "Dark Codex", "Occult Codex"}
                                      << QStringList{"Monarch"};
}

void TestStashBases::completionFromTheBasesTable()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, notOffered);
    Stash s(m_dir);
    s.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.w));
    s.w->txtBase->setFocus();
    QTest::keyClicks(s.w->txtBase, typed);
    QCompleter *completer = s.w->txtBase->completer();
    QVERIFY(completer);
    QAbstractItemView *popup = completer->popup();
    QTRY_VERIFY(popup->isVisible());
    const QStringList offers = columnOf(popup->model(), 0);
    for (const QString &o : offered)
        QVERIFY2(offers.contains(o), qPrintable(offers.join(", ")));
    for (const QString &o : notOffered)
        QVERIFY2(!offers.contains(o), qPrintable(offers.join(", ")));

    // Down to the first offer and Enter: it is the base in hand.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(s.w->txtBase->text(), offers.first());
    QVERIFY2(s.w->lblSummary->text().contains(QStringLiteral("Base in hand: ") + offers.first()),
             qPrintable(s.w->lblSummary->text()));
}

// Down in the empty field lists every base to pick from.
void TestStashBases::pickFromTheWholeList()
{
    Stash s(m_dir);
    s.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.w));
    s.w->txtBase->setFocus();
    QTest::keyClick(s.w->txtBase, Qt::Key_Down);
    QAbstractItemView *popup = s.w->txtBase->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    const QStringList offers = columnOf(popup->model(), 0);
    QCOMPARE(offers.size(), s.w->itemBases().count());
    QVERIFY(offers.contains(QStringLiteral("Monarch")));
    // In the order of the names, so that a name is found where a person looks for it.
    QStringList ordered = offers;
    ordered.sort(Qt::CaseInsensitive);
    QCOMPARE(offers, ordered);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(s.w->txtBase->text(), offers.first());
}

// The base narrows what the other filters show, and the search typed on keeps the base.
void TestStashBases::baseFilterWithTheOtherFilters()
{
    Stash s(m_dir);
    s.typeBase(QStringLiteral("Monarch"), QStringLiteral("Any"));
    const QStringList all = s.words();
    QVERIFY(all.contains(QStringLiteral("Spirit")) && all.contains(QStringLiteral("Dream")));
    chooseEntry(s.w->cboSockets, QStringLiteral("4"));
    QStringList four = s.words();
    four.sort();
    QCOMPARE(four, (QStringList{"Phoenix", "Spirit"}));
    chooseEntry(s.w->cboSockets, QStringLiteral("Any"));
    s.w->txtSearch->setFocus();
    QTest::keyClicks(s.w->txtSearch, QStringLiteral("faster cast"));
    const QStringList searched = s.words();
    QVERIFY2(searched.contains(QStringLiteral("Spirit")), qPrintable(searched.join(", ")));
    QVERIFY2(!searched.contains(QStringLiteral("Enigma")), qPrintable(searched.join(", "))); // has it, but no shield
    for (int i = 0; i < 4; ++i) // back to "faster": more words, still only the Monarch's
        QTest::keyClick(s.w->txtSearch, Qt::Key_Backspace);
    QVERIFY(s.words().size() > searched.size());
    QVERIFY(!s.words().contains(QStringLiteral("Enigma")));
    // The base changed while the search stays: the words of the new base.
    s.typeBase(QStringLiteral("Archon Plate"), QStringLiteral("Any"));
    QVERIFY2(s.words().contains(QStringLiteral("Enigma")), qPrintable(s.words().join(", ")));
    QVERIFY(!s.words().contains(QStringLiteral("Spirit")));
}

// The bases of a runeword, with the item level from which each has exactly its sockets, the
// level the player needs (the higher of the base's and the word's), its class.
void TestStashBases::basesOfTheChosenWord_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("cell");

    using M = BasesTableModel;
    QTest::newRow("Spirit: Crystal Sword's sockets") << "Spirit" << "Crystal Sword" << int(M::SocketsColumn)
                                                     << "from item level 26";
    QTest::newRow("Spirit: Crystal Sword by Larzuk") << "Spirit" << "Crystal Sword" << int(M::LarzukColumn)
                                                     << "item level 26-40";
    QTest::newRow("Spirit: level of the word") << "Spirit" << "Crystal Sword" << int(M::LevelColumn) << "25";
    QTest::newRow("Spirit: Crystal Sword's strength") << "Spirit" << "Crystal Sword" << int(M::StrengthColumn) << "43";
    QTest::newRow("Spirit: no Short Sword") << "Spirit" << "Short Sword" << int(M::NameColumn) << "(not listed)";
    // An item is never below its base's own level: a 4-socket Monarch from 72, not 41.
    QTest::newRow("Spirit: Monarch from 72") << "Spirit" << "Monarch" << int(M::SocketsColumn) << "from item level 72";
    QTest::newRow("Spirit: Monarch's level") << "Spirit" << "Monarch" << int(M::LevelColumn) << "54";
    QTest::newRow("Spirit: Monarch's defense") << "Spirit" << "Monarch" << int(M::StatsColumn)
                                               << "Defense 133-148, block 22%";
    QTest::newRow("Spirit: Monarch's tier") << "Spirit" << "Monarch" << int(M::TierColumn) << "Elite";
    QTest::newRow("Spirit: a Paladin shield") << "Spirit" << "Sacred Targe" << int(M::ClassColumn) << "Paladin";
    QTest::newRow("Spirit: every class") << "Spirit" << "Crystal Sword" << int(M::ClassColumn) << "any";
    QTest::newRow("Spirit: Phase Blade never ethereal") << "Spirit" << "Phase Blade" << int(M::EtherealColumn) << "no";
    QTest::newRow("Spirit: Crystal Sword ethereal") << "Spirit" << "Crystal Sword" << int(M::EtherealColumn) << "yes";
    // 6 sockets of a Phase Blade from its own level 73.
    QTest::newRow("Last Wish: Phase Blade from 73") << "Last Wish" << "Phase Blade" << int(M::SocketsColumn)
                                                                << "from item level 73";
    QTest::newRow("Insight: a polearm") << "Insight" << "Thresher" << int(M::TypeColumn) << "Polearms";
    QTest::newRow("Insight: no sword") << "Insight" << "Crystal Sword" << int(M::NameColumn) << "(not listed)";
    QTest::newRow("Rhyme: a grimoire") << "Rhyme" << "Dark Codex" << int(M::TypeColumn) << "Grimoires";
    QTest::newRow("Dream: no grimoire") << "Dream" << "Dark Codex" << int(M::NameColumn) << "(not listed)";
}

void TestStashBases::basesOfTheChosenWord()
{
    QFETCH(QString, word);
    QFETCH(QString, base);
    QFETCH(int, column);
    QFETCH(QString, cell);
    Stash s(m_dir);
    QVERIFY(s.chooseWord(word));
    QCOMPARE(s.baseCell(base, column), cell);
}

void TestStashBases::sortingTheBases_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("numbers"); // else the tier's rank
    QTest::newRow("tier") << int(BasesTableModel::TierColumn) << false;
    QTest::newRow("required level") << int(BasesTableModel::LevelColumn) << true;
    QTest::newRow("strength") << int(BasesTableModel::StrengthColumn) << true;
    QTest::newRow("item level of the sockets") << int(BasesTableModel::SocketsColumn) << true;
}

// A click on a heading sorts by it, a second click the other way round; numbers as numbers
// (9 before 25) and tiers as tiers (Normal, Exceptional, Elite).
void TestStashBases::sortingTheBases()
{
    QFETCH(int, column);
    QFETCH(bool, numbers);
    Stash s(m_dir);
    QVERIFY(s.chooseWord(QStringLiteral("Spirit")));
    const auto rank = [&](const QString &text) -> int {
        if (!numbers)
            return QStringList{"Normal", "Exceptional", "Elite"}.indexOf(text);
        const QString digits = text.section(u' ', -1);
        return digits == QLatin1String("none") ? 0 : digits.toInt();
    };
    const auto ordered = [&](Qt::SortOrder order) {
        const QStringList cells = s.bases(column);
        for (int i = 1; i < cells.size(); ++i) {
            const int a = rank(cells[i - 1]);
            const int b = rank(cells[i]);
            if (order == Qt::AscendingOrder ? a > b : a < b)
                return cells[i - 1] + QStringLiteral(" before ") + cells[i];
        }
        return QString();
    };
    const QStringList before = s.bases();
    QVERIFY(before.size() > 20);
    s.clickBasesHeader(column);
    Qt::SortOrder first = s.w->tblBases->horizontalHeader()->sortIndicatorOrder();
    QCOMPARE(ordered(first), QString());
    s.clickBasesHeader(column);
    QCOMPARE(s.w->tblBases->horizontalHeader()->sortIndicatorOrder(),
             first == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    QCOMPARE(ordered(s.w->tblBases->horizontalHeader()->sortIndicatorOrder()), QString());
    QStringList after = s.bases();
    QCOMPARE(after.size(), before.size());
    std::sort(after.begin(), after.end());
    QStringList sortedBefore = before;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    QCOMPARE(after, sortedBefore); // the same bases, only in another order
}

// Exile takes only Paladin shields; the class chooser hides the bases only other classes use.
void TestStashBases::classChooser()
{
    Stash s(m_dir);
    QVERIFY(s.chooseWord(QStringLiteral("Exile")));
    const QStringList classes = s.bases(BasesTableModel::ClassColumn);
    QVERIFY(classes.size() >= 10);
    QCOMPARE(classes, QStringList(classes.size(), QStringLiteral("Paladin")));
    QCOMPARE(s.bases(BasesTableModel::TypeColumn), QStringList(classes.size(), QStringLiteral("Paladin Shields")));
    QVERIFY(s.bases().contains(QStringLiteral("Sacred Targe")));

    chooseEntry(s.w->cboClass, QStringLiteral("Sorceress"));
    QCOMPARE(s.bases().size(), 0);
    QCOMPARE(s.w->paneWord->lblBasesNote->text(),
             QStringLiteral("The %1 bases that can carry Exile are for other classes only.").arg(classes.size()));
    chooseEntry(s.w->cboClass, QStringLiteral("Paladin"));
    QCOMPARE(s.bases().size(), classes.size());

    // Spirit for a Sorceress: swords and shields of every class, no Paladin shield.
    chooseEntry(s.w->cboClass, QStringLiteral("Sorceress"));
    QVERIFY(s.chooseWord(QStringLiteral("Spirit")));
    const QStringList forSorceress = s.bases(BasesTableModel::ClassColumn);
    QVERIFY(!forSorceress.isEmpty());
    QVERIFY(!forSorceress.contains(QStringLiteral("Paladin")));
    QVERIFY(s.bases().contains(QStringLiteral("Monarch")));
    QVERIFY(!s.bases().contains(QStringLiteral("Sacred Targe")));
    QVERIFY2(s.w->paneWord->lblBasesNote->text().endsWith(QStringLiteral("more for other classes are hidden.")),
             qPrintable(s.w->paneWord->lblBasesNote->text()));
    chooseEntry(s.w->cboClass, QStringLiteral("Any class"));
    QVERIFY(s.bases().contains(QStringLiteral("Sacred Targe")));
    QVERIFY(s.w->paneWord->lblBasesNote->isHidden());
    // A class with bases of its own: those stay with the ones every class uses.
    QVERIFY(s.chooseWord(QStringLiteral("Insight")));
    chooseEntry(s.w->cboClass, QStringLiteral("Amazon"));
    QVERIFY(s.bases(BasesTableModel::ClassColumn).contains(QStringLiteral("Amazon")));
    QVERIFY(s.bases(BasesTableModel::ClassColumn).contains(QStringLiteral("any")));
}

// The chosen word hidden by a filter: the pane says so; shown again, it is chosen again.
void TestStashBases::chosenWordFilteredOut()
{
    Stash s(m_dir);
    QVERIFY(s.chooseWord(QStringLiteral("Spirit")));
    QVERIFY(s.w->tblBases->model()->rowCount() > 0);
    s.typeBase(QStringLiteral("Monarch"), QStringLiteral("3"));
    QVERIFY(!s.words().contains(QStringLiteral("Spirit")));
    QCOMPARE(s.w->lblPlan->text(), QStringLiteral("Spirit is not in the list: the filters above hide it."));
    QCOMPARE(s.w->tblBases->model()->rowCount(), 0);
    QCOMPARE(s.w->txtDetail->toPlainText(), QString());

    chooseEntry(s.w->cboBaseSockets, QStringLiteral("4"));
    QCOMPARE(s.w->paneWord->lblWordName->text(), QStringLiteral("Spirit"));
    QVERIFY(s.w->txtDetail->toPlainText().startsWith(QStringLiteral("Spirit\n")));
    QVERIFY(s.w->lblPlan->text().startsWith(QStringLiteral("Missing: ")));
    // The base in hand stands chosen among the word's bases.
    QCOMPARE(s.w->tblBases->currentIndex().siblingAtColumn(BasesTableModel::NameColumn).data().toString(),
             QStringLiteral("Monarch"));

    // Nothing passes at all: the pane says that.
    s.w->txtSearch->setFocus();
    QTest::keyClicks(s.w->txtSearch, QStringLiteral("zzzz"));
    QCOMPARE(s.words().size(), 0);
    QCOMPARE(s.w->lblPlan->text(), QStringLiteral("Spirit is not in the list: the filters above hide it."));
}

// Word after word, each with its own count of bases in the caption: the pane takes no more
// room than the first word needed, and the runeword table keeps its width.
void TestStashBases::choosingWordsKeepsTheTableWide()
{
    Stash s(m_dir);
    s.w->resize(1160, 840);
    QVERIFY(QTest::qWaitForWindowExposed(s.w));
    QVERIFY(s.chooseWord(QStringLiteral("Ancient's Pledge")));
    QApplication::processEvents();
    const int tableWidth = s.w->tblWords->width();
    const int paneLeast = s.w->paneWord->minimumSizeHint().width();
    for (const char *name : {"Beast", "Black", "Bone", "Bramble", "Brand", "Spirit", "Insight", "Ancient's Pledge"}) {
        QVERIFY(s.chooseWord(QString::fromLatin1(name)));
        QApplication::processEvents(); // the layout as it is shown
        QCOMPARE(s.w->tblWords->width(), tableWidth);
    }
    QCOMPARE(s.w->paneWord->minimumSizeHint().width(), paneLeast);
}

void TestStashBases::keyboardAndScreenReaders()
{
    Stash s(m_dir);
    s.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.w));
    // Each new control is reached by its label's key.
    const std::pair<Qt::Key, QWidget *> keys[] = {
        {Qt::Key_B, s.w->txtBase}, {Qt::Key_E, s.w->cboBaseSockets}, {Qt::Key_Y, s.w->cboClass}, {Qt::Key_T, s.w->tblBases}};
    for (const auto &[key, control] : keys) {
        s.w->tblWords->setFocus();
        QTest::keyClick(s.w, key, Qt::AltModifier);
        QVERIFY2(control->hasFocus(), qPrintable(control->objectName()));
    }
    // The screen reader's names.
    // (A combo box on Linux gives its entry as its name and its label through a relation.)
    const std::pair<QWidget *, const char *> names[] = {{s.w->txtBase, "Base"},
                                                        {s.w->tblBases, "Bases that can carry the runeword"}};
    for (const auto &[control, name] : names)
        QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name), QString::fromLatin1(name));
    QCOMPARE(s.w->cboBaseSockets->accessibleName(), QStringLiteral("Sockets of the base"));
    QCOMPARE(s.w->cboClass->accessibleName(), QStringLiteral("Your class"));
    for (QLabel *label : s.w->findChildren<QLabel *>())
        if (label->buddy() == s.w->cboBaseSockets || label->buddy() == s.w->cboClass || label->buddy() == s.w->txtBase
            || label->buddy() == s.w->tblBases)
            QVERIFY(label->isVisibleTo(s.w));

    // A screen reader selects a runeword: the pane shows it.
    QAccessibleInterface *wordsTable = QAccessible::queryAccessibleInterface(s.w->tblWords);
    QVERIFY(wordsTable && wordsTable->tableInterface());
    QVERIFY(wordsTable->tableInterface()->selectRow(s.words().indexOf(QStringLiteral("Spirit"))));
    QCOMPARE(s.w->paneWord->lblWordName->text(), QStringLiteral("Spirit"));
    QVERIFY(s.w->txtDetail->toPlainText().startsWith(QStringLiteral("Spirit\n")));

    // The bases table reads cell by cell, with its headings.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(s.w->tblBases);
    QVERIFY(table && table->tableInterface());
    QAccessibleTableInterface *cells = table->tableInterface();
    QCOMPARE(cells->rowCount(), s.bases().size());
    QCOMPARE(cells->columnDescription(BasesTableModel::TierColumn), QStringLiteral("Tier"));
    const int crystal = s.bases().indexOf(QStringLiteral("Crystal Sword"));
    QVERIFY(crystal >= 0);
    QCOMPARE(cells->cellAt(crystal, BasesTableModel::SocketsColumn)->text(QAccessible::Name),
             QStringLiteral("from item level 26"));
    // The plan is read where the Tab stops on its page: Tab to the pages' tabs, Left to the
    // plan's, Tab into it.
    s.w->tblWords->setFocus();
    QTest::keyClick(s.w->tblWords, Qt::Key_Tab);
    QVERIFY(s.w->tabsWord->tabBar()->hasFocus());
    QTest::keyClick(s.w->tabsWord->tabBar(), Qt::Key_Left);
    QCOMPARE(s.w->tabsWord->currentIndex(), int(RunewordPane::PlanPage));
    QTest::keyClick(s.w->tabsWord->tabBar(), Qt::Key_Tab);
    QVERIFY(s.w->lblPlan->hasFocus());
    QCOMPARE(QAccessible::queryAccessibleInterface(s.w->lblPlan)->text(QAccessible::Name), s.w->lblPlan->text());
    // Arrow keys in the bases table move from base to base.
    s.w->tabsWord->setCurrentIndex(RunewordPane::BasesPage);
    s.w->tblBases->setFocus();
    QTest::keyClick(s.w->tblBases, Qt::Key_Home);
    QTest::keyClick(s.w->tblBases, Qt::Key_Down);
    QCOMPARE(s.w->tblBases->currentIndex().row(), 1);
}

// A damaged bases file: one message that names the file; the words stay, the pane says why no
// base is shown, and the bases before the fault are kept.
void TestStashBases::damagedBasesFile_data()
{
    QTest::addColumn<int>("goodLines"); // lines of the supplied file kept before the damage
    QTest::newRow("damaged at once") << 1;
    QTest::newRow("damaged after 30 bases") << 31;
}

void TestStashBases::damagedBasesFile()
{
    QFETCH(int, goodLines);
    QFile supplied(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/Bases.csv"));
    QVERIFY(supplied.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = supplied.readAll().split('\n');
    QByteArray damaged;
    for (int i = 0; i < goodLines; ++i)
        damaged += lines[i] + '\n';
    damaged += "Broken Sword;xyz;swor\r\n";
    QFile out(m_dir.filePath(QStringLiteral("Bases.csv")));
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(damaged);
    out.close();

    Stash s(m_dir);
    QCOMPARE(s.h->messenger.messages.size(), 1);
    QVERIFY2(s.h->messenger.messages[0].contains(QLatin1String("Bases.csv")), qPrintable(s.h->messenger.messages[0]));
    QVERIFY(s.words().size() > 90);
    QCOMPARE(s.w->itemBases().count(), goodLines - 1);
    QVERIFY(s.chooseWord(QStringLiteral("Spirit")));
    if (goodLines == 1) {
        QCOMPARE(s.w->paneWord->lblBasesNote->text(), s.h->messenger.messages[0]);
        QCOMPARE(s.bases().size(), 0);
        s.typeBase(QStringLiteral("Monarch"), QStringLiteral("4"));
        QVERIFY2(s.w->lblSummary->text().contains(QLatin1String("no base is named \"Monarch\"")),
                 qPrintable(s.w->lblSummary->text()));
    } else {
        // The first 30 lines are body armors: Spirit fits none of them.
        QVERIFY(s.w->paneWord->lblBasesNote->text().startsWith(QStringLiteral("No base can have exactly 4 sockets")));
        QVERIFY(s.chooseWord(QStringLiteral("Enigma")));
        QVERIFY(s.bases().size() > 0);
    }
}

// Each heading of both tables keeps its whole text clear of the sort indicator (beside it, or
// under it where Windows Vista's style puts it at the top), in the bold face of a chosen row's
// headings, under the system's style and Windows' own.
void TestStashBases::headingsWholeWhenSorted_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("the system's style") << QString();
    QTest::newRow("Windows") << QStringLiteral("Windows");
    QTest::newRow("Windows Vista") << QStringLiteral("windowsvista");
}

void TestStashBases::headingsWholeWhenSorted()
{
    QFETCH(QString, style);
    if (!style.isEmpty() && !QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
        QSKIP("This system has no such style.");
    const QString before = QApplication::style()->name();
    if (!style.isEmpty())
        QApplication::setStyle(style);
    const auto restore = qScopeGuard([&] { QApplication::setStyle(before); });
    Stash s(m_dir);
    QVERIFY(s.chooseWord(QStringLiteral("Spirit")));
    for (QTableView *table : {s.w->tblWords, s.w->tblBases}) {
        QHeaderView *header = table->horizontalHeader();
        for (int c = 0; c < header->count() - 1; ++c) { // the last takes the rest of the width
            const QString text = table->model()->headerData(c, Qt::Horizontal).toString();
            QStyleOptionHeader option;
            option.initFrom(header);
            option.state |= QStyle::State_Horizontal;
            option.orientation = Qt::Horizontal;
            option.text = text;
            option.sortIndicator = QStyleOptionHeader::SortUp;
            option.rect = QRect(0, 0, header->sectionSize(c), header->height());
            const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
            const QRect arrow = header->style()->subElementRect(QStyle::SE_HeaderArrow, &option, header);
            QFont bold = header->font();
            bold.setBold(true);
            const int needed = QFontMetrics(bold).horizontalAdvance(text);
            // The text is drawn centred in the label's height.
            const QRect textLine(label.left(), label.center().y(), label.width(), 1);
            QVERIFY2(label.width() >= needed && !textLine.intersects(arrow),
                     qPrintable(QStringLiteral("%1: %2 px for %3").arg(text).arg(label.width()).arg(needed)));
        }
    }
}

// By tier, within a tier by item type as the type column names it, within a type by item level.
void TestStashBases::basesInTheOrderTheReadmeGives()
{
    Stash s(m_dir);
    for (const char *word : {"Spirit", "Insight", "Lore", "Enigma"}) {
        QVERIFY(s.chooseWord(QString::fromLatin1(word)));
        const QStringList names = s.bases();
        const QStringList tiers = s.bases(BasesTableModel::TierColumn);
        const QStringList types = s.bases(BasesTableModel::TypeColumn);
        const QStringList rank{"Normal", "Exceptional", "Elite"};
        const auto level = [&](int row) { return s.w->itemBases().at(s.w->itemBases().indexOf(names[row])).itemLevel; };
        for (int r = 1; r < names.size(); ++r) {
            const auto key = [&](int row) {
                return std::tuple(rank.indexOf(tiers[row]), types[row].toLower(), level(row));
            };
            QVERIFY2(key(r - 1) <= key(r), qPrintable(QStringLiteral("%1: %2 before %3").arg(word, names[r - 1], names[r])));
        }
    }
}

// Part of a name being typed changes nothing yet and says so; the table changes when a name is
// taken: an offer picked, a whole name, or the typing ended.
void TestStashBases::typedNameWaitsUntilTaken()
{
    Stash s(m_dir);
    s.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.w));
    const QStringList all = s.words();
    s.w->txtBase->setFocus();
    QTest::keyClicks(s.w->txtBase, QStringLiteral("monar"));
    QCOMPARE(s.words(), all);
    QVERIFY2(s.w->lblSummary->text().endsWith(QStringLiteral("Base: \"monar\" is part of 1 base name; pick one, or type on.")),
             qPrintable(s.w->lblSummary->text()));
    QAbstractItemView *popup = s.w->txtBase->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(s.w->txtBase->text(), QStringLiteral("Monarch"));
    const QStringList monarch = s.words();
    QVERIFY(monarch.contains(QStringLiteral("Spirit")) && !monarch.contains(QStringLiteral("Enigma")));
    // Another name typed: the Monarch's words stay until it is taken.
    s.w->txtBase->selectAll();
    QTest::keyClicks(s.w->txtBase, QStringLiteral("archon pl"));
    QCOMPARE(s.words(), monarch);
    QVERIFY2(s.w->lblSummary->text().contains(QStringLiteral("Base in hand: Monarch")), qPrintable(s.w->lblSummary->text()));
    QVERIFY(!s.w->lblSummary->text().contains(QStringLiteral("no base is named")));
    QTest::keyClicks(s.w->txtBase, QStringLiteral("ate")); // a whole name: taken at once
    QVERIFY(s.words().contains(QStringLiteral("Enigma")));
    // A typo is said once the typing ends, and shows no word.
    s.w->txtBase->selectAll();
    QTest::keyClicks(s.w->txtBase, QStringLiteral("monzrch"));
    QCOMPARE(s.words().size(), s.words().size());
    QVERIFY2(s.w->lblSummary->text().contains(QStringLiteral("no base name holds \"monzrch\" yet")),
             qPrintable(s.w->lblSummary->text()));
    QTest::keyClick(s.w->txtBase, Qt::Key_Return);
    QCOMPARE(s.words().size(), 0);
    QVERIFY2(s.w->lblSummary->text().contains(QStringLiteral("no base is named \"monzrch\"")),
             qPrintable(s.w->lblSummary->text()));
}

// A mnemonic pressed while the names are offered leaves the field for its control, as it does
// from the field itself, and types nothing.
void TestStashBases::mnemonicLeavesTheOffers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("target");
    QTest::newRow("Alt+E: its sockets") << int(Qt::Key_E) << "cboBaseSockets";
    QTest::newRow("Alt+R: the search") << int(Qt::Key_R) << "txtSearch";
    QTest::newRow("Alt+T: the bases") << int(Qt::Key_T) << "tblBases";
}

void TestStashBases::mnemonicLeavesTheOffers()
{
    QFETCH(int, key);
    QFETCH(QString, target);
    Stash s(m_dir);
    s.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.w));
    s.w->txtBase->setFocus();
    QTest::keyClicks(s.w->txtBase, QStringLiteral("Monarch"));
    QAbstractItemView *popup = s.w->txtBase->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    // Through the window system, as a keyboard sends it: to the window of the offers, which
    // holds the keyboard while it is open.
    QTest::keyClick(popup->window()->windowHandle(), Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(s.w->txtBase->text(), QStringLiteral("Monarch"));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QCOMPARE(focus->objectName(), target);
    QVERIFY2(s.w->lblSummary->text().contains(QStringLiteral("Base in hand: Monarch")), qPrintable(s.w->lblSummary->text()));
}

// The offers are read as a list, inside the field's box, while they are shown.
void TestStashBases::offersReadByAScreenReader()
{
    Stash s(m_dir);
    s.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.w));
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(s.w->txtBase)->parent();
    QVERIFY(box);
    QCOMPARE(box->role(), QAccessible::ComboBox);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Base"));
    QCOMPARE(box->childCount(), 1);
    QCOMPARE(box->child(0)->object(), s.w->txtBase);
    s.w->txtBase->setFocus();
    QTest::keyClicks(s.w->txtBase, QStringLiteral("sword"));
    QAbstractItemView *popup = s.w->txtBase->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(box->childCount(), 2);
    QVERIFY(box->state().expanded);
    QAccessibleInterface *list = box->child(1);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Base names offered"));
    QCOMPARE(box->indexOfChild(list), 1);
    QStringList read;
    for (int i = 0; i < list->childCount(); ++i)
        read << list->child(i)->text(QAccessible::Name);
    QVERIFY2(read.contains(QStringLiteral("Crystal Sword")) && read.contains(QStringLiteral("Short Sword")),
             qPrintable(read.join(", ")));
    QVERIFY(!read.contains(QStringLiteral("Monarch")));
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(box->childCount(), 1);
}

// The chosen word's row is brought back into view when a search that moved it is cleared.
void TestStashBases::chosenWordInViewAfterASearch()
{
    Stash s(m_dir);
    QTableView *table = s.w->tblWords;
    const QString last = s.words().constLast();
    QVERIFY(s.chooseWord(last));
    table->scrollToTop();
    s.w->txtSearch->setFocus();
    QTest::keyClicks(s.w->txtSearch, last.toLower());
    QVERIFY(s.words().size() < 10);
    for (int i = 0; i < last.size(); ++i)
        QTest::keyClick(s.w->txtSearch, Qt::Key_Backspace);
    QCOMPARE(s.words().constLast(), last);
    QCOMPARE(table->currentIndex().row(), s.words().size() - 1);
    QTRY_VERIFY(table->viewport()->rect().contains(table->visualRect(table->currentIndex())));
}

QTEST_MAIN(TestStashBases)
#include "tst_stash_bases.moc"
