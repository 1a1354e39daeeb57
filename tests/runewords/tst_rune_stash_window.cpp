// The rune stash window driven as a person drives it: counts by clicks on the pictures and by
// keys in the count boxes, the filters, the search, sorting by the column headings, the
// detail pane, the stash kept across a restart and a damaged stash file kept aside.

#include "support/table_records.h"

#include "support/fakes.h"

#include "runewords/finder_window.h"
#include "runewords/rune_stash_window.h"
#include "runewords/stash_file.h"
#include "common/runes.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using runewords::StashRead;

namespace {

// The fixtures pass a record number, the runeword's name, its text with CRLF line ends, the
// numbers of its runes and the numbers of its item kinds. A repeated rune is listed once: Bone
// takes two Um, yet its list is {12, 22}.
const auto record = tableRecord;

// Five runewords, not in name order.
QByteArray fixtureTable()
{
    // Many tests rest on details of these records. Bone and King's Grace are the two marked
    // "Ladder only", "Faster" occurs in three words but "Faster Cast" only in Last Wish, Enigma
    // and Last Wish tie at level 65, and no word uses Zod. Changing a record means going through
    // the expected lists of all the tests below.
    return record(1, "Steel", "Tir + El\r\n2 Sockets\r\nSwords\r\nRequired Level: 13\r\nPatch 1.09\r\n"
                              "+25% Increased Attack Speed\r\n+20% Faster Hit Recovery",
                  {1, 3}, {3})
           + record(2, "Bone", "Sol + Um + Um\r\n3 Sockets\r\nBody Armor\r\nRequired Level: 47\r\n"
                               "Patch 1.10, Ladder only when added\r\n+15 Bone Spear\r\n+2 to Necromancer Skill Levels",
                    {12, 22}, {1})
           + record(3, "Enigma", "Jah + Ith + Ber\r\n3 Sockets\r\nBody Armor\r\nRequired Level: 65\r\nPatch 1.10\r\n"
                                 "+1 to Teleport\r\n+45% Faster Run/Walk",
                    {6, 30, 31}, {1})
           + record(4, "King's Grace", "Amn + Ral + Thul\r\n3 Sockets\r\nSwords/Scepters\r\nRequired Level: 25\r\n"
                                       "Patch 1.10, Ladder only when added\r\n+100% Enhanced Damage",
                    {8, 10, 11}, {3, 16})
           + record(5, "Last Wish", "Jah + Mal + Jah + Sur + Jah + Ber\r\n6 Sockets\r\nSwords/Hammers/Axes\r\n"
                                    "Required Level: 65\r\nPatch 1.11\r\nFaster Cast Rate Is Not Here\r\n"
                                    "+330-375% Enhanced Damage",
                    {23, 29, 30, 31}, {3, 7, 14});
}

QByteArray readAll(const QString &path)
{
    // A file that cannot be opened gives the same empty array as an empty file, so where the
    // difference matters a caller has to test for existence separately.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int rune(const char *name)
{
    // Rune numbers run from 1 to 33, so 0 stands for a name that was not found. The callers index
    // arrays with the result, so the spelling must match runes::name() exactly, capitals included.
    for (int n = 1; n <= 33; ++n)
        if (runes::name(n) == QLatin1String(name))
            return n;
    return 0;
}

// The program in a temporary current folder that holds the fixture table, with the stash
// window shown.
struct Stash {
    explicit Stash(QTemporaryDir &dir) : folder(dir)
    {
        // The current folder has to change before the harness is made, because the program finds
        // its table there. The old folder is kept so that the destructor can put it back.
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        h = std::make_unique<TestHarness>();
        h->navigation->start();
        w = h->show<RuneStash>(WindowId::RuneStash);
    }
    ~Stash()
    {
        // The harness is ended by hand because a member would otherwise be destroyed only after
        // this body, when the current folder had already changed back. stashSurvivesARestart also
        // counts on this step to write a save that is still pending.
        h.reset();
        QDir::setCurrent(previous);
    }

    // What the table shows, row by row, in one column.
    QStringList column(int c) const
    {
        QStringList out;
        // Reading through the view's own model gives the rows as sorted and filtered at that
        // moment, so a row number is good only until the next change of counts, filters or order.
        const QAbstractItemModel *m = w->tblWords->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data().toString();
        return out;
    }
    QStringList names() const { return column(StashTableModel::NameColumn); }

    QString statusOf(const QString &name) const
    {
        const QAbstractItemModel *m = w->tblWords->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, StashTableModel::NameColumn).data().toString() == name)
                return m->index(r, StashTableModel::StatusColumn).data().toString();
        // A text that no status uses, so a failed comparison tells a word that was filtered out
        // from one with the wrong status.
        return QStringLiteral("(not shown)");
    }

    // The widget arrays start at 0 while rune numbers start at 1: El, rune 1, is in slot 0.
    // RuneStash::counts() differs, being indexed by the rune number itself.
    QSpinBox *count(const char *name) const { return w->RuneCount[size_t(rune(name) - 1)]; }
    RuneStone *picture(const char *name) const { return w->RunePicture[size_t(rune(name) - 1)]; }

    void clickHeader(int column) const
    {
        QHeaderView *header = w->tblWords->horizontalHeader();
        // The section's viewport position allows for sideways scrolling. Ten pixels in from its
        // left edge keeps the click off the border, where a press would resize a column instead of
        // sorting.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    }

    QTemporaryDir &folder;
    QString previous;
    std::unique_ptr<TestHarness> h;
    // Not deleted here. Once a test closes the window, as stashSurvivesARestart does, this pointer
    // must not be used again.
    RuneStash *w = nullptr;
};

void chooseEntry(QComboBox *box, const QString &text)
{
    // As with the keyboard: focus the list and step down until the entry is shown.
    box->setFocus();
    // Home goes to the first entry, so stepping down passes the whole list wherever it stood
    // before. The loop is bounded by the number of entries: a text that is not in the list leaves
    // the last entry chosen rather than hanging the test, so the caller should check the result.
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentText() != text; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

} // namespace

// Qt Test runs initTestCase() once, then init() before each test function and before each row of a
// data-driven one. A slot ending in _data supplies the rows for the slot of the same name without
// that ending.
class TestRuneStashWindow : public QObject {
    Q_OBJECT
private slots:
    // This must come before anything asks for the stash path, since init() deletes files at that
    // path.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();

    void countsByClicks();
    void countsByKeys();
    void plansAndDefaultOrder();
    void sortingByHeadings();
    void filters_data();
    void filters();
    void detailPane();
    void hugeTextInTheDetailPane();
    void tradeAwayAndGems();
    void clearAndFinderTicks();
    void stashSurvivesARestart();
    void damagedStashFile_data();
    void damagedStashFile();
    void keyboardAndScreenReaders();
    void backAndExit();

private:
    // One folder serves all the tests, and it outlives each Stash, so a second Stash in the same
    // test finds the same table again.
    QTemporaryDir m_dir;
};

void TestRuneStashWindow::init()
{
    QVERIFY(m_dir.isValid());
    // Written anew each time because hugeTextInTheDetailPane() replaces the table with its own.
    QVERIFY(write(m_dir.filePath(QStringLiteral("Runewords.csv")), fixtureTable()));
    // A failed QVERIFY returns from init() at once, so the removal further down is reached only
    // when the path has been shown to lie in the test folder.
    const QString stash = runewords::stashFilePath();
    // Never the user's own stash: Qt's test folder, which Windows does not hide with a dot.
#ifdef Q_OS_WIN
    QVERIFY(stash.contains(QLatin1String("/qttest/")));
#else
    QVERIFY(stash.contains(QLatin1String("/.qttest/")));
#endif
    QDir stashDir = QFileInfo(stash).dir();
    // The pattern takes in the files set aside as well as the stash itself. A leftover
    // stash.ini.2.bad would shift the number that damagedStashFile() expects. If the folder does
    // not exist yet, the list is empty and nothing is done.
    for (const QString &name : stashDir.entryList({QStringLiteral("stash.ini*")}, QDir::Files))
        QVERIFY(stashDir.remove(name));
}

void TestRuneStashWindow::countsByClicks()
{
    Stash s(m_dir);
    QVERIFY(s.w);
    QCOMPARE(s.w->windowTitle(), QStringLiteral("Rune Stash"));
    QCOMPARE(s.names().size(), 5);

    // A left click adds one and a right click takes one away. Bone is Sol + Um + Um, so these
    // three clicks are exactly one copy.
    clickWidget(s.picture("Um"));
    clickWidget(s.picture("Um"));
    clickWidget(s.picture("Sol"));
    QCOMPARE(s.count("Um")->value(), 2);
    QCOMPARE(s.count("Sol")->value(), 1);
    QCOMPARE(s.statusOf(QStringLiteral("Bone")), QStringLiteral("Can make 1"));

    QTest::mouseClick(s.picture("Um"), Qt::RightButton);
    QCOMPARE(s.count("Um")->value(), 1);
    QCOMPARE(s.statusOf(QStringLiteral("Bone")), QStringLiteral("Missing: Um"));
    QTest::mouseClick(s.picture("Sol"), Qt::RightButton);
    QTest::mouseClick(s.picture("Sol"), Qt::RightButton); // never below 0
    QCOMPARE(s.count("Sol")->value(), 0);
    // With one Um left, the second Um of Bone is still lacking, so Um is named although the stash
    // holds one.
    QCOMPARE(s.statusOf(QStringLiteral("Bone")), QStringLiteral("Missing: Sol, Um"));

    // Up to the limit and no further.
    s.w->setCount(rune("Zod"), 9998);
    // The first click goes from 9998 to 9999 and the second has to leave it there.
    clickWidget(s.picture("Zod"));
    clickWidget(s.picture("Zod"));
    QCOMPARE(s.count("Zod")->value(), 9999);
}

void TestRuneStashWindow::countsByKeys()
{
    Stash s(m_dir);
    QSpinBox *jah = s.count("Jah");
    jah->setFocus();
    QTest::keyClick(jah, Qt::Key_Up);
    QTest::keyClick(jah, Qt::Key_Up);
    QCOMPARE(jah->value(), 2);
    // Selecting everything first makes the typed 3 replace the 2 instead of joining it.
    QTest::keyClick(jah, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(jah, QStringLiteral("3"));
    QCOMPARE(jah->value(), 3);
    s.count("Mal")->setFocus();
    QTest::keyClicks(s.count("Mal"), QStringLiteral("1"));
    s.count("Sur")->setFocus();
    QTest::keyClicks(s.count("Sur"), QStringLiteral("1"));
    s.count("Ber")->setFocus();
    QTest::keyClick(s.count("Ber"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(s.count("Ber"), QStringLiteral("12000")); // the box takes no more than 9999
    // The digits arrive one at a time: 1200 is accepted, and the last 0 would make 12000, so that
    // key is refused. The value is therefore 1200 and not cut down to 9999.
    QCOMPARE(s.count("Ber")->value(), 1200);
    // Last Wish takes three Jah and one each of Mal, Sur and Ber, so the three Jah allow one copy
    // however many Ber there are.
    QCOMPARE(s.statusOf(QStringLiteral("Last Wish")), QStringLiteral("Can make 1"));
    QCOMPARE(s.w->counts()[size_t(rune("Ber"))], 1200);
    // One Jah fewer leaves two. Two Ber are turned into the third, and enough Ber remain for the
    // one that Last Wish itself needs.
    QTest::keyClick(jah, Qt::Key_Down);
    QCOMPARE(s.statusOf(QStringLiteral("Last Wish")), QStringLiteral("After upgrades: 2 Ber + Flawless Sapphire -> Jah"));
}

void TestRuneStashWindow::plansAndDefaultOrder()
{
    Stash s(m_dir);
    // Steel now (2 copies), King's Grace through the Cube, Bone short of one Um, Enigma and
    // Last Wish short of more.
    for (auto [name, n] : {std::pair{"Tir", 2}, {"El", 2}, {"Thul", 4}, {"Ral", 1}, {"Sol", 1}, {"Um", 1}, {"Jah", 1}})
        s.w->setCount(rune(name), n);
    QCOMPARE(s.statusOf(QStringLiteral("Steel")), QStringLiteral("Can make 2"));
    // Four Thul are just enough: three are used up to make the Amn and the fourth goes into the
    // word.
    QCOMPARE(s.statusOf(QStringLiteral("King's Grace")), QStringLiteral("After upgrades: 3 Thul + Chipped Topaz -> Amn"));
    QCOMPARE(s.statusOf(QStringLiteral("Bone")), QStringLiteral("Missing: Um"));
    QCOMPARE(s.statusOf(QStringLiteral("Enigma")), QStringLiteral("Missing: Ith, Ber"));
    // Missing runes are listed by rune number, not in the order of the recipe, which begins with
    // Jah. A number is put in front only when more than one is lacking: three Jah needed less one
    // owned gives "2 Jah".
    QCOMPARE(s.statusOf(QStringLiteral("Last Wish")), QStringLiteral("Missing: Mal, Sur, Ber, 2 Jah"));
    // Words that can be made now come first, then those an upgrade completes, then the rest by how
    // many runes they lack: Bone one, Enigma two, Last Wish five.
    QCOMPARE(s.names(), QStringList({"Steel", "King's Grace", "Bone", "Enigma", "Last Wish"}));
    // The runes column: owned ones plain, the rest marked.
    QCOMPARE(s.column(StashTableModel::RunesColumn),
             QStringList({"Tir El", "[Amn] Ral Thul", "Sol Um [Um]", "Jah [Ith] [Ber]",
                          "Jah [Mal] [Jah] [Sur] [Jah] [Ber]"}));
    QCOMPARE(s.column(StashTableModel::SocketsColumn), QStringList({"2", "3", "3", "3", "6"}));
    QCOMPARE(s.column(StashTableModel::LevelColumn), QStringList({"13", "25", "47", "65", "65"}));
    // Row 1 is King's Grace in this order. The kinds are joined by commas here, while the record's
    // text separates them with a slash.
    QCOMPARE(s.column(StashTableModel::KindsColumn).at(1), QStringLiteral("Swords, Scepters"));
    QCOMPARE(s.w->lblSummary->text(), QStringLiteral("5 of 5 runewords shown: 1 can be made now, 1 after upgrades."));
    // How close a word is, on the status of a word that lacks runes.
    const QAbstractItemModel *m = s.w->tblWords->model();
    // The tool tip adds the share at hand to the cell's text. Last Wish has six runes, and the
    // single Jah covers one of its three.
    QCOMPARE(m->index(4, StashTableModel::StatusColumn).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Missing: Mal, Sur, Ber, 2 Jah (1 of 6 runes at hand)"));

    // One more Um: Bone moves up among the makeable words.
    clickWidget(s.picture("Um"));
    QCOMPARE(s.names(), QStringList({"Steel", "Bone", "King's Grace", "Enigma", "Last Wish"}));
}

void TestRuneStashWindow::sortingByHeadings()
{
    Stash s(m_dir);
    // The first click on a heading sorts upwards and a second click on the same heading turns the
    // order round.
    s.clickHeader(StashTableModel::NameColumn);
    QCOMPARE(s.names(), QStringList({"Bone", "Enigma", "King's Grace", "Last Wish", "Steel"}));
    s.clickHeader(StashTableModel::NameColumn);
    QCOMPARE(s.names(), QStringList({"Steel", "Last Wish", "King's Grace", "Enigma", "Bone"}));
    // Another heading starts upwards again, although the name column was last sorted downwards.
    s.clickHeader(StashTableModel::LevelColumn);
    QCOMPARE(s.names(), QStringList({"Steel", "King's Grace", "Bone", "Enigma", "Last Wish"}));
    // The three words with 3 sockets stand as Bone, Enigma, King's Grace. The level order of the
    // click before, with King's Grace ahead of Bone, does not carry over into the ties.
    s.clickHeader(StashTableModel::SocketsColumn);
    QCOMPARE(s.names(), QStringList({"Steel", "Bone", "Enigma", "King's Grace", "Last Wish"}));
    // The order chosen stays when the counts change.
    s.clickHeader(StashTableModel::NameColumn);
    // One Tir and one El make Steel possible. The default order would then move it to the top, but
    // under the name heading it has to stay last.
    s.w->setCount(rune("Tir"), 1);
    s.w->setCount(rune("El"), 1);
    QCOMPARE(s.names(), QStringList({"Bone", "Enigma", "King's Grace", "Last Wish", "Steel"}));
    s.clickHeader(StashTableModel::StatusColumn);
    QCOMPARE(s.names().first(), QStringLiteral("Steel"));
}

void TestRuneStashWindow::filters_data()
{
    // The column names and types must agree with the QFETCH lines in filters(). Level 0 means no
    // limit. The lists in "shown" are in the default order for an empty stash: Steel lacks two
    // runes, the next three words lack three each and follow by level, and Last Wish lacks six.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sockets");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("ladder");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");

    // A word matches when the kind is any one of those it lists, so King's Grace and Last Wish
    // count as sword words too.
    QTest::newRow("kind Swords") << "Swords" << "Any" << 0 << true << "" << QStringList{"Steel", "King's Grace", "Last Wish"};
    QTest::newRow("kind Armors") << "Armors" << "Any" << 0 << true << "" << QStringList{"Bone", "Enigma"};
    QTest::newRow("kind Wands") << "Wands" << "Any" << 0 << true << "" << QStringList{};
    QTest::newRow("3 sockets") << "Any kind" << "3" << 0 << true << "" << QStringList{"King's Grace", "Bone", "Enigma"};
    QTest::newRow("6 sockets") << "Any kind" << "6" << 0 << true << "" << QStringList{"Last Wish"};
    // The limit is inclusive: Bone needs exactly level 47 and stays.
    QTest::newRow("level 47") << "Any kind" << "Any" << 47 << true << "" << QStringList{"Steel", "King's Grace", "Bone"};
    QTest::newRow("no ladder-only") << "Any kind" << "Any" << 0 << false << "" << QStringList{"Steel", "Enigma", "Last Wish"};
    QTest::newRow("search teleport") << "Any kind" << "Any" << 0 << true << "teleport" << QStringList{"Enigma"};
    // Capitals make no difference: the records write "Faster".
    QTest::newRow("search faster") << "Any kind" << "Any" << 0 << true << "FASTER" << QStringList{"Steel", "Enigma", "Last Wish"};
    QTest::newRow("search faster cast") << "Any kind" << "Any" << 0 << true << "faster cast" << QStringList{"Last Wish"};
    QTest::newRow("search name") << "Any kind" << "Any" << 0 << true << "king" << QStringList{"King's Grace"};
    // Every part of the search has to be found in the same word. Enigma has "faster" and
    // "teleport" but no "damage", and Last Wish has "faster" and "damage" but no "teleport".
    QTest::newRow("search no match") << "Any kind" << "Any" << 0 << true << "faster teleport damage" << QStringList{};
    // The filters work together. Swords leaves three words, level 30 drops Last Wish, leaving out
    // ladder-only words drops King's Grace, and Steel still matches "attack".
    QTest::newRow("all at once") << "Swords" << "Any" << 30 << false << "attack" << QStringList{"Steel"};
}

void TestRuneStashWindow::filters()
{
    QFETCH(QString, kind);
    QFETCH(QString, sockets);
    QFETCH(int, level);
    QFETCH(bool, ladder);
    QFETCH(QString, search);
    QFETCH(QStringList, shown);

    // Each row gets a new window, so the filters start from their defaults and no row depends on
    // the one before.
    Stash s(m_dir);
    chooseEntry(s.w->cboKind, kind);
    QCOMPARE(s.w->cboKind->currentText(), kind);
    chooseEntry(s.w->cboSockets, sockets);
    if (level > 0) {
        s.w->spnLevel->setFocus();
        QTest::keyClick(s.w->spnLevel, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(s.w->spnLevel, QString::number(level));
    }
    QCOMPARE(s.w->spnLevel->value(), level);
    // A click only toggles the box, and it starts ticked, so it is clicked just for the rows that
    // want it off.
    if (!ladder)
        clickWidget(s.w->chkLadder);
    QCOMPARE(s.w->chkLadder->isChecked(), ladder);
    s.w->txtSearch->setFocus();
    QTest::keyClicks(s.w->txtSearch, search);
    QCOMPARE(s.names(), shown);
    // The summary begins with the number of words shown, as in "5 of 5 runewords shown".
    QCOMPARE(s.w->lblSummary->text().section(u' ', 0, 0), QString::number(shown.size()));

    // Emptying the search box and going back to "Any" shows every word again.
    s.w->txtSearch->clear();
    chooseEntry(s.w->cboKind, QStringLiteral("Any kind"));
    chooseEntry(s.w->cboSockets, QStringLiteral("Any"));
    s.w->spnLevel->setValue(0);
    s.w->chkLadder->setChecked(true);
    QCOMPARE(s.names().size(), 5);
}

void TestRuneStashWindow::detailPane()
{
    Stash s(m_dir);
    s.w->setCount(rune("Thul"), 4);
    s.w->setCount(rune("Ral"), 1);
    QTableView *table = s.w->tblWords;
    // The row is looked up by name because the counts just set decide where the word stands.
    const int row = s.names().indexOf(QStringLiteral("King's Grace"));
    QVERIFY(row >= 0);
    // visualRect() gives viewport coordinates, so the click goes to the viewport and not to the
    // table widget.
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    const QString detail = s.w->txtDetail->toPlainText();
    // The record's CRLF line ends must arrive in the pane as single line feeds.
    QVERIFY2(detail.startsWith(QStringLiteral("King's Grace\n\nAmn + Ral + Thul\n3 Sockets\n")), qPrintable(detail));
    QVERIFY2(detail.contains(QStringLiteral("+100% Enhanced Damage")), qPrintable(detail));
    QVERIFY2(detail.contains(QStringLiteral("in the Horadric Cube, in this order:\n  3 Thul + Chipped Topaz -> Amn\n"
                                            "Gems: 1 Chipped Topaz")),
             qPrintable(detail));

    // The pane follows the counts of the word it shows.
    s.w->setCount(rune("Amn"), 1);
    // With an Amn in the stash no upgrade is needed any more, and the single Ral limits the word
    // to one copy.
    QVERIFY2(s.w->txtDetail->toPlainText().endsWith(QStringLiteral("You can make it now, 1 time.")),
             qPrintable(s.w->txtDetail->toPlainText()));
    s.w->setCount(rune("Amn"), 0);
    s.w->setCount(rune("Thul"), 1);
    // One Thul is too few to make an Amn, so the plan falls back to what is missing. Ral and Thul
    // are the two runes at hand.
    QVERIFY2(s.w->txtDetail->toPlainText().endsWith(QStringLiteral("Missing: Amn\n2 of its 3 runes are at hand.")),
             qPrintable(s.w->txtDetail->toPlainText()));
}

// A runeword text far longer than any real one, with a line of 1 MB and 5,000 lines of
// stats, reaches the detail pane as lines the box can lay out, cut with a line that says so.
void TestRuneStashWindow::hugeTextInTheDetailPane()
{
    // The x line is 1,048,576 characters without a break, and it stands before the 5,000 short
    // lines, so the cut has to fall among those.
    QByteArray text = "Ber + Jah\r\n2 Sockets\r\nArmors\r\nRequired Level: 65\r\nPatch 1.10\r\n";
    text += QByteArray(1 << 20, 'x');
    for (int i = 0; i < 5000; ++i)
        text += "\r\n+" + QByteArray::number(i) + " to Strength";
    // The table must be replaced before the Stash is made, as the program starts with whatever is
    // in the folder then.
    QVERIFY(write(m_dir.filePath(QStringLiteral("Runewords.csv")), record(1, "Huge", text, {30, 31}, {1})));
    Stash s(m_dir);
    QCOMPARE(s.names(), QStringList{QStringLiteral("Huge")});
    QTableView *table = s.w->tblWords;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(0, 0)).center());
    const QString detail = s.w->txtDetail->toPlainText();
    QVERIFY(detail.startsWith(QStringLiteral("Huge\n\nBer + Jah\n2 Sockets\n")));
    const QString notice = QStringLiteral("[The rest of this runeword's text is too long to show here.]");
    QVERIFY(detail.contains(notice));
    // The plan comes after the cut, so shortening a long text must not remove it from the end of
    // the pane.
    QVERIFY2(detail.endsWith(QStringLiteral("Missing: Ber, Jah\n0 of its 2 runes are at hand.")), qPrintable(detail.right(200)));
    const QStringList lines = detail.split(u'\n');
    // At most 4096 characters to a line, the x line needs at least 256 pieces. The 5,000 lines of
    // stats would exceed this bound by themselves, so it shows that they were cut.
    QVERIFY2(lines.size() < 2100, qPrintable(QString::number(lines.size())));
    qsizetype longest = 0;
    for (const QString &line : lines)
        longest = std::max(longest, line.size());
    QVERIFY2(longest <= 4096, qPrintable(QString::number(longest)));
    // Nothing of the text itself is lost up to the cut: the 1 MB line arrives whole, in pieces.
    QCOMPARE(QString(detail).remove(notice).count(u'x'), qsizetype(1) << 20);
}

void TestRuneStashWindow::tradeAwayAndGems()
{
    Stash s(m_dir);
    QCOMPARE(s.w->lblTradeAway->text(), QStringLiteral("Runes to trade away: none"));
    QCOMPARE(s.w->lblGems->text(), QStringLiteral("Gems the shown plans need: none"));
    for (auto [name, n] : {std::pair{"El", 5}, {"Thul", 4}, {"Ral", 1}, {"Zod", 2}, {"Jah", 2}, {"Mal", 1},
                           {"Sur", 1}, {"Ber", 3}})
        s.w->setCount(rune(name), n);
    // Only runes that no shown word uses are listed. Five El are more than one Steel needs, yet
    // they stay off the list because Steel uses El.
    QCOMPARE(s.w->lblTradeAway->text(), QStringLiteral("Runes to trade away: Zod (2)"));
    QCOMPARE(s.w->lblGems->text(),
             QStringLiteral("Gems the shown plans need: Chipped Topaz for 1 word; Flawless Sapphire for 1 word"));
    // Within the armours only, the sword words' runes are spare.
    chooseEntry(s.w->cboKind, QStringLiteral("Armors"));
    // Among the armours only Bone and Enigma remain, which use Sol, Um, Jah, Ith and Ber. Jah and
    // Ber are therefore kept back, while the others owned are listed with their full counts, in
    // rune order.
    QCOMPARE(s.w->lblTradeAway->text(),
             QStringLiteral("Runes to trade away: El (5), Ral (1), Thul (4), Mal (1), Sur (1), Zod (2)"));
    // The plans that needed gems belonged to King's Grace and Last Wish, which the filter now
    // hides.
    QCOMPARE(s.w->lblGems->text(), QStringLiteral("Gems the shown plans need: none"));
}

void TestRuneStashWindow::clearAndFinderTicks()
{
    Stash s(m_dir);
    s.w->setCount(rune("Ber"), 7);
    clickWidget(s.w->cmdClear->label());
    for (QSpinBox *box : s.w->RuneCount)
        QCOMPARE(box->value(), 0);

    // Without the finder there are no ticks to take.
    clickWidget(s.w->cmdTakeTicks->label());
    // This one message is the base for the check at the end of the test.
    QCOMPARE(s.h->messenger.messages.size(), 1);

    // Seven Ber are set again so that the loop below can show the ticks replacing the whole stash:
    // Ber has to end at 0, not stay at 7.
    s.w->setCount(rune("Ber"), 7);
    auto *finder = s.h->show<Form5>(WindowId::Form5);
    QVERIFY(finder);
    clickWidget(finder->Check1[size_t(rune("Sol") - 1)]);
    clickWidget(finder->Check1[size_t(rune("Um") - 1)]);
    s.h->navigation->goTo(WindowId::RuneStash, finder);
    clickWidget(s.w->cmdTakeTicks->label());
    for (int n = 1; n <= 33; ++n)
        QCOMPARE(s.w->counts()[size_t(n)], (n == rune("Sol") || n == rune("Um")) ? 1 : 0);
    // A tick stands for one rune, however many a word needs, so the second Um of Bone is missing.
    QCOMPARE(s.statusOf(QStringLiteral("Bone")), QStringLiteral("Missing: Um"));
    // Still the one message from before: taking the ticks with the finder open says nothing.
    QCOMPARE(s.h->messenger.messages.size(), 1);
}

void TestRuneStashWindow::stashSurvivesARestart()
{
    const QString path = runewords::stashFilePath();
    {
        // Each block is one run of the program: leaving it destroys the Stash, and the next block
        // starts again from the file.
        Stash s(m_dir);
        QVERIFY(!QFile::exists(path)); // nothing is written before a change
        clickWidget(s.picture("Ber"));
        s.w->setCount(rune("Jah"), 3);
        s.w->setCount(rune("Zod"), 9999);
        QVERIFY(s.w->savePending());
        QVERIFY(!QFile::exists(path)); // a pause first, so that a run of changes is written once
        // The macro keeps the event loop running while it waits, which the delayed save needs in
        // order to happen.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 5000);
        QVERIFY(!s.w->savePending());
        const StashRead read = runewords::readStashFile(path);
        QCOMPARE(read.outcome, StashRead::Outcome::Read);
        QCOMPARE(read.counts[size_t(rune("Ber"))], 1);
        // The last change, just before the program ends, is not lost.
        s.w->setCount(rune("El"), 4);
        // The block ends with this save still pending. The four El checked in the next block can
        // only have been written while the program was ending.
        QVERIFY(s.w->savePending());
    }
    {
        Stash s(m_dir);
        QCOMPARE(s.count("Ber")->value(), 1);
        QCOMPARE(s.count("Jah")->value(), 3);
        QCOMPARE(s.count("Zod")->value(), 9999);
        QCOMPARE(s.count("El")->value(), 4);
        QCOMPARE(s.count("Sol")->value(), 0);
        // The plans are those of the counts read.
        QCOMPARE(s.statusOf(QStringLiteral("Enigma")), QStringLiteral("Missing: Ith"));
        QCOMPARE(s.statusOf(QStringLiteral("Steel")), QStringLiteral("Missing: Tir"));
        // Steel and Enigma lack one rune each and come in level order. Enigma goes ahead of King's
        // Grace in spite of its higher level, because the number of missing runes is compared
        // first.
        QCOMPARE(s.names().mid(0, 2), QStringList({"Steel", "Enigma"}));
        QVERIFY(!s.w->savePending()); // reading it is no change
        QVERIFY(s.h->messenger.messages.isEmpty());
    }
    // Going to another window, or closing this one with its close box, writes at once.
    {
        Stash s(m_dir);
        s.w->setCount(rune("Sol"), 2);
        QVERIFY(triggerMenu(s.w, {QStringLiteral("&Menu"), QStringLiteral("&Back To Main")}));
        // The file is read straight after leaving, without waiting for the pause to run out.
        QCOMPARE(runewords::readStashFile(path).counts[size_t(rune("Sol"))], 2);
        s.h->navigation->goTo(WindowId::RuneStash, nullptr);
        s.w->setCount(rune("Sol"), 3);
        s.w->close();
        // Closing removes the window from the navigation, unlike going back, so s.w is not used
        // after this.
        QVERIFY(!s.h->navigation->window(WindowId::RuneStash));
        QCOMPARE(runewords::readStashFile(path).counts[size_t(rune("Sol"))], 3);
    }
}

void TestRuneStashWindow::damagedStashFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row must end the same way: the whole file is refused and no count is taken from it,
    // even where some of its lines could be read.
    QTest::newRow("garbage") << QByteArray("\x01\x02\xff\xfe not a stash at all");
    QTest::newRow("foreign ini") << QByteArray("[General]\r\ngeometry=1,2,3\r\n");
    // One more than the largest count the window allows.
    QTest::newRow("count too large") << QByteArray("[Stash]\r\nFormat=1\r\nEl=10000\r\n");
    QTest::newRow("negative count") << QByteArray("[Stash]\r\nFormat=1\r\nEl=-1\r\n");
    QTest::newRow("not a rune") << QByteArray("[Stash]\r\nFormat=1\r\nBread=3\r\n");
    QTest::newRow("rune twice") << QByteArray("[Stash]\r\nFormat=1\r\nEl=1\r\nEl=2\r\n");
    QTest::newRow("another format") << QByteArray("[Stash]\r\nFormat=2\r\nEl=1\r\n");
    QTest::newRow("no format") << QByteArray("[Stash]\r\nEl=1\r\n");
    // A file that exists but is empty counts as damaged. A missing file is a normal first start
    // and brings no message.
    QTest::newRow("empty") << QByteArray();
    // The header is in order and semicolons begin a comment in an ini file, so it is the size that
    // rules this one out.
    QTest::newRow("too large") << QByteArray("[Stash]\r\nFormat=1\r\n") + QByteArray(70000, ';');
}

void TestRuneStashWindow::damagedStashFile()
{
    QFETCH(QByteArray, bytes);
    const QString path = runewords::stashFilePath();
    // The folder may not exist yet, since a stash is written only after a first change.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(write(path, bytes));
    // An older damaged file already aside keeps its name.
    QVERIFY(write(path + QStringLiteral(".bad"), "older"));

    Stash s(m_dir);
    QCOMPARE(s.h->messenger.messages.size(), 1);
    const QString message = s.h->messenger.messages.first();
    // The name with plain .bad is taken by the older file, so the next one gets the number 2. The
    // message has to give the user both the original path and the new name.
    QVERIFY2(message.contains(QDir::toNativeSeparators(path)) && message.contains(QLatin1String("stash.ini.2.bad"))
                 && message.contains(QLatin1String("starts empty")),
             qPrintable(message));
    // The damaged file is moved, not copied, and its bytes must arrive unchanged.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(readAll(path + QStringLiteral(".2.bad")), bytes);
    QCOMPARE(readAll(path + QStringLiteral(".bad")), QByteArray("older"));
    for (QSpinBox *box : s.w->RuneCount)
        QCOMPARE(box->value(), 0);

    // The next change writes a fresh stash; the damaged file stays aside.
    s.w->setCount(rune("Lo"), 2);
    // Saving directly skips the pause that follows a change.
    s.w->saveNow();
    QCOMPARE(runewords::readStashFile(path).counts[size_t(rune("Lo"))], 2);
    QCOMPARE(readAll(path + QStringLiteral(".2.bad")), bytes);
    QCOMPARE(s.h->messenger.messages.size(), 1); // said once
}

void TestRuneStashWindow::keyboardAndScreenReaders()
{
    Stash s(m_dir);
    s.w->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the Tab
    // walk cannot start before this.
    QVERIFY(QTest::qWaitForWindowActive(s.w));
    // Tab goes in reading order: the 33 counts row by row, the four buttons, the filters, the
    // table and the detail pane, then round again.
    s.count("El")->setFocus();
    QStringList stops;
    // There are 44 stops: 33 counts, 4 buttons, 5 filters, the table and the detail pane. Three
    // more steps show that the walk starts again at the first count.
    for (int i = 0; i < 47; ++i) {
        QWidget *at = QApplication::focusWidget();
        QVERIFY(at);
        stops << at->objectName();
        // The key goes to whichever widget has the focus. A table or text box that kept Tab for
        // itself would show up as the same name twice in a row.
        QTest::keyClick(at, Qt::Key_Tab);
    }
    QStringList expected;
    for (int i = 0; i < 33; ++i)
        expected << QStringLiteral("RuneCount%1").arg(i);
    expected << "Clear" << "Take the finder's ticks" << "Back To Main" << "Exit Program" << "cboKind" << "cboSockets" << "spnLevel" << "chkLadder"
             << "txtSearch" << "tblWords" << "txtDetail" << "RuneCount0" << "RuneCount1" << "RuneCount2";
    QCOMPARE(stops, expected);

    // Every control that takes the focus has a name for a screen reader.
    QList<QWidget *> focusable;
    // Left out are hidden widgets, those that pass their focus to another, scroll bars, and the
    // line edit inside a spin box, since the name belongs to the box around it.
    for (QWidget *child : s.w->findChildren<QWidget *>())
        if (child->focusPolicy() & Qt::TabFocus && child->isVisibleTo(s.w) && !child->focusProxy()
            && child->objectName() != QLatin1String("qt_spinbox_lineedit") && !child->inherits("QScrollBar"))
            focusable << child;
    // Guards the loop below, which would pass without checking anything if the conditions above
    // matched no widget.
    QVERIFY(focusable.size() >= 40);
    for (QWidget *child : focusable) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(child);
        QVERIFY(iface);
        QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), qPrintable(child->objectName()));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(s.count("Shael"))->text(QAccessible::Name),
             QStringLiteral("Shael Rune count"));
    QCOMPARE(QAccessible::queryAccessibleInterface(s.picture("Shael"))->text(QAccessible::Name),
             QStringLiteral("Shael Rune"));

    // The table reads row by row, cell by cell, as the window shows it.
    s.w->setCount(rune("Sol"), 1);
    s.w->setCount(rune("Um"), 1);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(s.w->tblWords);
    QVERIFY(table && table->tableInterface());
    QAccessibleTableInterface *cells = table->tableInterface();
    QCOMPARE(cells->rowCount(), 5);
    QCOMPARE(cells->columnCount(), int(StashTableModel::ColumnCount));
    QCOMPARE(cells->columnDescription(StashTableModel::StatusColumn), QStringLiteral("Status"));
    const int bone = s.names().indexOf(QStringLiteral("Bone"));
    QCOMPARE(cells->cellAt(bone, StashTableModel::NameColumn)->text(QAccessible::Name), QStringLiteral("Bone"));
    QCOMPARE(cells->cellAt(bone, StashTableModel::StatusColumn)->text(QAccessible::Name), QStringLiteral("Missing: Um"));
    // The window marks the rune that is lacking with brackets, "Sol Um [Um]". A screen reader gets
    // the same fact in words.
    QCOMPARE(cells->cellAt(bone, StashTableModel::RunesColumn)->text(QAccessible::Name),
             QStringLiteral("Sol, Um, Um; not owned: Um"));
}

void TestRuneStashWindow::backAndExit()
{
    Stash s(m_dir);
    s.w->setCount(rune("Gul"), 5);
    clickWidget(s.w->backButton()->label());
    QVERIFY(s.h->navigation->window(WindowId::Form1)->isVisible());
    // Going back hides the window without closing it, and the count is already in the file by
    // then.
    QVERIFY(!s.w->isVisible());
    QCOMPARE(runewords::readStashFile(runewords::stashFilePath()).counts[size_t(rune("Gul"))], 5);
    s.h->navigation->goTo(WindowId::RuneStash, s.h->navigation->window(WindowId::Form1));
    QCOMPARE(s.count("Gul")->value(), 5); // the same window, as it was left
    clickWidget(s.w->exitButton()->label());
    // The harness only counts the request to end, so the test process goes on running.
    QCOMPARE(s.h->terminator.ends, 1);
}

// The macro supplies main() with the application object that widgets need. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestRuneStashWindow)
#include "tst_rune_stash_window.moc"
