// The "Rune Drops" window driven as a person drives it: reached from the menus and the stash,
// choosing the rune, the difficulty, /players and party, searching, sorting by the headings,
// turning to what one source drops, choosing the tables (also a mod's folder) and finding the
// choice kept at the next start, exporting as CSV; and the stash's pane naming the best places
// for the chosen word's missing runes, with a link to the window.

#include "support/fakes.h"
#include "support/table_records.h"

#include "libs/drops/drop_csv.h"
#include "libs/drops/drop_tables.h"
#include "libs/models/drops_proxy_model.h"
#include "ui/shell/image_button.h"
#include "ui/stash/rune_stash_window.h"
#include "ui/drops/drops_state_file.h"
#include "libs/models/drops_table_model.h"
#include "ui/drops/rune_drops_window.h"
#include "libs/models/source_runes_model.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>

#include <cmath>
#include <memory>

using dropsui::DropsTableModel;

namespace {

// Two runewords: Enigma (Jah + Ith + Ber) and Steel (Tir + El).
QByteArray fixtureTable()
{
    // The first braced list gives the word's runes by number in ascending order, not in the order
    // they are spelt: Jah + Ith + Ber becomes {6, 30, 31}. The tests below count on these numbers,
    // as when setCount(6, 1) puts one Ith into the stash.
    return tableRecord(1, "Steel", "Tir + El\r\n2 Sockets\r\nSwords\r\nRequired Level: 13\r\nPatch 1.09\r\n+20% Faster Hit Recovery",
                       {1, 3}, {3})
           + tableRecord(2, "Enigma", "Jah + Ith + Ber\r\n3 Sockets\r\nBody Armor\r\nRequired Level: 65\r\nPatch 1.10\r\n"
                                      "+1 to Teleport",
                         {6, 30, 31}, {1});
}

// Copies just the named files and stops at the first failure, leaving those already copied.
// QFile::copy does not overwrite, so the target must not hold these names yet; each test therefore
// uses a folder name of its own under the shared m_dir.
bool copyFolder(const QString &from, const QString &to, const QStringList &only)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QString &name : only)
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)))
            return false;
    return true;
}

// The program in a temporary current folder that holds the fixture table.
struct Program {
    // The current folder is changed before the harness is made, so that whatever the program looks
    // up relative to it at the start is found there. The old folder is remembered first, for the
    // destructor.
    explicit Program(const QString &folder)
    {
        previous = QDir::currentPath();
        QDir::setCurrent(folder);
        h = std::make_unique<TestHarness>();
        h->navigation->start();
    }
    ~Program()
    {
        // Reset by hand because members are destroyed only after the destructor's body. Without it
        // the program would still be running when the current folder changes back.
        h.reset();
        QDir::setCurrent(previous);
    }
    RuneDrops *drops() { return h->show<RuneDrops>(WindowId::RuneDrops); }

    std::unique_ptr<TestHarness> h;
    QString previous;
};

// What the drops table shows, row by row, in one column.
QStringList column(const QTableView *view, int c, int role = Qt::DisplayRole)
{
    // Reads through the view's own model, so the rows come searched and sorted just as they are
    // shown.
    QStringList out;
    const QAbstractItemModel *m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data(role).toString();
    return out;
}

// The row whose source and kind are these, or -1.
int rowOf(const QTableView *view, const QString &source, const QString &kind)
{
    // The name alone is not enough, since one source can have several kinds: Baal is listed as
    // "boss" and as "quest kill". The first match wins, and the number holds only until the next
    // search, sort or choice reorders the rows.
    const QAbstractItemModel *m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, DropsTableModel::SourceColumn).data().toString() == source
            && m->index(r, DropsTableModel::KindColumn).data().toString() == kind)
            return r;
    return -1;
}

double chanceAt(const QTableView *view, int row)
{
    // Takes the number kept for sorting, not the text shown, which is rounded. "1 in 236" would
    // give 0.0042373 where the chance is 0.0042397, a difference of about 6 in 10,000 and too much
    // for the 1e-4 that knownFigures allows.
    return view->model()->index(row, DropsTableModel::ChanceColumn).data(dropsui::kSortRole).toDouble();
}

// Works for line edits and spin boxes alike. Ctrl+A selects the old text so that the first key
// replaces it; otherwise a 3 typed into a box holding 2 would be tried as a number of two digits.
// Real key events also set off the same signals as a person's typing.
void typeInto(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// Clicks the middle of the heading, away from the edges where a press would start resizing the
// column. The position is that within the viewport, which takes sideways scrolling into account,
// and the viewport is the widget that receives the mouse. A second click on the same heading
// reverses the order.
void clickHeading(QTableView *view, int section)
{
    QHeaderView *header = view->horizontalHeader();
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

} // namespace

// Each test starts its own Program, and some start a second one to stand for the next run. What
// passes between two runs goes through the files on disk, which init() sets back before every test
// and every data row.
class TestRuneDropsWindow : public QObject {
    Q_OBJECT
private slots:
    // Has to come before any path is asked for: in test mode QStandardPaths gives separate test
    // locations, so the user's own stash and choices stay untouched.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();

    void reachedFromTheMenus_data();
    void reachedFromTheMenus();
    void knownFigures_data();
    void knownFigures();
    void sortingByHeadings();
    void playersAndParty();
    void questKillsApartAndTheNotes();
    void whatASourceDrops();
    void runesTheStashMisses();
    void stashPaneNamesTheBestPlacesAndLinks();
    void chosenGameKeptBetweenRuns();
    void tablesFromAFolder();
    void damagedFolderKeepsTheTablesInUse();
    void damagedStateFileKeptAside();
    void exportAsCsv();

private:
    // Shared by all the tests and deleted with the test object. Files a test puts here stay for
    // the later ones, except Runewords.csv, which init() writes anew.
    QTemporaryDir m_dir;
};

void TestRuneDropsWindow::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(write(m_dir.filePath(QStringLiteral("Runewords.csv")), fixtureTable()));
    QVERIFY(clearStashFolder());
    const QString state = dropsui::dropsStatePath();
    // Checked before anything is removed: a failing QVERIFY leaves init() at once, so a state path
    // outside the test folder is never deleted.
    QVERIFY(inTestDataFolder(state));
    // The results are ignored because the files are usually absent. With both gone, each test
    // begins like a first start with the default choices.
    QFile::remove(state);
    QFile::remove(state + QStringLiteral(".bad"));
}

// The menu texts must match to the letter, with their & signs; the item viewer writes
// "&RuneSection" without a blank. The window id travels as an int and is cast back to WindowId in
// the test.
void TestRuneDropsWindow::reachedFromTheMenus_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QStringList>("path");
    QTest::newRow("main window") << int(WindowId::Form1) << QStringList{"&Menu", "&Rune Section", "Rune &Drops"};
    QTest::newRow("finder") << int(WindowId::Form5) << QStringList{"&Menu", "&Rune Section", "Rune &Drops"};
    QTest::newRow("item viewer") << int(WindowId::frmSetItem) << QStringList{"&Menu", "&RuneSection", "Rune &Drops"};
    QTest::newRow("stash") << int(WindowId::RuneStash) << QStringList{"&Menu", "&Rune Section", "Rune &Drops"};
}

void TestRuneDropsWindow::reachedFromTheMenus()
{
    QFETCH(int, from);
    QFETCH(QStringList, path);
    Program p(m_dir.path());
    p.h->navigation->goTo(WindowId(from), nullptr);
    QWidget *window = p.h->navigation->window(WindowId(from));
    QVERIFY(triggerMenu(window, path));
    auto *drops = qobject_cast<RuneDrops *>(p.h->navigation->window(WindowId::RuneDrops));
    QVERIFY(drops);
    // Showing a window may need a turn of the event loop, so this waits for it instead of asking
    // once.
    QTRY_VERIFY(drops->isVisible());
    QCOMPARE(drops->windowTitle(), QStringLiteral("Rune Drops"));
    // A first start without a state file must not bring up a message.
    QVERIFY(p.h->messenger.messages.isEmpty());
    // Ber at first, in Hell, sorted by chance.
    QCOMPARE(drops->cboRune->currentText(), QStringLiteral("Ber"));
    QVERIFY(drops->tblDrops->model()->rowCount() > 100);
}

void TestRuneDropsWindow::knownFigures_data()
{
    QTest::addColumn<QString>("rune");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("oneIn");
    QTest::addColumn<double>("chance");
    // An empty "1 in" text, as in the Zod row, skips the check of the shown text and leaves only
    // the number. The search "cow level" is not in the name "Hell Bovine", so that row is found by
    // its area.
    QTest::newRow("Countess, Ist") << "Ist" << "countess" << "The Countess" << "superunique" << "1 in 236" << 0.0042397;
    QTest::newRow("Baal, Ber") << "Ber" << "baal" << "Baal" << "boss" << "1 in 62,401" << 0.000016025;
    QTest::newRow("Hell Bovine, Zod") << "Zod" << "cow level" << "Hell Bovine" << "regular" << "" << 0.0000003905;
}

void TestRuneDropsWindow::knownFigures()
{
    QFETCH(QString, rune);
    QFETCH(QString, search);
    QFETCH(QString, source);
    QFETCH(QString, kind);
    QFETCH(QString, oneIn);
    QFETCH(double, chance);
    Program p(m_dir.path());
    RuneDrops *w = p.drops();
    QVERIFY(clickListEntry(w->cboRune, rune));
    QVERIFY(clickListEntry(w->cboDifficulty, QStringLiteral("Hell")));
    typeInto(w->txtSearch, search);
    const int row = rowOf(w->tblDrops, source, kind);
    // On failure the message lists the sources that were shown, which tells a wrong name from an
    // empty table.
    QVERIFY2(row >= 0, qPrintable(column(w->tblDrops, DropsTableModel::SourceColumn).join(u',')));
    // The difference is measured relative to the expected chance. A fixed margin fit for Ist, 1e-4
    // of 0.0042397 or about 4.2e-7, would be larger than the whole Zod chance of 3.9e-7 and prove
    // nothing there.
    QVERIFY(std::abs(chanceAt(w->tblDrops, row) - chance) / chance < 1e-4);
    if (!oneIn.isEmpty())
        QCOMPARE(w->tblDrops->model()->index(row, DropsTableModel::ChanceColumn).data().toString(), oneIn);
    // Every row shown is one the search asked for: its source's or its area's name has the words.
    const QStringList words = search.split(u' ');
    for (int r = 0; r < w->tblDrops->model()->rowCount(); ++r) {
        // The blank between the two names keeps a word from matching across the seam. Each word
        // may be found in either name, and the names are lowered because the search words are
        // written in small letters.
        const QString names = (w->tblDrops->model()->index(r, DropsTableModel::SourceColumn).data().toString() + u' '
                               + w->tblDrops->model()->index(r, DropsTableModel::AreaColumn).data().toString())
                                  .toLower();
        for (const QString &word : words)
            QVERIFY2(names.contains(word), qPrintable(names));
        QCOMPARE(w->tblDrops->model()->index(r, DropsTableModel::RuneColumn).data().toString(), rune);
        QCOMPARE(w->tblDrops->model()->index(r, DropsTableModel::DifficultyColumn).data().toString(), QStringLiteral("Hell"));
    }
    QVERIFY(w->lblStatus->text().contains(QStringLiteral("/players 1, party 1")));
}

void TestRuneDropsWindow::sortingByHeadings()
{
    Program p(m_dir.path());
    RuneDrops *w = p.drops();
    // With every difficulty shown, the level column has a wide spread of values to sort. The order
    // is checked between neighbours, which is enough to prove it for the whole table.
    QVERIFY(clickListEntry(w->cboDifficulty, QStringLiteral("Every difficulty")));
    QTableView *t = w->tblDrops;
    // At first by chance, highest first.
    for (int r = 1; r < t->model()->rowCount(); ++r)
        QVERIFY(chanceAt(t, r - 1) >= chanceAt(t, r));
    // Monster levels as numbers: 9 before 10, not after.
    clickHeading(t, DropsTableModel::LevelColumn);
    QStringList levels = column(t, DropsTableModel::LevelColumn);
    QVERIFY(levels.size() > 100);
    for (qsizetype r = 1; r < levels.size(); ++r)
        QVERIFY2(levels[r - 1].toInt() <= levels[r].toInt(), qPrintable(levels[r - 1] + u' ' + levels[r]));
    clickHeading(t, DropsTableModel::LevelColumn);
    levels = column(t, DropsTableModel::LevelColumn);
    // Strictly greater, so that a column of equal levels, which would pass the rising check above,
    // cannot pass here.
    QVERIFY(levels.first().toInt() > levels.last().toInt());
    // "1 in N" by the chance it stands for, lowest chance first on the first click of percent.
    clickHeading(t, DropsTableModel::PercentColumn);
    for (int r = 1; r < t->model()->rowCount(); ++r)
        QVERIFY(chanceAt(t, r - 1) <= chanceAt(t, r));
    // Text by its letters.
    clickHeading(t, DropsTableModel::SourceColumn);
    const QStringList sources = column(t, DropsTableModel::SourceColumn);
    for (qsizetype r = 1; r < sources.size(); ++r)
        QVERIFY(sources[r - 1].compare(sources[r], Qt::CaseInsensitive) <= 0);
    // A cut cell's whole text is in its tooltip.
    const QModelIndex area = t->model()->index(0, DropsTableModel::AreaColumn);
    // The tooltip must carry the full text even when the column is too narrow to show it.
    QCOMPARE(area.data(Qt::ToolTipRole).toString(), area.data().toString());
}

void TestRuneDropsWindow::playersAndParty()
{
    Program p(m_dir.path());
    RuneDrops *w = p.drops();
    QVERIFY(clickListEntry(w->cboRune, QStringLiteral("Ist")));
    typeInto(w->txtSearch, QStringLiteral("countess"));
    // Looks the row up again on every call, since a new number of players or party changes the
    // chances and may move the rows.
    auto countess = [w] {
        return chanceAt(w->tblDrops, rowOf(w->tblDrops, QStringLiteral("The Countess"), QStringLiteral("superunique")));
    };
    const double alone = countess();
    // Two players lower NoDrop no more than one: floor(1 + 1/2) is 1.
    typeInto(w->spnPlayers, QStringLiteral("2"));
    QCOMPARE(w->spnPlayers->value(), 2);
    QCOMPARE(countess(), alone);
    typeInto(w->spnPlayers, QStringLiteral("3"));
    // With three players and a party of one the count is floor(1 + 2/2), which is 2, so NoDrop is
    // lowered for the first time.
    const double three = countess();
    QVERIFY2(three > alone, qPrintable(QStringLiteral("%1 %2").arg(alone).arg(three)));
    QVERIFY(w->lblStatus->text().contains(QStringLiteral("/players 3, party 1")));
    // The party near the killer lowers it as well, from the third: floor(1 + 1 + 1/2) is 2.
    typeInto(w->spnParty, QStringLiteral("2"));
    QCOMPARE(countess(), three);
    typeInto(w->spnParty, QStringLiteral("3"));
    // At three players and a party of three the count is floor(1 + 1 + 2/2), which is 3, one more
    // than before.
    QVERIFY(countess() > three);
    // It cannot pass the players in the game.
    typeInto(w->spnPlayers, QStringLiteral("8"));
    // The players are raised first because their number is the party box's upper limit. At the
    // earlier limit of 3 an 8 could not be typed.
    typeInto(w->spnParty, QStringLiteral("8"));
    QCOMPARE(w->spnParty->value(), 8);
    typeInto(w->spnPlayers, QStringLiteral("3"));
    // Lowering the players from 8 to 3 pulls down the party's value as well as its maximum; a
    // limit changed alone would leave a party of 8 in a game of 3.
    QCOMPARE(w->spnParty->value(), 3);
    QCOMPARE(w->spnParty->maximum(), 3);
}

void TestRuneDropsWindow::questKillsApartAndTheNotes()
{
    Program p(m_dir.path());
    RuneDrops *w = p.drops();
    // Only telling parts of the note are checked, so the rest of its wording may change freely.
    QVERIFY(w->lblNote->text().contains(QStringLiteral("Terror zones and heralds are not in the tables' rules")));
    QVERIFY(w->lblNote->text().contains(QStringLiteral("at least one")));
    typeInto(w->txtSearch, QStringLiteral("baal"));
    const int boss = rowOf(w->tblDrops, QStringLiteral("Baal"), QStringLiteral("boss"));
    const int quest = rowOf(w->tblDrops, QStringLiteral("Baal"), QStringLiteral("quest kill"));
    QVERIFY(boss >= 0 && quest >= 0);
    // The quest kill has a row of its own with a better chance. Folding it into the boss row would
    // overstate what an ordinary kill gives.
    QVERIFY(chanceAt(w->tblDrops, quest) > chanceAt(w->tblDrops, boss));
    // Hidden while only Baal is searched for, which shows that the later search for Duriel is what
    // brings the label up.
    QVERIFY(!w->lblDuriel->isVisible());
    // Duriel's reading is said where he is shown.
    typeInto(w->txtSearch, QStringLiteral("duriel"));
    QVERIFY(rowOf(w->tblDrops, QStringLiteral("Duriel"), QStringLiteral("boss")) >= 0);
    QTRY_VERIFY(w->lblDuriel->isVisible());
    QVERIFY(w->lblDuriel->text().contains(QStringLiteral("Duriel")));
}

void TestRuneDropsWindow::whatASourceDrops()
{
    Program p(m_dir.path());
    RuneDrops *w = p.drops();
    QVERIFY(clickListEntry(w->cboRune, QStringLiteral("Ist")));
    typeInto(w->txtSearch, QStringLiteral("countess"));
    const int row = rowOf(w->tblDrops, QStringLiteral("The Countess"), QStringLiteral("superunique"));
    QVERIFY(row >= 0);
    // Enter on the row turns to what that source drops.
    w->tblDrops->setFocus();
    // Return acts on the current row, so the row is made current and the table given the focus
    // before the key is sent.
    w->tblDrops->setCurrentIndex(w->tblDrops->model()->index(row, 0));
    QTest::keyClick(w->tblDrops, Qt::Key_Return);
    QTRY_COMPARE(w->tabWays->currentIndex(), 1);
    QVERIFY2(w->lblSource->text().startsWith(QStringLiteral("The Countess, Hell: superunique")), qPrintable(w->lblSource->text()));
    QCOMPARE(w->lstSources->currentIndex().data().toString(), QStringLiteral("The Countess, Hell"));
    const QAbstractItemModel *runes = w->tblSourceRunes->model();
    // One row for each of the 33 runes, in order of their numbers and also for those the source
    // cannot drop. A row is therefore the rune's number less one: Ist is the 24th and stands in
    // row 23.
    QCOMPARE(runes->rowCount(), 33);
    QCOMPARE(runes->index(23, dropsui::SourceRunesModel::RuneColumn).data().toString(), QStringLiteral("Ist"));
    // The same text as in the Ist row of knownFigures, so the two pages must agree on the chance.
    QCOMPARE(runes->index(23, dropsui::SourceRunesModel::ChanceColumn).data().toString(), QStringLiteral("1 in 236"));
    // The Countess drops no rune above Ist.
    QCOMPARE(runes->index(32, dropsui::SourceRunesModel::ChanceColumn).data().toString(), QStringLiteral("never"));
    // Choosing another source in the list.
    typeInto(w->txtSearch, QStringLiteral("hell bovine"));
    w->lstSources->setFocus();
    // The search narrows the source list too, so Home lands on a Hell Bovine entry. The list has
    // the focus, since the key would otherwise go to the search box.
    QTest::keyClick(w->lstSources, Qt::Key_Home);
    QTRY_VERIFY(w->lblSource->text().startsWith(QStringLiteral("Hell Bovine")));
}

void TestRuneDropsWindow::runesTheStashMisses()
{
    Program p(m_dir.path());
    RuneDrops *w = p.drops();
    QVERIFY(clickListEntry(w->cboRune, QStringLiteral("The runes my chosen word is missing")));
    QVERIFY(w->lblStatus->text().startsWith(QStringLiteral("The Rune Stash is not open")));
    // Without an open stash there is no chosen word, and the table stays empty instead of falling
    // back to other runes.
    QCOMPARE(w->tblDrops->model()->rowCount(), 0);

    p.h->navigation->goTo(WindowId::RuneStash, w);
    auto *stash = qobject_cast<RuneStash *>(p.h->navigation->window(WindowId::RuneStash));
    QVERIFY(stash);
    // Owning an Ith, Enigma misses Jah and Ber; Steel misses Tir and El.
    stash->setCount(6, 1);
    // The word is found by its name, so the test does not depend on how the stash sorts its table.
    // Making the row current is what chooses the word.
    for (int r = 0; r < stash->tblWords->model()->rowCount(); ++r)
        if (stash->tblWords->model()->index(r, StashTableModel::NameColumn).data().toString() == QLatin1String("Enigma"))
            stash->tblWords->setCurrentIndex(stash->tblWords->model()->index(r, 0));
    // The rune box still stands on the missing runes from before. Coming back from the stash must
    // refresh the list for the word chosen meanwhile.
    QVERIFY(triggerMenu(stash, {"&Menu", "&Rune Section", "Rune &Drops"}));
    QTRY_VERIFY(w->isVisible());
    // Keeps the text up to the second colon, if there is one, so that whatever the status line
    // says after the runes does not matter.
    QCOMPARE(w->lblStatus->text().section(u':', 0, 1), QStringLiteral("The runes Enigma is missing: Ber, Jah"));
    QStringList shown = column(w->tblDrops, DropsTableModel::RuneColumn);
    shown.removeDuplicates();
    shown.sort();
    QCOMPARE(shown, (QStringList{"Ber", "Jah"}));

    QVERIFY(clickListEntry(w->cboRune, QStringLiteral("Every rune the stash misses")));
    shown = column(w->tblDrops, DropsTableModel::RuneColumn);
    shown.removeDuplicates();
    shown.sort();
    // Both words count here: Ber and Jah from Enigma, El and Tir from Steel. Ith is left out
    // because the stash holds one.
    QCOMPARE(shown, (QStringList{"Ber", "El", "Jah", "Tir"}));
}

void TestRuneDropsWindow::stashPaneNamesTheBestPlacesAndLinks()
{
    Program p(m_dir.path());
    auto *stash = p.h->show<RuneStash>(WindowId::RuneStash);
    for (int r = 0; r < stash->tblWords->model()->rowCount(); ++r)
        if (stash->tblWords->model()->index(r, StashTableModel::NameColumn).data().toString() == QLatin1String("Enigma"))
            stash->tblWords->setCurrentIndex(stash->tblWords->model()->index(r, 0));
    // The places stand on the plan's page, under the plan.
    QTabBar *tabs = stash->tabsWord->tabBar();
    // The tab is found by its text, so pages may be moved without breaking this. A real click is
    // used, as the pane is visible only while its page is in front.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String("&Plan"))
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    MissingRunePlaces *pane = stash->paneDrops;
    QTRY_VERIFY(pane->isVisible());
    QVERIFY2(pane->lblPlaces->text().startsWith(QStringLiteral("Where they drop best, per kill at /players 1, party 1")),
             qPrintable(pane->lblPlaces->text()));
    QStringList lines;
    // The lines are rich text because of their links. The markup is dropped and runs of white
    // space become single blanks, so that the plain words can be compared.
    for (QLabel *line : pane->runeLines())
        lines << QTextDocumentFragment::fromHtml(line->text()).toPlainText().simplified();
    // Three and not two, as init() emptied the stash and no Ith is owned in this test.
    QCOMPARE(lines.size(), 3); // Ith, Ber and Jah
    for (const QString &line : lines) {
        // Each place ends in a number of kills, so three times " kills" means three places per
        // rune.
        QVERIFY2(line.count(QStringLiteral(" kills")) == 3, qPrintable(line));
        QVERIFY(line.contains(QStringLiteral(", Hell, 1 in ")));
    }
    // The lines follow the runes' numbers, 6, 30 and 31, and not the word's spelling, Jah + Ith +
    // Ber.
    QVERIFY(lines[0].startsWith(QStringLiteral("Ith: ")));
    QVERIFY(lines[1].startsWith(QStringLiteral("Ber: ")));
    QVERIFY(lines[2].startsWith(QStringLiteral("Jah: ")));

    // /players in the drops window is the pane's too.
    RuneDrops *w = p.drops();
    typeInto(w->spnPlayers, QStringLiteral("5"));
    // The pane follows the other window's setting while both are open, without the stash being
    // opened anew.
    QTRY_VERIFY(pane->lblPlaces->text().contains(QStringLiteral("/players 5")));

    // The rune's name is a link to the drops window on that rune.
    QVERIFY(clickListEntry(w->cboRune, QStringLiteral("El")));
    p.h->navigation->goTo(WindowId::RuneStash, w);
    // The labels are asked for again, since the change of /players may have replaced them.
    // value(1) gives a null pointer if there are fewer than two lines, which the next check
    // catches.
    QLabel *ber = pane->runeLines().value(1);
    QTRY_VERIFY(ber && ber->isVisible());
    // The name stands at the start of the line's first row.
    QTest::mouseClick(ber, Qt::LeftButton, {},
                      QPoint(ber->contentsRect().left() + 4, ber->contentsRect().top() + ber->fontMetrics().height() / 2));
    QTRY_VERIFY(w->isVisible());
    // Ber is also the window's first choice, which is why El was chosen before the click: only the
    // link can have brought Ber back.
    QCOMPARE(w->cboRune->currentText(), QStringLiteral("Ber"));
    QCOMPARE(w->tabWays->currentIndex(), 0);
}

void TestRuneDropsWindow::chosenGameKeptBetweenRuns()
{
    {
        // The inner block ends the first run, so the second Program can know the choices only from
        // the file.
        Program p(m_dir.path());
        RuneDrops *w = p.drops();
        QCOMPARE(w->cboTables->currentText(), QStringLiteral("Resurrected 3.2"));
        QVERIFY(clickListEntry(w->cboTables, QStringLiteral("Classic 1.14d")));
        QVERIFY(w->lblStatus->text().contains(QStringLiteral("classic 1.14d tables")));
        typeInto(w->spnPlayers, QStringLiteral("7"));
    }
    QFile state(dropsui::dropsStatePath());
    QVERIFY(state.open(QIODevice::ReadOnly));
    // Compared byte for byte, with the order of the keys and the CRLF line ends. A shipped game
    // writes no line for a folder, and the untouched party is written as 1.
    QCOMPARE(state.readAll(), QByteArray("[Drops]\r\nFormat=1\r\nGame=classic-1.14d\r\nPlayers=7\r\nParty=1\r\n"));
    Program again(m_dir.path());
    RuneDrops *w = again.drops();
    QCOMPARE(w->cboTables->currentText(), QStringLiteral("Classic 1.14d"));
    QCOMPARE(w->spnPlayers->value(), 7);
    QVERIFY(again.h->messenger.messages.isEmpty());
}

void TestRuneDropsWindow::tablesFromAFolder()
{
    // A mod's excel folder: the four tables alone, without names or placements.
    const QString shipped = drops::shippedTablesFolder(drops::GameTables::Resurrected32);
    const QString excel = m_dir.filePath(QStringLiteral("My Mod/excel"));
    // Only these four files are copied, so names and placements have to come from elsewhere. The
    // blank in "My Mod" also takes such a path through the state file and back.
    QVERIFY(copyFolder(shipped, excel, {"treasureclassex.txt", "monstats.txt", "superuniques.txt", "levels.txt"}));
    {
        Program p(m_dir.path());
        RuneDrops *w = p.drops();
        int asked = 0;
        // The hook takes the place of the folder dialog, which would wait for a person. Counting
        // the calls shows that one choice asks once.
        w->chooseFolder = [&] {
            ++asked;
            return excel;
        };
        // The list is made anew with the folder in it.
        clickListEntry(w->cboTables, QStringLiteral("Tables from a folder..."));
        QCOMPARE(asked, 1);
        QVERIFY(p.h->messenger.messages.isEmpty());
        QCOMPARE(w->cboTables->currentText(), QStringLiteral("Folder: ") + QDir::toNativeSeparators(excel));
        // The shipped names and placements serve the folder's tables.
        typeInto(w->txtSearch, QStringLiteral("baal"));
        QVERIFY(rowOf(w->tblDrops, QStringLiteral("Baal"), QStringLiteral("boss")) >= 0);
        // A chooser cancelled leaves the folder in use.
        w->chooseFolder = [] { return QString(); };
        clickListEntry(w->cboTables, QStringLiteral("Tables from a folder..."));
        // An empty path stands for a cancelled dialog. The box must go back to the folder's entry
        // and not remain on "Tables from a folder...", which names no tables.
        QCOMPARE(w->cboTables->currentText(), QStringLiteral("Folder: ") + QDir::toNativeSeparators(excel));
    }
    Program again(m_dir.path());
    QCOMPARE(again.drops()->cboTables->currentText(), QStringLiteral("Folder: ") + QDir::toNativeSeparators(excel));
}

void TestRuneDropsWindow::damagedFolderKeepsTheTablesInUse()
{
    const QString shipped = drops::shippedTablesFolder(drops::GameTables::Resurrected32);
    const QString excel = m_dir.filePath(QStringLiteral("broken"));
    QVERIFY(copyFolder(shipped, excel, {"monstats.txt", "superuniques.txt", "levels.txt"}));
    // Three tables are whole and the fourth is not: its heading has just two columns, and "many"
    // stands where the number of picks belongs.
    QVERIFY(write(QDir(excel).filePath(QStringLiteral("treasureclassex.txt")), "Treasure Class\tPicks\nAct 1\tmany\n"));
    Program p(m_dir.path());
    RuneDrops *w = p.drops();
    // Counted before the failed choice, to show afterwards that the table still holds as many
    // rows.
    const int rows = w->tblDrops->model()->rowCount();
    w->chooseFolder = [&] { return excel; };
    clickListEntry(w->cboTables, QStringLiteral("Tables from a folder..."));
    QCOMPARE(p.h->messenger.messages.size(), 1);
    QVERIFY2(p.h->messenger.messages[0].contains(QStringLiteral("treasureclassex.txt")), qPrintable(p.h->messenger.messages[0]));
    QVERIFY(p.h->messenger.messages[0].endsWith(QStringLiteral("The tables of Resurrected 3.2 stay in use.")));
    QCOMPARE(w->cboTables->currentText(), QStringLiteral("Resurrected 3.2"));
    QCOMPARE(w->tblDrops->model()->rowCount(), rows);
    // init() removed the state file, so its absence shows that the refused folder was not kept for
    // the next start.
    QVERIFY(!QFile::exists(dropsui::dropsStatePath()));
}

void TestRuneDropsWindow::damagedStateFileKeptAside()
{
    const QString path = dropsui::dropsStatePath();
    // The data folder may not exist yet in test mode, and the file is written here before the
    // program has had a chance to make it.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // Everything but Players=12 is in order, so the message can only be about that line.
    QVERIFY(write(path, "[Drops]\r\nFormat=1\r\nGame=resurrected-3.2\r\nPlayers=12\r\n"));
    {
        Program p(m_dir.path());
        RuneDrops *w = p.drops();
        QCOMPARE(p.h->messenger.messages.size(), 1);
        QVERIFY(p.h->messenger.messages[0].contains(QStringLiteral("its Players is not a number from 1 to 8")));
        QVERIFY(p.h->messenger.messages[0].contains(QStringLiteral("drops.ini.bad")));
        QCOMPARE(w->spnPlayers->value(), 1);
        QVERIFY(QFile::exists(path + QStringLiteral(".bad")));
        // The file is moved aside, not copied. If it stayed in place, every later start would
        // bring the same message; the second run below checks that none comes.
        QVERIFY(!QFile::exists(path));
    }
    Program again(m_dir.path());
    again.drops();
    QVERIFY(again.h->messenger.messages.isEmpty());
}

void TestRuneDropsWindow::exportAsCsv()
{
    Program p(m_dir.path());
    RuneDrops *w = p.drops();
    const QString path = m_dir.filePath(QStringLiteral("ber.csv"));
    QString suggested;
    // Takes the place of the save dialog: it keeps the name the window suggests and answers with a
    // path in the temporary folder.
    w->chooseExportFile = [&](const QString &s) {
        suggested = s;
        return path;
    };
    QVERIFY(triggerMenu(w, {"&File", "&Export as CSV..."}));
    QVERIFY(p.h->messenger.messages.isEmpty());
    QVERIFY(suggested.endsWith(QStringLiteral("rune-drops.csv")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The text ends with a line feed, so the split leaves an empty last piece. With the heading
    // that makes two pieces more than rows: 5 rows give 7 pieces, hence the "- 2" below.
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Closed before the next export: Windows replaces no file that is open.
    file.close();
    QCOMPARE(lines.first(), drops::csvHeading().toUtf8());
    // One line per row the table holds, each for Ber in Hell at /players 1.
    QCOMPARE(lines.size() - 2, w->dropsModel()->rowCount());
    // Remembers that the Baal row was met; without it the check of the figure could be passed over
    // silently.
    bool baal = false;
    for (const QByteArray &line : lines.mid(1, lines.size() - 2)) {
        const QList<QByteArray> f = line.split(',');
        // Has to hold before the fields are read by index, the highest being 11. The plain split
        // at commas knows no quoting, so a name with a comma in it would give more than 13.
        QVERIFY2(f.size() == 13, line.constData());
        QCOMPARE(f[3], QByteArray("hell"));
        // The rune is written by its code and not its name: r30 is Ber.
        QCOMPARE(f[10], QByteArray("r30"));
        if (f[1] == "Baal" && f[2] == "boss") {
            baal = true;
            QVERIFY(std::abs(f[11].toDouble() - 0.000016025) / 0.000016025 < 1e-4);
        }
    }
    QVERIFY(baal);
    // With a search, the sources it shows.
    QVERIFY(clickListEntry(w->cboRune, QStringLiteral("Ist")));
    typeInto(w->txtSearch, QStringLiteral("countess"));
    // Makes sure the comparison of counts below is not one of zero with zero.
    QVERIFY(w->tblDrops->model()->rowCount() > 0);
    QVERIFY(triggerMenu(w, {"&File", "&Export as CSV..."}));
    QVERIFY(p.h->messenger.messages.isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> searched = file.readAll().split('\n');
    // Reopening the same QFile reads the newly written file. Its count must match the searched
    // table, so no lines of the longer first export remain.
    QCOMPARE(searched.size() - 2, w->tblDrops->model()->rowCount());
    // A place that cannot be written: said, and nothing else changes.
    const QString nowhere = m_dir.filePath(QStringLiteral("no/such/folder/x.csv"));
    w->chooseExportFile = [&](const QString &) { return nowhere; };
    QVERIFY(triggerMenu(w, {"&File", "&Export as CSV..."}));
    // Exactly one message, since both exports before it were silent. The missing folders are not
    // made for the export; the failure is reported instead.
    QCOMPARE(p.h->messenger.messages.size(), 1);
    QVERIFY(p.h->messenger.messages[0].startsWith(QStringLiteral("The drops could not be exported to ")));
}

// Widgets need a full QApplication, which this macro makes, unlike the guiless one.
QTEST_MAIN(TestRuneDropsWindow)
#include "tst_rune_drops_window.moc"
