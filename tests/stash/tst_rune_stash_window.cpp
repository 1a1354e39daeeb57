// The rune stash window driven as a person drives it: counts by clicks on the pictures and by
// keys in the count boxes, the filters, the search, sorting by the column headings, the
// detail pane, the stash kept across a restart and a damaged stash file kept aside.

#include "support/table_records.h"

#include "support/fakes.h"
#include "support/named_pipe.h"

#include "libs/common/runes.h"
#include "libs/platform/message_text.h"
#include "libs/platform/orderly_end.h"
#include "libs/stash/save_import.h"
#include "libs/stash/stash_file.h"
#include "ui/runewords/finder_window.h"
#include "ui/stash/rune_stash_window.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTabBar>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using stash::StashRead;

namespace {

const auto record = tableRecord;

// Five runewords, not in name order.
QByteArray fixtureTable()
{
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
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int rune(const char *name)
{
    for (int n = 1; n <= 33; ++n)
        if (runes::name(n) == QLatin1String(name))
            return n;
    return 0;
}

// The program in a temporary current folder that holds the fixture table, with the stash
// window shown.
struct Stash {
    // `beforeShowing` runs on the harness before the window is made (to set up the fakes).
    explicit Stash(QTemporaryDir &dir, const std::function<void(TestHarness &)> &beforeShowing = {}) : folder(dir)
    {
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        h = std::make_unique<TestHarness>();
        h->navigation->start();
        if (beforeShowing)
            beforeShowing(*h);
        w = h->show<RuneStash>(WindowId::RuneStash);
    }
    ~Stash()
    {
        h.reset();
        QDir::setCurrent(previous);
    }

    // What the table shows, row by row, in one column.
    QStringList column(int c) const
    {
        QStringList out;
        const QAbstractItemModel *m = w->tblWords->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data().toString();
        return out;
    }
    QStringList names() const { return column(StashTableModel::NameColumn); }

    // The rows' names with a star in front of the starred ones.
    QStringList starred() const
    {
        QStringList out;
        const QStringList stars = column(StashTableModel::FavouriteColumn);
        const QStringList all = names();
        for (qsizetype r = 0; r < all.size(); ++r)
            if (!stars[r].isEmpty())
                out << stars[r] + all[r];
        return out;
    }

    // Chooses a row as a person does: a click on its name.
    void choose(const QString &name) const
    {
        QTableView *table = w->tblWords;
        const int row = names().indexOf(name);
        QVERIFY2(row >= 0, qPrintable(name));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(row, StashTableModel::NameColumn)).center());
        QCOMPARE(table->currentIndex().row(), row);
    }

    QString statusOf(const QString &name) const
    {
        const QAbstractItemModel *m = w->tblWords->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, StashTableModel::NameColumn).data().toString() == name)
                return m->index(r, StashTableModel::StatusColumn).data().toString();
        return QStringLiteral("(not shown)");
    }

    QSpinBox *count(const char *name) const { return w->RuneCount[size_t(rune(name) - 1)]; }
    RuneStone *picture(const char *name) const { return w->RunePicture[size_t(rune(name) - 1)]; }

    void clickHeader(int column) const
    {
        QHeaderView *header = w->tblWords->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    }

    QTemporaryDir &folder;
    QString previous;
    std::unique_ptr<TestHarness> h;
    RuneStash *w = nullptr;
};

#ifdef Q_OS_UNIX
// Opens a named pipe for writing, and at once closes it again, whenever something waits to read
// it: so that a program that opens the pipe and waits for a writer goes on (and the test fails)
// instead of waiting for good.
class PipeUnblocker {
public:
    explicit PipeUnblocker(const QString &path) : m_path(QFile::encodeName(path))
    {
        m_thread = std::thread([this] {
            while (!m_stop) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    ~PipeUnblocker()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
#endif

// Puts something other than an ordinary file at `path`: "folder", "pipe" or "link to nothing"
// (the last two Unix only).
bool makeSpecial(const QString &path, const QString &kind)
{
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
#ifdef Q_OS_UNIX
    if (kind == QLatin1String("link to nothing"))
        return QFile::link(path + QStringLiteral(".gone/nothing"), path);
    return makeNamedPipe(path);
#else
    return false;
#endif
}

void chooseEntry(QComboBox *box, const QString &text)
{
    stepToEntry(box, text);
}

} // namespace

class TestRuneStashWindow : public QObject {
    Q_OBJECT
private slots:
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
    void tradeAwayKeepsWhatAPartialPlanSpends();
    void clearAndFinderTicks();
    void stashSurvivesARestart();
    void damagedStashFile_data();
    void damagedStashFile();
    void countChangedBehindTheFirstMessage_data();
    void countChangedBehindTheFirstMessage();
    void keyboardAndScreenReaders();
    void favouritesByKeyMenuAndClick();
    void onlyFavourites();
    void favouritesSurviveARestart();
    void formatOneStashRead();
    void countLimitSaid();
    void captionsHaveRoom();
    void numberBoxesShowTheirText_data();
    void numberBoxesShowTheirText();
    void columnsTakeTheRoomAndAreKept();
    void windowSizeSplitAndPageAreKept();
    void chosenRowMarkedWithoutTheFocus_data();
    void chosenRowMarkedWithoutTheFocus();
    void backAndExit();
    void fullDiskSaidOnce();
    void specialStashFile();
    void stashFolderThatCannotBeMade();
    void twoProgramsAtOnce();
    void staleLockFromACrash();
    void lockThatNamesNoProgram_data();
    void lockThatNamesNoProgram();
    void specialFileBesideTheStash_data();
    void specialFileBesideTheStash();
    void leftoversOfACutSave_data();
    void leftoversOfACutSave();
    void followsASaveRewrittenWhileOpen();
    // These end an event loop of the application: last.
    void pendingChangeWrittenAtTheEnd();
    void pendingChangeWrittenOnSignal_data();
    void pendingChangeWrittenOnSignal();

private:
    QTemporaryDir m_dir;
};

void TestRuneStashWindow::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(write(m_dir.filePath(QStringLiteral("Runewords.csv")), fixtureTable()));
    QVERIFY(clearStashFolder()); // never the user's own stash
}

void TestRuneStashWindow::countsByClicks()
{
    Stash s(m_dir);
    QVERIFY(s.w);
    QCOMPARE(s.w->windowTitle(), QStringLiteral("Rune Stash"));
    QCOMPARE(s.names().size(), 5);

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
    QCOMPARE(s.statusOf(QStringLiteral("Bone")), QStringLiteral("Missing: Sol, Um"));

    // Up to the limit and no further.
    s.w->setCount(rune("Zod"), 9998);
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
    QCOMPARE(s.count("Ber")->value(), 1200);
    QCOMPARE(s.statusOf(QStringLiteral("Last Wish")), QStringLiteral("Can make 1"));
    QCOMPARE(s.w->counts()[size_t(rune("Ber"))], 1200);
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
    QCOMPARE(s.statusOf(QStringLiteral("King's Grace")), QStringLiteral("After upgrades: 3 Thul + Chipped Topaz -> Amn"));
    QCOMPARE(s.statusOf(QStringLiteral("Bone")), QStringLiteral("Missing: Um"));
    QCOMPARE(s.statusOf(QStringLiteral("Enigma")), QStringLiteral("Missing: Ith, Ber"));
    QCOMPARE(s.statusOf(QStringLiteral("Last Wish")), QStringLiteral("Missing: Mal, Sur, Ber, 2 Jah"));
    QCOMPARE(s.names(), QStringList({"Steel", "King's Grace", "Bone", "Enigma", "Last Wish"}));
    // The runes column: owned ones plain, the rest marked.
    QCOMPARE(s.column(StashTableModel::RunesColumn),
             QStringList({"Tir El", "[Amn] Ral Thul", "Sol Um [Um]", "Jah [Ith] [Ber]",
                          "Jah [Mal] [Jah] [Sur] [Jah] [Ber]"}));
    QCOMPARE(s.column(StashTableModel::SocketsColumn), QStringList({"2", "3", "3", "3", "6"}));
    QCOMPARE(s.column(StashTableModel::LevelColumn), QStringList({"13", "25", "47", "65", "65"}));
    QCOMPARE(s.column(StashTableModel::KindsColumn).at(1), QStringLiteral("Swords, Scepters"));
    QCOMPARE(s.w->lblSummary->text(), QStringLiteral("5 of 5 runewords shown: 1 can be made now, 1 after upgrades."));
    // How close a word is, on the status of a word that lacks runes.
    const QAbstractItemModel *m = s.w->tblWords->model();
    QCOMPARE(m->index(4, StashTableModel::StatusColumn).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Missing: Mal, Sur, Ber, 2 Jah (1 of 6 runes at hand)"));

    // One more Um: Bone moves up among the makeable words.
    clickWidget(s.picture("Um"));
    QCOMPARE(s.names(), QStringList({"Steel", "Bone", "King's Grace", "Enigma", "Last Wish"}));
}

void TestRuneStashWindow::sortingByHeadings()
{
    Stash s(m_dir);
    s.clickHeader(StashTableModel::NameColumn);
    QCOMPARE(s.names(), QStringList({"Bone", "Enigma", "King's Grace", "Last Wish", "Steel"}));
    s.clickHeader(StashTableModel::NameColumn);
    QCOMPARE(s.names(), QStringList({"Steel", "Last Wish", "King's Grace", "Enigma", "Bone"}));
    s.clickHeader(StashTableModel::LevelColumn);
    QCOMPARE(s.names(), QStringList({"Steel", "King's Grace", "Bone", "Enigma", "Last Wish"}));
    s.clickHeader(StashTableModel::SocketsColumn);
    QCOMPARE(s.names(), QStringList({"Steel", "Bone", "Enigma", "King's Grace", "Last Wish"}));
    // The order chosen stays when the counts change.
    s.clickHeader(StashTableModel::NameColumn);
    s.w->setCount(rune("Tir"), 1);
    s.w->setCount(rune("El"), 1);
    QCOMPARE(s.names(), QStringList({"Bone", "Enigma", "King's Grace", "Last Wish", "Steel"}));
    s.clickHeader(StashTableModel::StatusColumn);
    QCOMPARE(s.names().first(), QStringLiteral("Steel"));
}

void TestRuneStashWindow::filters_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sockets");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("ladder");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("kind Swords") << "Swords" << "Any" << 0 << true << "" << QStringList{"Steel", "King's Grace", "Last Wish"};
    QTest::newRow("kind Armors") << "Armors" << "Any" << 0 << true << "" << QStringList{"Bone", "Enigma"};
    QTest::newRow("kind Wands") << "Wands" << "Any" << 0 << true << "" << QStringList{};
    QTest::newRow("3 sockets") << "Any kind" << "3" << 0 << true << "" << QStringList{"King's Grace", "Bone", "Enigma"};
    QTest::newRow("6 sockets") << "Any kind" << "6" << 0 << true << "" << QStringList{"Last Wish"};
    QTest::newRow("level 47") << "Any kind" << "Any" << 47 << true << "" << QStringList{"Steel", "King's Grace", "Bone"};
    QTest::newRow("no ladder-only") << "Any kind" << "Any" << 0 << false << "" << QStringList{"Steel", "Enigma", "Last Wish"};
    QTest::newRow("search teleport") << "Any kind" << "Any" << 0 << true << "teleport" << QStringList{"Enigma"};
    QTest::newRow("search faster") << "Any kind" << "Any" << 0 << true << "FASTER" << QStringList{"Steel", "Enigma", "Last Wish"};
    QTest::newRow("search faster cast") << "Any kind" << "Any" << 0 << true << "faster cast" << QStringList{"Last Wish"};
    QTest::newRow("search name") << "Any kind" << "Any" << 0 << true << "king" << QStringList{"King's Grace"};
    QTest::newRow("search no match") << "Any kind" << "Any" << 0 << true << "faster teleport damage" << QStringList{};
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
    if (!ladder)
        clickWidget(s.w->chkLadder);
    QCOMPARE(s.w->chkLadder->isChecked(), ladder);
    s.w->txtSearch->setFocus();
    QTest::keyClicks(s.w->txtSearch, search);
    QCOMPARE(s.names(), shown);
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
    const int row = s.names().indexOf(QStringLiteral("King's Grace"));
    QVERIFY(row >= 0);
    const QRect cell = table->visualRect(table->model()->index(row, StashTableModel::NameColumn));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // The status and plan first, then the bases, then the runeword's own text.
    QCOMPARE(s.w->paneWord->lblWordName->text(), QStringLiteral("King's Grace"));
    QCOMPARE(s.w->lblPlan->text(), QStringLiteral("You can make it after these upgrades in the Horadric Cube, in this "
                                                  "order:\n  3 Thul + Chipped Topaz -> Amn\nGems: 1 Chipped Topaz"));
    const QString detail = s.w->txtDetail->toPlainText();
    QVERIFY2(detail.startsWith(QStringLiteral("King's Grace\n\nAmn + Ral + Thul\n3 Sockets\n")), qPrintable(detail));
    QVERIFY2(detail.endsWith(QStringLiteral("+100% Enhanced Damage")), qPrintable(detail));
    // On pages of their own, in that order, the bases shown first.
    QTabWidget *pages = s.w->tabsWord;
    const auto page = [pages](QWidget *w) {
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(w) || pages->widget(i) == w)
                return i;
        return -1;
    };
    QCOMPARE(page(s.w->lblPlan), 0);
    QCOMPARE(page(s.w->tblBases), 1);
    QCOMPARE(page(s.w->txtDetail), 2);
    QCOMPARE(pages->currentIndex(), 1);

    // The pane follows the counts of the word it shows.
    s.w->setCount(rune("Amn"), 1);
    QCOMPARE(s.w->lblPlan->text(), QStringLiteral("You can make it now, 1 time."));
    s.w->setCount(rune("Amn"), 0);
    s.w->setCount(rune("Thul"), 1);
    QCOMPARE(s.w->lblPlan->text(), QStringLiteral("Missing: Amn\n2 of its 3 runes are at hand."));
}

// A runeword text far longer than any real one, with a line of 1 MB and 5,000 lines of
// stats, reaches the detail pane as lines the box can lay out, cut with a line that says so.
void TestRuneStashWindow::hugeTextInTheDetailPane()
{
    QByteArray text = "Ber + Jah\r\n2 Sockets\r\nArmors\r\nRequired Level: 65\r\nPatch 1.10\r\n";
    text += QByteArray(1 << 20, 'x');
    for (int i = 0; i < 5000; ++i)
        text += "\r\n+" + QByteArray::number(i) + " to Strength";
    QVERIFY(write(m_dir.filePath(QStringLiteral("Runewords.csv")), record(1, "Huge", text, {30, 31}, {1})));
    Stash s(m_dir);
    QCOMPARE(s.names(), QStringList{QStringLiteral("Huge")});
    QTableView *table = s.w->tblWords;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(0, StashTableModel::NameColumn)).center());
    const QString detail = s.w->txtDetail->toPlainText();
    QVERIFY(detail.startsWith(QStringLiteral("Huge\n\nBer + Jah\n2 Sockets\n")));
    const QString notice = QStringLiteral("[The rest of this runeword's text is too long to show here.]");
    QVERIFY(detail.contains(notice));
    QVERIFY2(detail.endsWith(notice), qPrintable(detail.right(200)));
    QCOMPARE(s.w->lblPlan->text(), QStringLiteral("Missing: Ber, Jah\n0 of its 2 runes are at hand."));
    const QStringList lines = detail.split(u'\n');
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
    QCOMPARE(s.w->lblGems->text(), QStringLiteral("Gems: none"));
    for (auto [name, n] : {std::pair{"El", 5}, {"Thul", 4}, {"Ral", 1}, {"Zod", 2}, {"Jah", 2}, {"Mal", 1},
                           {"Sur", 1}, {"Ber", 3}})
        s.w->setCount(rune(name), n);
    QCOMPARE(s.w->lblTradeAway->text(), QStringLiteral("Runes to trade away: Zod (2)"));
    QCOMPARE(s.w->lblGems->text(), QStringLiteral("Gems: 1 Chipped Topaz, 1 Flawless Sapphire"));
    // Within the armours only, the sword words' runes are spare.
    chooseEntry(s.w->cboKind, QStringLiteral("Armors"));
    QCOMPARE(s.w->lblTradeAway->text(),
             QStringLiteral("Runes to trade away: El (5), Ral (1), Thul (4), Mal (1), Sur (1), Zod (2)"));
    QCOMPARE(s.w->lblGems->text(), QStringLiteral("Gems: none"));

    // A shopping list: of each gem, as many as the plan that needs the most of it. Last Wish
    // makes its three Jah from six Ber.
    chooseEntry(s.w->cboKind, QStringLiteral("Any kind"));
    s.w->setCount(rune("Jah"), 0);
    s.w->setCount(rune("Ber"), 7);
    QCOMPARE(s.statusOf(QStringLiteral("Last Wish")),
             QStringLiteral("After upgrades: 6 Ber + 3 Flawless Sapphire -> 3 Jah"));
    QCOMPARE(s.w->lblGems->text(), QStringLiteral("Gems: 1 Chipped Topaz, 3 Flawless Sapphire"));
    QVERIFY2(s.w->lblGems->toolTip().contains(QLatin1String("Flawless Sapphire: needed by 1 of the shown plans, at most 3 by one")),
             qPrintable(s.w->lblGems->toolTip()));
}

// Fresh stash, 2 Um, "prudence": the Um make the Mal of a word that still lacks its Tir, so
// they are not offered for trade.
void TestRuneStashWindow::tradeAwayKeepsWhatAPartialPlanSpends()
{
    QVERIFY(write(m_dir.filePath(QStringLiteral("Runewords.csv")),
                  fixtureTable()
                      + record(6, "Prudence", "Mal + Tir\r\n2 Sockets\r\nBody Armor\r\nRequired Level: 49\r\n"
                                              "Patch 1.10\r\n+25% Faster Hit Recovery",
                               {3, 23}, {1})));
    Stash s(m_dir);
    s.w->setCount(rune("Um"), 2);
    s.w->txtSearch->setFocus();
    QTest::keyClicks(s.w->txtSearch, QStringLiteral("prudence"));
    QCOMPARE(s.names(), QStringList{QStringLiteral("Prudence")});
    QCOMPARE(s.statusOf(QStringLiteral("Prudence")), QStringLiteral("Missing: Tir"));
    QTableView *table = s.w->tblWords;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(0, StashTableModel::NameColumn)).center());
    // The gem of the upgrade that helps is named too: the Cube needs it all the same.
    QCOMPARE(s.w->lblPlan->text(), QStringLiteral("Missing: Tir\n1 of its 2 runes are at hand with these upgrades.\n"
                                                  "  2 Um + Topaz -> Mal\nGems: 1 Topaz"));
    QCOMPARE(s.w->lblTradeAway->text(), QStringLiteral("Runes to trade away: none"));
    // Another word that needs neither: then they are spare.
    s.w->txtSearch->clear();
    QTest::keyClicks(s.w->txtSearch, QStringLiteral("teleport"));
    QCOMPARE(s.names(), QStringList{QStringLiteral("Enigma")});
    QCOMPARE(s.w->lblTradeAway->text(), QStringLiteral("Runes to trade away: Um (2)"));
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
    QCOMPARE(s.h->messenger.messages.size(), 1);

    s.w->setCount(rune("Ber"), 7);
    auto *finder = s.h->show<Form5>(WindowId::Form5);
    QVERIFY(finder);
    clickWidget(finder->Check1[size_t(rune("Sol") - 1)]);
    clickWidget(finder->Check1[size_t(rune("Um") - 1)]);
    s.h->navigation->goTo(WindowId::RuneStash, finder);
    clickWidget(s.w->cmdTakeTicks->label());
    for (int n = 1; n <= 33; ++n)
        QCOMPARE(s.w->counts()[size_t(n)], (n == rune("Sol") || n == rune("Um")) ? 1 : 0);
    QCOMPARE(s.statusOf(QStringLiteral("Bone")), QStringLiteral("Missing: Um"));
    QCOMPARE(s.h->messenger.messages.size(), 1);
}

void TestRuneStashWindow::stashSurvivesARestart()
{
    const QString path = stash::stashFilePath();
    {
        Stash s(m_dir);
        QVERIFY(!QFile::exists(path)); // nothing is written before a change
        clickWidget(s.picture("Ber"));
        s.w->setCount(rune("Jah"), 3);
        s.w->setCount(rune("Zod"), 9999);
        QVERIFY(s.w->savePending());
        QVERIFY(!QFile::exists(path)); // a pause first, so that a run of changes is written once
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 5000);
        QVERIFY(!s.w->savePending());
        const StashRead read = stash::readStashFile(path);
        QCOMPARE(read.outcome, StashRead::Outcome::Read);
        QCOMPARE(read.counts[size_t(rune("Ber"))], 1);
        // The last change, just before the program ends, is not lost.
        s.w->setCount(rune("El"), 4);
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
        QCOMPARE(s.names().mid(0, 2), QStringList({"Steel", "Enigma"}));
        QVERIFY(!s.w->savePending()); // reading it is no change
        QVERIFY(s.h->messenger.messages.isEmpty());
    }
    // Going to another window, or closing this one with its close box, writes at once.
    {
        Stash s(m_dir);
        s.w->setCount(rune("Sol"), 2);
        QVERIFY(triggerMenu(s.w, {QStringLiteral("&Menu"), QStringLiteral("&Back To Main")}));
        QCOMPARE(stash::readStashFile(path).counts[size_t(rune("Sol"))], 2);
        s.h->navigation->goTo(WindowId::RuneStash, nullptr);
        s.w->setCount(rune("Sol"), 3);
        s.w->close();
        QVERIFY(!s.h->navigation->window(WindowId::RuneStash));
        QCOMPARE(stash::readStashFile(path).counts[size_t(rune("Sol"))], 3);
    }
}

void TestRuneStashWindow::damagedStashFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("garbage") << QByteArray("\x01\x02\xff\xfe not a stash at all");
    QTest::newRow("foreign ini") << QByteArray("[General]\r\ngeometry=1,2,3\r\n");
    QTest::newRow("count too large") << QByteArray("[Stash]\r\nFormat=1\r\nEl=10000\r\n");
    QTest::newRow("negative count") << QByteArray("[Stash]\r\nFormat=1\r\nEl=-1\r\n");
    QTest::newRow("not a rune") << QByteArray("[Stash]\r\nFormat=1\r\nBread=3\r\n");
    QTest::newRow("rune twice") << QByteArray("[Stash]\r\nFormat=1\r\nEl=1\r\nEl=2\r\n");
    QTest::newRow("another format") << QByteArray("[Stash]\r\nFormat=3\r\nEl=1\r\n");
    QByteArray counts;
    for (int n = 1; n <= 33; ++n)
        counts += runes::name(n).toLatin1() + "=1\r\n";
    QTest::newRow("favourites cut short")
        << "[Stash]\r\nFormat=2\r\n" + counts + "[Favourites]\r\nCount=2\r\nWord=\"Bone\"\r\nWord=\"Eni";
    QTest::newRow("favourites lost at a line's end")
        << "[Stash]\r\nFormat=2\r\n" + counts + "[Favourites]\r\nCount=2\r\nWord=\"Bone\"\r\n";
    QTest::newRow("favourites in the first format") << "[Stash]\r\nFormat=1\r\n" + counts + "[Favourites]\r\nCount=0\r\n";
    QTest::newRow("no format") << QByteArray("[Stash]\r\nEl=1\r\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut at a line's end (El to Hel)")
        << QByteArray("[Stash]\r\nFormat=1\r\nEl=1\r\nEld=1\r\nTir=1\r\nNef=1\r\nEth=1\r\nIth=1\r\nTal=1\r\n"
                      "Ral=1\r\nOrt=1\r\nThul=1\r\nAmn=1\r\nSol=1\r\nShael=1\r\nDol=1\r\nHel=1\r\n");
    QTest::newRow("format twice") << QByteArray("[Stash]\r\nFormat=1\r\nFormat=1\r\n");
    QTest::newRow("too large") << QByteArray("[Stash]\r\nFormat=1\r\n") + QByteArray(70000, ';');
}

void TestRuneStashWindow::damagedStashFile()
{
    QFETCH(QByteArray, bytes);
    const QString path = stash::stashFilePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(write(path, bytes));
    // An older damaged file already aside keeps its name.
    QVERIFY(write(path + QStringLiteral(".bad"), "older"));

    Stash s(m_dir);
    QCOMPARE(s.h->messenger.messages.size(), 1);
    const QString message = s.h->messenger.messages.first();
    QVERIFY2(message.contains(QDir::toNativeSeparators(path)) && message.contains(QLatin1String("stash.ini.2.bad"))
                 && message.contains(QLatin1String("starts empty")),
             qPrintable(message));
    // As the box shows it: the paths whole, no break chance inside.
    const QString shown = platform::boundedMessage(message);
    QVERIFY2(shown.contains(QDir::toNativeSeparators(path + QStringLiteral(".2.bad"))), qPrintable(shown));
    QVERIFY(!shown.contains(QChar(0x200B)));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(readAll(path + QStringLiteral(".2.bad")), bytes);
    QCOMPARE(readAll(path + QStringLiteral(".bad")), QByteArray("older"));
    for (QSpinBox *box : s.w->RuneCount)
        QCOMPARE(box->value(), 0);

    // The next change writes a fresh stash; the damaged file stays aside.
    s.w->setCount(rune("Lo"), 2);
    s.w->saveNow();
    QCOMPARE(stash::readStashFile(path).counts[size_t(rune("Lo"))], 2);
    QCOMPARE(readAll(path + QStringLiteral(".2.bad")), bytes);
    QCOMPARE(s.h->messenger.messages.size(), 1); // said once
}

void TestRuneStashWindow::countChangedBehindTheFirstMessage_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("damagedStash"); // else a stash of `savedUm` Um, or none
    QTest::addColumn<int>("savedUm");
    QTest::addColumn<int>("messages");
    const QByteArray cut = fixtureTable() + QByteArray("6;Cut;Tir + El");
    const QByteArray damaged("[General]\r\ngarbage=1\r\n");
    QTest::newRow("damaged stash file") << fixtureTable() << damaged << 0 << 1;
    QTest::newRow("table cut short, no stash") << cut << QByteArray() << -1 << 1;
    QTest::newRow("table cut short, stash read") << cut << QByteArray() << 1 << 1;
    QTest::newRow("table cut short, damaged stash file") << cut << damaged << 0 << 2;
}

// A screen reader can set a count behind a modal message box, as the window opens with one:
// the change must find the window whole (every word planned and sorted), be planned, and be
// the count the window keeps.
void TestRuneStashWindow::countChangedBehindTheFirstMessage()
{
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, damagedStash);
    QFETCH(int, savedUm);
    QFETCH(int, messages);
    QVERIFY(write(m_dir.filePath(QStringLiteral("Runewords.csv")), table));
    const QString path = stash::stashFilePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (!damagedStash.isEmpty()) {
        QVERIFY(write(path, damagedStash));
    } else if (savedUm >= 0) {
        stash::RuneCounts saved{};
        saved[size_t(rune("Um"))] = savedUm;
        QVERIFY(stash::writeStashFile(path, saved, {}));
    }
    int changes = 0;
    Stash s(m_dir, [&changes](TestHarness &h) {
        h.messenger.onShow = [&changes] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *window = qobject_cast<RuneStash *>(top)) {
                    QSpinBox *um = window->RuneCount[size_t(rune("Um") - 1)];
                    um->setValue(um->value() + 2);
                    ++changes;
                }
            }
        };
    });
    QCOMPARE(s.h->messenger.messages.size(), messages);
    QCOMPARE(changes, messages);
    QCOMPARE(s.names().size(), 5);
    // Every change made behind a box is kept, on top of the counts read.
    const int um = std::max(savedUm, 0) + 2 * messages;
    QCOMPARE(s.count("Um")->value(), um);
    QCOMPARE(s.w->counts()[size_t(rune("Um"))], um);
    // The plans are those of the counts shown, in the order of the status.
    QCOMPARE(s.statusOf(QStringLiteral("Bone")), QStringLiteral("Missing: Sol"));
    QCOMPARE(s.names().first(), QStringLiteral("Bone"));
    QVERIFY(s.w->savePending());
    s.w->saveNow();
    QCOMPARE(stash::readStashFile(path).counts[size_t(rune("Um"))], um);
}

void TestRuneStashWindow::keyboardAndScreenReaders()
{
    Stash s(m_dir);
    s.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.w));
    // Tab goes in reading order: the 33 counts row by row, the six buttons, the filters, the
    // table, the detail pane's tabs and the page shown (class, bases), then round again.
    s.count("El")->setFocus();
    QStringList stops;
    for (int i = 0; i < 55; ++i) {
        QWidget *at = QApplication::focusWidget();
        QVERIFY(at);
        stops << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
    }
    QStringList expected;
    for (int i = 0; i < 33; ++i)
        expected << QStringLiteral("RuneCount%1").arg(i);
    expected << "Clear" << "Take the finder's ticks" << "Import from saves..." << "Rune Drops" << "Back To Main" << "Exit Program" << "cboKind" << "cboSockets" << "spnLevel" << "chkLadder"
             << "chkFavourites" << "txtSearch" << "txtBase" << "cboBaseSockets" << "cboPlace" << "tblWords" << "qt_tabwidget_tabbar" << "cboClass"
             << "tblBases" << "RuneCount0" << "RuneCount1" << "RuneCount2";
    QCOMPARE(stops, expected);

    // Every control that takes the focus has a name for a screen reader.
    QList<QWidget *> focusable;
    for (QWidget *child : s.w->findChildren<QWidget *>())
        if (child->focusPolicy() & Qt::TabFocus && child->isVisibleTo(s.w) && !child->focusProxy()
            && child->objectName() != QLatin1String("qt_spinbox_lineedit") && !child->inherits("QScrollBar"))
            focusable << child;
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
    QCOMPARE(cells->cellAt(bone, StashTableModel::RunesColumn)->text(QAccessible::Name),
             QStringLiteral("Sol, Um, Um; not owned: Um"));
}

// A star by Ctrl+D on the chosen row, by the entry of the table's own menu and by a click on
// the star cell; the column reads as a star to the eye and as words to a screen reader.
void TestRuneStashWindow::favouritesByKeyMenuAndClick()
{
    Stash s(m_dir);
    s.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.w));
    QTableView *table = s.w->tblWords;
    s.choose(QStringLiteral("Enigma"));
    QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(s.starred(), QStringList{QStringLiteral("\u2605Enigma")});
    QVERIFY(s.w->savePending()); // kept as the counts are
    QAccessibleInterface *cells = QAccessible::queryAccessibleInterface(table);
    const int enigma = s.names().indexOf(QStringLiteral("Enigma"));
    QCOMPARE(cells->tableInterface()->cellAt(enigma, StashTableModel::FavouriteColumn)->text(QAccessible::Name),
             QStringLiteral("Favourite"));
    QCOMPARE(cells->tableInterface()->cellAt(0, StashTableModel::FavouriteColumn)->text(QAccessible::Name),
             QStringLiteral("Not a favourite"));

    // The table's menu (right click, the menu key): its entry is ticked for a starred word,
    // and choosing it takes the star away; on another word it stars that one.
    auto chooseMenuEntry = [&](bool ticked) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *entry = nullptr;
            for (QAction *a : menu->actions())
                if (a->text() == QLatin1String("&Favourite"))
                    entry = a;
            QVERIFY(entry);
            QCOMPARE(entry->isChecked(), ticked);
            QCOMPARE(entry->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
            seen = true;
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
        });
        const QPoint at = table->visualRect(table->currentIndex()).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
        QApplication::sendEvent(table->viewport(), &event);
        QVERIFY(seen);
        // The offscreen platform gives the window its activation back later than a desktop does.
        s.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.w));
    };
    chooseMenuEntry(true);
    QCOMPARE(s.starred(), QStringList{});
    s.choose(QStringLiteral("Bone"));
    chooseMenuEntry(false);
    QCOMPARE(s.starred(), QStringList{QStringLiteral("\u2605Bone")});

    // A click on a star cell.
    const int steel = s.names().indexOf(QStringLiteral("Steel"));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(steel, StashTableModel::FavouriteColumn)).center());
    QCOMPARE(s.starred(), QStringList({QStringLiteral("\u2605Steel"), QStringLiteral("\u2605Bone")}));
    // Two clicks within the double-click time (the second comes as a double click): each counts.
    const QPoint star = table->viewport()->mapTo(s.w, table->visualRect(table->model()->index(steel, StashTableModel::FavouriteColumn)).center());
    QTest::mouseDClick(s.w->windowHandle(), Qt::LeftButton, Qt::NoModifier, star);
    QCOMPARE(s.starred(), QStringList({QStringLiteral("\u2605Steel"), QStringLiteral("\u2605Bone")}));
    QTest::mouseClick(s.w->windowHandle(), Qt::LeftButton, Qt::NoModifier, star);
    QCOMPARE(s.starred(), QStringList({QStringLiteral("\u2605Bone")}));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(steel, StashTableModel::FavouriteColumn)).center());
    QCOMPARE(s.starred(), QStringList({QStringLiteral("\u2605Steel"), QStringLiteral("\u2605Bone")}));

    // The star column sorts the starred words first, each part in the order of the status.
    s.w->setCount(rune("Tir"), 1);
    s.w->setCount(rune("El"), 1); // Steel can be made
    s.clickHeader(StashTableModel::FavouriteColumn);
    QCOMPARE(s.names(), QStringList({"Steel", "Bone", "King's Grace", "Enigma", "Last Wish"}));
    s.w->setCount(rune("Sol"), 1);
    s.w->setCount(rune("Um"), 2); // Bone too: both can be made now, then Bone by name
    QCOMPARE(s.names().mid(0, 2), QStringList({"Bone", "Steel"}));
    // Starring in that order puts the word among the stars at once.
    s.choose(QStringLiteral("Last Wish"));
    QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(s.names(), QStringList({"Bone", "Steel", "Last Wish", "King's Grace", "Enigma"}));
    QCOMPARE(s.names().at(table->currentIndex().row()), QStringLiteral("Last Wish")); // still chosen
    s.clickHeader(StashTableModel::FavouriteColumn);
    QCOMPARE(s.names().mid(3), QStringList({"Steel", "Bone"}));
}

void TestRuneStashWindow::onlyFavourites()
{
    Stash s(m_dir);
    s.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.w));
    QTableView *table = s.w->tblWords;
    for (const char *name : {"Bone", "King's Grace", "Last Wish"}) {
        s.choose(QString::fromUtf8(name));
        QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier);
    }
    QCOMPARE(s.w->chkFavourites->text(), QStringLiteral("Only fa&vourites"));
    clickWidget(s.w->chkFavourites);
    QVERIFY(s.w->chkFavourites->isChecked());
    QCOMPARE(s.names(), QStringList({"King's Grace", "Bone", "Last Wish"}));
    QCOMPARE(s.w->lblSummary->text(), QStringLiteral("3 of 5 runewords shown: 0 can be made now, 0 after upgrades."));
    // With the other filters.
    s.w->txtSearch->setFocus();
    QTest::keyClicks(s.w->txtSearch, QStringLiteral("damage"));
    QCOMPARE(s.names(), QStringList({"King's Grace", "Last Wish"}));
    s.w->txtSearch->clear();
    // A star taken away leaves the list at once.
    s.choose(QStringLiteral("King's Grace"));
    QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(s.names(), QStringList({"Bone", "Last Wish"}));
    QCOMPARE(s.w->lblSummary->text(), QStringLiteral("2 of 5 runewords shown: 0 can be made now, 0 after upgrades."));
    clickWidget(s.w->chkFavourites);
    QCOMPARE(s.names().size(), 5);
}

void TestRuneStashWindow::favouritesSurviveARestart()
{
    // A table that lists a name twice and one with letters beyond ASCII.
    QVERIFY(write(m_dir.filePath(QStringLiteral("Runewords.csv")),
                  fixtureTable()
                      + record(6, "\xC6ther \"Odd\" 100%", "Tir + El\r\n2 Sockets\r\nSwords\r\nRequired Level: 5\r\nPatch 1.09\r\n+1 Light",
                               {1, 3}, {3})
                      + record(7, "Bone", "Sol + Um + Um\r\n3 Sockets\r\nBody Armor\r\nRequired Level: 47\r\nPatch 1.10\r\n+1",
                               {12, 22}, {1})));
    const QString odd = QStringLiteral("\u00C6ther \"Odd\" 100%");
    const QString path = stash::stashFilePath();
    {
        Stash s(m_dir);
        s.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.w));
        s.choose(odd);
        QTest::keyClick(s.w->tblWords, Qt::Key_D, Qt::ControlModifier);
        s.choose(QStringLiteral("Bone"));
        QTest::keyClick(s.w->tblWords, Qt::Key_D, Qt::ControlModifier);
        // A star belongs to the name: both Bones have it.
        QStringList stars = s.starred();
        stars.sort();
        QCOMPARE(stars, QStringList({QStringLiteral("\u2605Bone"), QStringLiteral("\u2605Bone"), QStringLiteral("\u2605") + odd}));
        s.w->setCount(rune("Ber"), 2);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 5000);
        const QByteArray bytes = readAll(path);
        QVERIFY2(bytes.contains("\r\nBer=2\r\n") && bytes.contains("Format=2\r\n")
                     && bytes.endsWith("[Favourites]\r\nCount=2\r\nWord=\"Bone\"\r\nWord=\"%C3%86ther %22Odd%22 100%25\"\r\n"),
                 bytes.constData());
        // Taking a star away is a change kept as well.
        s.choose(QStringLiteral("Bone"));
        QTest::keyClick(s.w->tblWords, Qt::Key_D, Qt::ControlModifier);
        s.choose(QStringLiteral("Bone"));
        QTest::keyClick(s.w->tblWords, Qt::Key_D, Qt::ControlModifier);
        s.choose(QStringLiteral("Steel"));
        QTest::keyClick(s.w->tblWords, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(s.w->savePending());
    }
    {
        Stash s(m_dir);
        QCOMPARE(s.count("Ber")->value(), 2);
        QCOMPARE(s.w->favouriteNames(), QStringList({"Bone", "Steel", odd}));
        clickWidget(s.w->chkFavourites);
        QCOMPARE(s.names(), QStringList({"Steel", odd, "Bone", "Bone"}));
        QVERIFY(s.h->messenger.messages.isEmpty());
    }
    // A star on a name the table no longer has stays in the stash file.
    QVERIFY(write(m_dir.filePath(QStringLiteral("Runewords.csv")), fixtureTable()));
    {
        Stash s(m_dir);
        QCOMPARE(s.starred(), QStringList({QStringLiteral("\u2605Steel"), QStringLiteral("\u2605Bone")}));
        s.w->setCount(rune("Ber"), 3);
        s.w->saveNow();
        QCOMPARE(stash::readStashFile(path).favourites, QStringList({"Bone", "Steel", odd}));
    }
}

// A stash of the first format (counts alone) is read, and the next save writes the new one.
void TestRuneStashWindow::formatOneStashRead()
{
    const QString path = stash::stashFilePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QByteArray old = "[Stash]\r\nFormat=1\r\n";
    for (int n = 1; n <= 33; ++n)
        old += runes::name(n).toLatin1() + (n == rune("Jah") ? "=4\r\n" : "=0\r\n");
    QVERIFY(write(path, old));
    Stash s(m_dir);
    QVERIFY(s.h->messenger.messages.isEmpty());
    QCOMPARE(s.count("Jah")->value(), 4);
    QCOMPARE(s.starred(), QStringList{});
    QCOMPARE(readAll(path), old); // reading is no change
    s.choose(QStringLiteral("Enigma"));
    s.w->actFavourite->trigger();
    s.w->saveNow();
    const StashRead read = stash::readStashFile(path);
    QCOMPARE(read.format, 2);
    QCOMPARE(read.counts[size_t(rune("Jah"))], 4);
    QCOMPARE(read.favourites, QStringList{QStringLiteral("Enigma")});
}

// Typing past the limit into a count box is said in the window, with the limit.
void TestRuneStashWindow::countLimitSaid()
{
    Stash s(m_dir);
    QSpinBox *ber = s.count("Ber");
    QVERIFY(!s.w->lblCountNote->isVisible());
    QVERIFY(ber->toolTip().contains(QLatin1String("0 to 9,999")));
    ber->setFocus();
    QTest::keyClick(ber, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ber, QStringLiteral("10000"));
    QCOMPARE(ber->value(), 1000);
    QVERIFY(s.w->lblCountNote->isVisible());
    QCOMPARE(s.w->lblCountNote->text(), QStringLiteral("A rune count goes up to 9,999: the Ber Rune count stays at 1,000."));
    QCOMPARE(QAccessible::queryAccessibleInterface(ber)->text(QAccessible::Description), s.w->lblCountNote->text());
    // A count within the limit needs no word.
    QTest::keyClick(ber, Qt::Key_Backspace);
    QVERIFY(!s.w->lblCountNote->isVisible());
    QCOMPARE(ber->value(), 100);
    QVERIFY(ber->accessibleDescription().isEmpty());
}

// The four captions keep room at both ends of their plates, clear of the rivets.
void TestRuneStashWindow::captionsHaveRoom()
{
    Stash s(m_dir);
    for (ImageButton *b : {s.w->cmdClear, s.w->cmdTakeTicks, s.w->backButton(), s.w->exitButton()}) {
        QLabel *caption = b->label();
        const int text = QFontMetrics(caption->font()).horizontalAdvance(caption->text());
        const QRect plate = b->plate()->geometry();
        QCOMPARE(caption->geometry().left(), plate.left());
        QCOMPARE(caption->geometry().width(), plate.width());
        const int room = (plate.width() - text) / 2;
        QVERIFY2(room >= 16, qPrintable(QStringLiteral("%1: %2 px of %3").arg(caption->text()).arg(text).arg(plate.width())));
        QCOMPARE(b->width(), s.w->cmdTakeTicks->width()); // one column of equal plates
    }
}

// The level box says "Any" and the count boxes their highest count whole, whatever room the
// style gives a spin box's text beside its buttons.
void TestRuneStashWindow::numberBoxesShowTheirText_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("the system's style") << QString();
    // The style Qt's Windows styles build on, which gives the text less room than measured.
    QTest::newRow("Windows") << QStringLiteral("Windows");
}

void TestRuneStashWindow::numberBoxesShowTheirText()
{
    QFETCH(QString, style);
    const QString before = QApplication::style()->name();
    if (!style.isEmpty())
        QApplication::setStyle(style);
    const auto restore = qScopeGuard([&] { QApplication::setStyle(before); });
    Stash s(m_dir);
    auto room = [](QSpinBox *box, int value) {
        box->setValue(value);
        QLineEdit *edit = box->findChild<QLineEdit *>();
        const QMargins margins = edit->textMargins();
        // Qt's line edit keeps 2 px of its own on each side of the text.
        const int free = edit->contentsRect().width() - margins.left() - margins.right() - 4;
        const int text = edit->fontMetrics().horizontalAdvance(edit->text());
        return std::pair{free, text};
    };
    for (const auto &[box, value] : {std::pair{s.w->spnLevel, 0}, std::pair{s.w->spnLevel, 99},
                                     std::pair{s.count("Zod"), 9999}}) {
        const auto [free, text] = room(box, value);
        QVERIFY2(free >= text, qPrintable(QStringLiteral("%1: %2 px of text in %3 px")
                                              .arg(box->findChild<QLineEdit *>()->text()).arg(text).arg(free)));
    }
}

// The columns are as wide as what they show, the status takes the rest; a text too long is
// shortened in its middle and whole in its tooltip; widths set by the user are kept.
void TestRuneStashWindow::columnsTakeTheRoomAndAreKept()
{
    int kinds = 0;
    {
        Stash s(m_dir);
        QTableView *table = s.w->tblWords;
        QHeaderView *header = table->horizontalHeader();
        QCOMPARE(table->textElideMode(), Qt::ElideMiddle);
        const QFontMetrics metrics(table->font());
        // The status has a good part of the width, the names are whole.
        QVERIFY(header->sectionSize(StashTableModel::StatusColumn) >= table->viewport()->width() / 4);
        QVERIFY(header->sectionSize(StashTableModel::NameColumn) > metrics.horizontalAdvance(QStringLiteral("King's Grace")));
        int sum = 0;
        for (int c = 0; c < header->count(); ++c)
            sum += header->sectionSize(c);

        QCOMPARE(sum, table->viewport()->width()); // the status column reaches the end
        s.w->setCount(rune("Ber"), 7);
        s.w->setCount(rune("Mal"), 1);
        s.w->setCount(rune("Sur"), 1);
        const int row = s.names().indexOf(QStringLiteral("Last Wish"));
        QCOMPARE(table->model()->index(row, StashTableModel::StatusColumn).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("After upgrades: 6 Ber + 3 Flawless Sapphire -> 3 Jah"));
        // The user widens a column: kept between runs.
        kinds = header->sectionSize(StashTableModel::KindsColumn) + 37;
        header->resizeSection(StashTableModel::KindsColumn, kinds);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(s.w->columnsFilePath()), 5000);
    }
    {
        Stash s(m_dir);
        QCOMPARE(s.w->tblWords->horizontalHeader()->sectionSize(StashTableModel::KindsColumn), kinds);
        QVERIFY(s.h->messenger.messages.isEmpty());
    }
    // Only looks: a width no column can have is passed over, the fit taken instead.
    QVERIFY(write(QFileInfo(stash::stashFilePath()).dir().filePath(QStringLiteral("stash-columns.ini")),
                  "[Columns]\r\nItemKinds=-5\r\nRuneword=abc\r\n"));
    {
        Stash s(m_dir);
        QHeaderView *header = s.w->tblWords->horizontalHeader();
        QVERIFY(header->sectionSize(StashTableModel::KindsColumn) >= 100);
        QVERIFY(header->sectionSize(StashTableModel::NameColumn) >= 100);
        QVERIFY(s.h->messenger.messages.isEmpty());
    }
    // Something that cannot be read in its place (here a folder) is not written over: kept
    // aside and said once, and the next width set is written afresh.
    const QString columns = QFileInfo(stash::stashFilePath()).dir().filePath(QStringLiteral("stash-columns.ini"));
    QVERIFY(QFile::remove(columns));
    QVERIFY(QDir().mkpath(columns + QStringLiteral("/inside")));
    {
        Stash s(m_dir);
        QCOMPARE(s.h->messenger.messages.size(), 1);
        QVERIFY2(s.h->messenger.messages.first().contains(QLatin1String("could not be read; it was kept as stash-columns.ini.bad")),
                 qPrintable(s.h->messenger.messages.first()));
        QVERIFY(QFileInfo(columns + QStringLiteral(".bad/inside")).isDir());
        QHeaderView *header = s.w->tblWords->horizontalHeader();
        header->resizeSection(StashTableModel::NameColumn, 123);
        s.w->close();
        QVERIFY(QFileInfo(columns).isFile());
    }
    QDir(columns + QStringLiteral(".bad")).removeRecursively();
    {
        Stash s(m_dir);
        QCOMPARE(s.w->tblWords->horizontalHeader()->sectionSize(StashTableModel::NameColumn), 123);
        QVERIFY(s.h->messenger.messages.isEmpty());
    }
}

// The window's size, the split between the table and the pane and the pane's page, as the
// user left them, come back at the next opening, beside the column widths; a window larger
// than the screen is fitted to it.
void TestRuneStashWindow::windowSizeSplitAndPageAreKept()
{
    QList<int> split;
    {
        Stash s(m_dir);
        QVERIFY(QTest::qWaitForWindowExposed(s.w));
        s.w->resize(1200, 700);
        QSplitter *splitter = s.w->splitWords;
        QSplitterHandle *handle = splitter->handle(1);
        const QPoint middle = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, middle);
        QTest::mouseMove(handle, middle - QPoint(60, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, middle - QPoint(60, 0));
        split = splitter->sizes();
        QTest::mouseClick(s.w->tabsWord->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          s.w->tabsWord->tabBar()->tabRect(RunewordPane::TextPage).center());
        QCOMPARE(s.w->tabsWord->currentIndex(), int(RunewordPane::TextPage));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(s.w->columnsFilePath()), 5000);
    }
    const QString path = QFileInfo(stash::stashFilePath()).dir().filePath(QStringLiteral("stash-columns.ini"));
    const QByteArray written = readAll(path);
    QVERIFY2(written.startsWith("[Window]\r\nHeight=700\r\nPage=2\r\n"), written.constData());
    QVERIFY2(!written.contains("[Columns]"), written.constData()); // no width was set: the fit stays
    {
        Stash s(m_dir);
        QCOMPARE(s.w->size(), QSize(1200, 700));
        QCOMPARE(s.w->splitWords->sizes(), split);
        QCOMPARE(s.w->tabsWord->currentIndex(), int(RunewordPane::TextPage));
        QVERIFY(s.h->messenger.messages.isEmpty());
    }
    // A size no screen has is passed over; one larger than this screen is fitted to it.
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    for (const auto &[width, height] : {std::pair{-4, 700}, std::pair{99999, 700}, std::pair{5000, 4000}}) {
        QVERIFY(write(path, QByteArray("[Window]\r\nHeight=") + QByteArray::number(height) + "\r\nWidth="
                                + QByteArray::number(width) + "\r\n"));
        Stash s(m_dir);
        QVERIFY(s.w->width() <= room.width() && s.w->height() <= room.height());
        QVERIFY(s.h->messenger.messages.isEmpty());
    }
}

// The chosen runeword's row stays marked in the highlight colour while the window is not the
// active one, also under Windows' own styles, whose inactive highlight is the grey of the
// alternate rows.
void TestRuneStashWindow::chosenRowMarkedWithoutTheFocus_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("the system's style") << QString();
    QTest::newRow("Windows") << QStringLiteral("Windows");
    QTest::newRow("Windows Vista") << QStringLiteral("windowsvista");
}

void TestRuneStashWindow::chosenRowMarkedWithoutTheFocus()
{
    QFETCH(QString, style);
    if (!style.isEmpty() && !QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
        QSKIP("This system has no such style.");
    const QString before = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    const auto restore = qScopeGuard([&] {
        QApplication::setStyle(before);
        QApplication::setPalette(palette);
    });
    if (!style.isEmpty())
        QApplication::setStyle(style);
    Stash s(m_dir);
    // A palette as Windows gives one: the inactive highlight is the window's grey.
    QPalette windows = QApplication::palette();
    windows.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 120, 215));
    windows.setColor(QPalette::Inactive, QPalette::Highlight, QColor(240, 240, 240));
    QApplication::setPalette(windows);
    s.choose(QStringLiteral("Bone"));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!s.w->isActiveWindow());
    QTableView *table = s.w->tblWords;
    QCOMPARE(table->palette().color(QPalette::Inactive, QPalette::Highlight), QColor(0, 120, 215));
    const QRect row = table->visualRect(table->currentIndex().siblingAtColumn(StashTableModel::LevelColumn));
    const QImage shown = table->viewport()->grab(row).toImage();
    QCOMPARE(shown.pixelColor(2, row.height() / 2), QColor(0, 120, 215));
}

void TestRuneStashWindow::backAndExit()
{
    Stash s(m_dir);
    s.w->setCount(rune("Gul"), 5);
    clickWidget(s.w->backButton()->label());
    QVERIFY(s.h->navigation->window(WindowId::Form1)->isVisible());
    QVERIFY(!s.w->isVisible());
    QCOMPARE(stash::readStashFile(stash::stashFilePath()).counts[size_t(rune("Gul"))], 5);
    s.h->navigation->goTo(WindowId::RuneStash, s.h->navigation->window(WindowId::Form1));
    QCOMPARE(s.count("Gul")->value(), 5); // the same window, as it was left
    clickWidget(s.w->exitButton()->label());
    QCOMPARE(s.h->terminator.ends, 1);
}

// A save that fails (a full disk) keeps the file, is said once, and is tried again at every
// change; once a save has worked, the next failure is said again.
void TestRuneStashWindow::fullDiskSaidOnce()
{
    const QString path = stash::stashFilePath();
    Stash s(m_dir);
    s.w->setCount(rune("Ber"), 2);
    s.w->saveNow();
    const QByteArray saved = readAll(path);
    QCOMPARE(stash::parseStashFile(saved).counts[size_t(rune("Ber"))], 2);

    s.h->writer.failure = QStringLiteral("No space left on device");
    s.w->setCount(rune("Ber"), 3);
    s.w->saveNow();
    QCOMPARE(s.h->messenger.messages,
             QStringList{QStringLiteral("The rune stash could not be saved to %1: No space left on device.")
                             .arg(QDir::toNativeSeparators(path))});
    QCOMPARE(readAll(path), saved);
    s.w->setCount(rune("Ber"), 4);
    QVERIFY(s.w->savePending()); // tried again
    s.w->saveNow();
    QCOMPARE(s.h->messenger.messages.size(), 1);
    QCOMPARE(readAll(path), saved);

    s.h->writer.failure.clear();
    s.w->setCount(rune("Ber"), 5);
    s.w->saveNow();
    QCOMPARE(stash::readStashFile(path).counts[size_t(rune("Ber"))], 5);
    s.h->writer.failure = QStringLiteral("No space left on device");
    s.w->setCount(rune("Ber"), 6);
    s.w->saveNow();
    QCOMPARE(s.h->messenger.messages.size(), 2);
    QCOMPARE(stash::readStashFile(path).counts[size_t(rune("Ber"))], 5);
}

// A data home that names a file (XDG_DATA_HOME=/some/file): the stash was never there to be
// read; the window says that its folder could not be made, and why, once.
void TestRuneStashWindow::stashFolderThatCannotBeMade()
{
#ifndef Q_OS_UNIX
    QSKIP("the test data home follows HOME only on Unix");
#else
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(write(home.filePath(QStringLiteral(".qttest")), "not a folder"));
    const QByteArray before = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const auto restore = qScopeGuard([&] { qputenv("HOME", before); });
    const QString path = stash::stashFilePath();
    QVERIFY2(path.startsWith(home.filePath(QStringLiteral(".qttest/"))), qPrintable(path));

    Stash s(m_dir);
    QVERIFY(s.w->isVisible());
    QCOMPARE(s.h->messenger.messages,
             QStringList(QStringLiteral("The rune stash's folder, %1, could not be made: %2 is a file, not a folder. The "
                                        "stash starts empty and is not saved during this run.")
                             .arg(QFileInfo(path).absolutePath(), home.filePath(QStringLiteral(".qttest")))));
    s.w->setCount(rune("Um"), 1);
    s.w->saveNow();
    QCOMPARE(s.h->messenger.messages.size(), 1);
    QVERIFY(QFileInfo(home.filePath(QStringLiteral(".qttest"))).isFile());
#endif
}

// A named pipe as the stash does not hold the program: it is moved aside and the window shown.
void TestRuneStashWindow::specialStashFile()
{
#ifdef Q_OS_WIN
    QSKIP("named pipes in the file system are a Unix thing");
#else
    const QString path = stash::stashFilePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(makeNamedPipe(path));
    Stash s(m_dir);
    QVERIFY(s.w->isVisible());
    QCOMPARE(s.h->messenger.messages.size(), 1);
    QVERIFY2(s.h->messenger.messages.first().contains(QLatin1String("could not be read: it is not an ordinary file. It was kept as")),
             qPrintable(s.h->messenger.messages.first()));
    QVERIFY(QFileInfo(path + QStringLiteral(".bad")).exists() || QFileInfo(path + QStringLiteral(".bad")).isSymLink());
    s.w->setCount(rune("Um"), 1);
    s.w->saveNow();
    QCOMPARE(stash::readStashFile(path).counts[size_t(rune("Um"))], 1);
#endif
}

// The second program to open the stash shows it, says in the window that what is changed
// there is not saved, and writes nothing; the first keeps saving.
void TestRuneStashWindow::twoProgramsAtOnce()
{
    const QString path = stash::stashFilePath();
    // Even before the first save has made the data folder.
    QVERIFY(QDir(QFileInfo(path).absolutePath()).removeRecursively());
    {
        Stash first(m_dir);
        QVERIFY(!first.w->stashReadOnly());
        QVERIFY(first.w->lblStashNote->isHidden());
        first.w->setCount(rune("Ist"), 2);
        first.w->saveNow();

        Stash second(m_dir);
        QVERIFY(second.w->stashReadOnly());
        QVERIFY(second.w->lblStashNote->isVisible());
        QVERIFY2(second.w->lblStashNote->text().contains(QLatin1String("open in another Tamberlow")),
                 qPrintable(second.w->lblStashNote->text()));
        QVERIFY(second.h->messenger.messages.isEmpty()); // said in the window, not in a box
        QCOMPARE(second.count("Ist")->value(), 2);
        second.w->setCount(rune("Ist"), 9);
        QVERIFY(!second.w->savePending());
        second.w->saveNow();
        QCOMPARE(stash::readStashFile(path).counts[size_t(rune("Ist"))], 2);

        first.w->setCount(rune("Ist"), 3);
        first.w->saveNow();
        QCOMPARE(stash::readStashFile(path).counts[size_t(rune("Ist"))], 3);
    }
    // Once both are gone, the next one saves again.
    Stash again(m_dir);
    QVERIFY(!again.w->stashReadOnly());
    QCOMPARE(again.count("Ist")->value(), 3);
}

// A lock left by a program that was killed does not keep the stash from being saved.
void TestRuneStashWindow::staleLockFromACrash()
{
    const QString path = stash::stashFilePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(leaveStaleLock(path));
    Stash s(m_dir);
    QVERIFY(!s.w->stashReadOnly());
    s.w->setCount(rune("Lo"), 1);
    s.w->saveNow();
    QCOMPARE(stash::readStashFile(path).counts[size_t(rune("Lo"))], 1);
}

// A lock file that names no program (empty or cut short by a crash or a power cut, or any other
// text) is no program's lock once it is older than a moment: it is taken over, without a word.
// One just made may be a lock that another program is still writing: that one is respected.
void TestRuneStashWindow::lockThatNamesNoProgram_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("takenOver");
    QTest::newRow("empty, from a crash") << QByteArray() << 120 << true;
    QTest::newRow("some text") << QByteArray("not a lock\n") << 120 << true;
    QTest::newRow("bytes") << QByteArray("\xff\xfe\0\x01", 4) << 3600 << true;
    QTest::newRow("empty, just made") << QByteArray() << 0 << false;
}

void TestRuneStashWindow::lockThatNamesNoProgram()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, ageSeconds);
    QFETCH(bool, takenOver);
    const QString path = stash::stashFilePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(stash::writeStashFile(path, stash::RuneCounts{}, {}));
    const QString lock = path + QStringLiteral(".lock");
    QVERIFY(write(lock, contents));
    {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    }
    Stash s(m_dir);
    QCOMPARE(s.w->stashReadOnly(), !takenOver);
    QCOMPARE(s.w->lblStashNote->isVisible(), !takenOver);
    QVERIFY(s.h->messenger.messages.isEmpty());
    s.w->setCount(rune("Gul"), 3);
    s.w->saveNow();
    QCOMPARE(stash::readStashFile(path).counts[size_t(rune("Gul"))], takenOver ? 3 : 0);
}

// A folder or a named pipe in the place of the stash's lock or of its column widths neither
// holds the program nor passes for another program: it is moved aside, said once, and the
// stash is kept as usual.
void TestRuneStashWindow::specialFileBesideTheStash_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    const QString lockSaid = QStringLiteral("The lock file of the rune stash, %1, is not an ordinary file; it was kept as "
                                            "stash.ini.lock.bad.");
    const QString columnsSaid = QStringLiteral("The column widths in %1 could not be read; it was kept as "
                                               "stash-columns.ini.bad.");
    for (const QString &kind : {QStringLiteral("folder"), QStringLiteral("pipe")}) {
        QTest::addRow("lock, %s", qPrintable(kind)) << QStringLiteral("stash.ini.lock") << kind << lockSaid;
        QTest::addRow("column widths, %s", qPrintable(kind)) << QStringLiteral("stash-columns.ini") << kind << columnsSaid;
    }
    QTest::newRow("lock, link to nothing") << QStringLiteral("stash.ini.lock") << QStringLiteral("link to nothing") << lockSaid;
}

void TestRuneStashWindow::specialFileBesideTheStash()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, said);
#ifdef Q_OS_WIN
    if (kind != QLatin1String("folder"))
        QSKIP("named pipes and links in the file system are a Unix thing");
#endif
    const QString path = stash::stashFilePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(stash::writeStashFile(path, stash::RuneCounts{}, {}));
    const QString special = QFileInfo(path).dir().filePath(name);
    QVERIFY(makeSpecial(special, kind));
#ifdef Q_OS_UNIX
    PipeUnblocker unblocker(special);
#endif
    Stash s(m_dir);
    QVERIFY(s.w->isVisible());
    QVERIFY(!s.w->stashReadOnly());
    QCOMPARE(s.h->messenger.messages, QStringList{said.arg(QDir::toNativeSeparators(special))});
    const QFileInfo aside(special + QStringLiteral(".bad"));
    QVERIFY(aside.exists() || aside.isSymLink());
    s.w->setCount(rune("Vex"), 2);
    s.w->saveNow();
    QCOMPARE(stash::readStashFile(path).counts[size_t(rune("Vex"))], 2);
}

// With the saves to be read again, a save the game rewrites while the stash is open replaces
// the counts, and the window says from which file and when.
void TestRuneStashWindow::followsASaveRewrittenWhileOpen()
{
    const auto fixture = [](const char *name) {
        QFile f(QStringLiteral(TAMBERLOW_SOURCE_DIR "/tests/saves/data/") + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray first = fixture("d2r-v99-SharedStashSoftCoreV2.d2i");
    const QByteArray second = fixture("made-v105-unidentified-40.d2i");
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    const auto countsOf = [](const QByteArray &save) {
        return stash::combineCounts({}, stash::ownedRunes({saves::readSaveRunes(save)}), stash::ImportMode::Replace).counts;
    };
    const QString save = m_dir.filePath(QStringLiteral("SharedStashSoftCoreV2.d2i"));
    QVERIFY(write(save, first));
    const QString path = stash::stashFilePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(stash::writeRememberedImport(stash::rememberedImportPath(path), stash::RememberedImport{true, {save}}));
    Stash s(m_dir);
    QCOMPARE(s.w->counts(), countsOf(first));
    QVERIFY(!s.w->lblSavesNote->isVisible());
    {
        QSaveFile f(save); // as the game replaces it
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(second) == second.size() && f.commit());
    }
    QTRY_COMPARE_WITH_TIMEOUT(s.w->counts(), countsOf(second), 10000);
    QVERIFY(s.w->lblSavesNote->isVisible());
    QVERIFY2(s.w->lblSavesNote->text().startsWith(QLatin1String("Counts read from SharedStashSoftCoreV2.d2i at ")),
             qPrintable(s.w->lblSavesNote->text()));
    for (int n = 1; n <= 33; ++n)
        QCOMPARE(s.w->RuneCount[size_t(n - 1)]->value(), countsOf(second)[size_t(n)]);
    QVERIFY(s.h->messenger.messages.isEmpty());
}

void TestRuneStashWindow::leftoversOfACutSave_data()
{
    QTest::addColumn<bool>("killed");
    QTest::newRow("after a program that was killed") << true;
    QTest::newRow("after a program that ended in order") << false;
}

// A save killed before its rename leaves QSaveFile's temporary file; the next start removes
// it. Only a program that was cut off (it left its lock) can have left one: after one that
// ended in order, and from before the killed one started, a file of that name is the user's.
void TestRuneStashWindow::leftoversOfACutSave()
{
    QFETCH(bool, killed);
    const QString path = stash::stashFilePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(stash::writeStashFile(path, stash::RuneCounts{}, {}));
    QVERIFY(write(path + QStringLiteral(".backup"), "[Stash]\r\nFormat=1\r\nEl=5"));
    {
        QFile backup(path + QStringLiteral(".backup")); // copied by the user yesterday
        QVERIFY(backup.open(QIODevice::ReadWrite));
        QVERIFY(backup.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    }
    if (killed)
        QVERIFY(leaveStaleLock(path));
    QVERIFY(write(path + QStringLiteral(".Qx7Lm2"), "[Stash]\r\nFormat=1\r\nEl=1"));
    QVERIFY(write(path + QStringLiteral(".notes"), "mine"));
    Stash s(m_dir);
    QCOMPARE(QFile::exists(path + QStringLiteral(".Qx7Lm2")), !killed);
    QVERIFY(QFile::exists(path + QStringLiteral(".backup")));
    QVERIFY(QFile::exists(path + QStringLiteral(".notes")));
    QVERIFY(s.h->messenger.messages.isEmpty());
}

// The program's end (Exit, a logout, the session's end on Windows) writes a change that
// waits for its pause, before any window goes.
void TestRuneStashWindow::pendingChangeWrittenAtTheEnd()
{
    const QString path = stash::stashFilePath();
    Stash s(m_dir);
    s.w->setCount(rune("Sur"), 7);
    QVERIFY(s.w->savePending());
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); // as "Exit" does
    QCoreApplication::exec();
    QCOMPARE(stash::readStashFile(path).counts[size_t(rune("Sur"))], 7);
}

void TestRuneStashWindow::pendingChangeWrittenOnSignal_data()
{
    QTest::addColumn<int>("signal");
#ifdef Q_OS_UNIX
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
#else
    QTest::newRow("none") << 0;
#endif
}

// SIGTERM or SIGHUP within the pause ends the program in order: the change is written.
void TestRuneStashWindow::pendingChangeWrittenOnSignal()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no such signals; its session's end is pendingChangeWrittenAtTheEnd");
#else
    QFETCH(int, signal);
    const QString path = stash::stashFilePath();
    platform::OrderlyEnd orderlyEnd;
    QVERIFY(orderlyEnd.active());
    int requested = 0;
    connect(&orderlyEnd, &platform::OrderlyEnd::endRequested, this, [&] { ++requested; });
    Stash s(m_dir);
    s.w->setCount(rune("Cham"), 4);
    QVERIFY(s.w->savePending());
    QTimer::singleShot(0, qApp, [signal] { ::raise(signal); });
    // Were the signal not caught, it would end this test program here.
    QCoreApplication::exec();
    QCOMPARE(requested, 1);
    QCOMPARE(stash::readStashFile(path).counts[size_t(rune("Cham"))], 4);
#endif
}

QTEST_MAIN(TestRuneStashWindow)
#include "tst_rune_stash_window.moc"
