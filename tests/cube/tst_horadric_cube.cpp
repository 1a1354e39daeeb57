// The Horadric Cube window driven as a player drives it, on the supplied Cube table: reached
// from the menu, its groups, a search typed letter by letter, the rows the table does not enable
// shown apart when asked for, the marks of the stash's runes (from the saved stash, and from the
// open Rune Stash), the tooltips, and a damaged table said once.

#include "support/fakes.h"

#include "libs/models/cube_recipe_model.h"
#include "libs/stash/stash_file.h"
#include "ui/stash/rune_stash_window.h"
#include "ui/cube/horadric_cube.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// Opens the Cube window with the test's folder as the current directory, then reads it back
// through the tree view's own model, so filtering and grouping are checked as they are shown. The
// current directory belongs to the whole process: it stays changed until the destructor puts it
// back, and the folder must outlive this object.
struct Cube {
    explicit Cube(QTemporaryDir &dir)
    {
        previous = QDir::currentPath();
        // The change must come before the harness is built. The tests put their cubemain.txt in
        // this folder, and nothing below hands the harness or the window a path to it.
        QDir::setCurrent(dir.path());
        h = std::make_unique<TestHarness>();
        h->navigation->start();
        w = h->show<HoradricCube>(WindowId::HoradricCube);
    }
    ~Cube()
    {
        // The harness goes first, while the table's folder is still the current one. Left to the
        // member's own destruction, it would go after this body, with the directory already
        // changed back.
        h.reset();
        QDir::setCurrent(previous);
    }

    // Top-level rows of this model are the groups and their children are the recipes; the readers
    // below all walk it in that way.
    const QAbstractItemModel *shown() const { return w->tvRecipes->model(); }

    QStringList groups() const
    {
        QStringList out;
        for (int g = 0; g < shown()->rowCount(); ++g)
            out << shown()->index(g, 0).data().toString();
        return out;
    }

    // "Group: cell" for each recipe row shown, in the order shown.
    QStringList rows(int column = CubeRecipeModel::OutputColumn) const
    {
        QStringList out;
        for (int g = 0; g < shown()->rowCount(); ++g) {
            const QModelIndex group = shown()->index(g, 0);
            // The title is cut at the first " (", so "Runes (32)" becomes "Runes" and an expected
            // row does not depend on the group's count.
            const QString title = group.data().toString().section(QStringLiteral(" ("), 0, 0);
            for (int r = 0; r < shown()->rowCount(group); ++r)
                out << title + QStringLiteral(": ") + shown()->index(r, column, group).data().toString();
        }
        return out;
    }

    // The cell in `column` of the first row shown whose inputs read `inputs`.
    QModelIndex cellOf(const QString &inputs, int column) const
    {
        for (int g = 0; g < shown()->rowCount(); ++g) {
            const QModelIndex group = shown()->index(g, 0);
            // The whole inputs cell must be equal, not just contain the text, so a reworded recipe
            // is reported as absent rather than confused with a neighbour.
            for (int r = 0; r < shown()->rowCount(group); ++r)
                if (shown()->index(r, CubeRecipeModel::InputsColumn, group).data().toString() == inputs)
                    return shown()->index(r, column, group);
        }
        // The data of an invalid index is an empty variant, so a tooltip compared through it reads
        // as an empty string.
        return {};
    }
    // Tells a row that is absent from a row whose mark is empty. Both would otherwise read as an
    // empty string, and marksFromTheSavedStash expects an empty mark for some recipes.
    QString stashOf(const QString &inputs) const
    {
        const QModelIndex cell = cellOf(inputs, CubeRecipeModel::StashColumn);
        return cell.isValid() ? cell.data().toString() : QStringLiteral("(not shown)");
    }

    // Types the search as a person does: the field emptied, then the letters.
    void type(const QString &text) const
    {
        w->txtSearch->setFocus();
        // Select all and Delete remove the earlier search, so a second call replaces the text
        // instead of adding to it. With an empty `text` no letters follow and the field stays
        // empty.
        QTest::keyClick(w->txtSearch, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w->txtSearch, Qt::Key_Delete);
        QTest::keyClicks(w->txtSearch, text);
    }

    QString previous;
    std::unique_ptr<TestHarness> h;
    HoradricCube *w = nullptr;
};

// The end of the count line while the box for the rows not enabled is unticked. It starts with a
// blank because it is joined to a finished sentence. With the box ticked the two numbers add up:
// 157 + 70 = 227 rows.
const QString kLeftOut = QStringLiteral(" The 70 rows the table does not enable are left out.");

} // namespace

// The tests share one folder and one stash folder. Qt Test calls init() before each test function
// and each data row, so a test may damage the table or write a stash without spoiling the next.
class TestHoradricCube : public QObject {
    Q_OBJECT
private slots:
    // Runs once, ahead of the first init(), so the standard paths already point to test locations
    // when the stash folder is cleared.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void reachedFromTheMenu();
    void everyEnabledRecipeInItsGroup();
    void search_data();
    void search();
    void notEnabledRowsShownApart();
    void marksFromTheSavedStash();
    void marksFollowTheOpenStash();
    void tooltipsHoldTheWholeText();
    void damagedTableSaidOnce();

private:
    QTemporaryDir m_dir;
};

void TestHoradricCube::init()
{
    QVERIFY(m_dir.isValid());
    // QFile::copy does not overwrite, so the table of the test before must go first;
    // damagedTableSaidOnce leaves a damaged one. The result is not checked because the first run
    // has nothing to remove.
    QFile::remove(m_dir.filePath(QStringLiteral("cubemain.txt")));
    QVERIFY(QFile::copy(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/cubemain.txt"), m_dir.filePath(QStringLiteral("cubemain.txt"))));
    QVERIFY(clearStashFolder()); // never the user's own stash
}

// The one test that builds the harness without Cube, because here the window must come from the
// menu and not from a direct show().
void TestHoradricCube::reachedFromTheMenu()
{
    QDir::setCurrent(m_dir.path());
    TestHarness h;
    h.navigation->start();
    QWidget *main = h.navigation->window(WindowId::Form1);
    QVERIFY(main);
    QVERIFY(triggerMenu(main, {QStringLiteral("&Menu"), QStringLiteral("&Rune Section"), QStringLiteral("&Horadric Cube")}));
    auto *cube = qobject_cast<HoradricCube *>(h.navigation->window(WindowId::HoradricCube));
    QVERIFY(cube);
    // Keeps the event loop turning until the window is visible or the wait runs out, so the test
    // does not require it to appear within the menu call itself.
    QTRY_VERIFY(cube->isVisible());
    QCOMPARE(cube->windowTitle(), QStringLiteral("Horadric Cube"));
    QVERIFY(!main->isVisible());
    // The window is an ordinary one: it can be made larger and smaller.
    QVERIFY(cube->minimumSize() != cube->maximumSize());
    QVERIFY(triggerMenu(cube, {QStringLiteral("&Menu"), QStringLiteral("&Rune Section"), QStringLiteral("Rune &Stash")}));
    // The window may not exist yet on the first tries, so the null check must stand before
    // isVisible() in the condition.
    QTRY_VERIFY(h.navigation->window(WindowId::RuneStash) && h.navigation->window(WindowId::RuneStash)->isVisible());
}

void TestHoradricCube::everyEnabledRecipeInItsGroup()
{
    Cube c(m_dir);
    QVERIFY(c.w);
    // The counts in the titles add up to the total below: 32 + 28 + 9 + 17 + 42 + 6 + 23 = 157, so
    // a recipe lost from a group or counted twice shows up here.
    QCOMPARE(c.groups(), (QStringList{"Runes (32)", "Gems (28)", "Sockets (9)", "Rerolls and upgrades (17)", "Crafting (42)",
                                      "Quest and portals (6)", "Others (23)"}));
    QCOMPARE(c.w->lblCount->text(), QStringLiteral("157 recipes.") + kLeftOut);
    QCOMPARE(c.rows().size(), 157);
    // The first and last rows pin the order of the groups and of the recipes inside them, which
    // the totals alone would not.
    QCOMPARE(c.rows().first(), QStringLiteral("Runes: Eld Rune"));
    QCOMPARE(c.rows(CubeRecipeModel::VersionsColumn).first(), QStringLiteral("Runes: Lord of Destruction"));
    QCOMPARE(c.rows().last(), QStringLiteral("Others: Token of Absolution"));
    QVERIFY(c.w->tvRecipes->isExpanded(c.shown()->index(0, 0)));
}

// Expected rows stand in the order shown, and repeated texts are separate recipes with the same
// output. The count line is compared as a whole, quotes around the search included.
void TestHoradricCube::search_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("count");

    // The second row's output is the Jah Rune, so the search is not limited to the output cell.
    QTest::newRow("Ber") << "Ber" << QStringList{"Runes: Ber Rune", "Runes: Jah Rune"}
                         << "2 of the 157 recipes match \"Ber\"." + kLeftOut;
    QTest::newRow("Perfect Topaz") << "Perfect Topaz"
                                   << QStringList{"Gems: Perfect Topaz", "Sockets: the same item",
                                                  "Crafting: Crack of the Heavens (crafted)",
                                                  "Others: magic Amulet, with the prefix \"Prismatic\"",
                                                  "Others: magic Ring, with the prefix \"Coral\""}
                                   << "5 of the 157 recipes match \"Perfect Topaz\"." + kLeftOut;
    // Nine rows, as many as the Sockets group holds in full. Four of them read just "the same
    // item", so their match lies in another cell.
    QTest::newRow("socket") << "socket"
                            << QStringList{"Sockets: a new magic item of the same base", "Sockets: a new magic item of the same base",
                                           "Sockets: the same item, with 1 socket", "Sockets: the same item", "Sockets: the same item",
                                           "Sockets: the same item", "Sockets: the same item",
                                           "Sockets: the same item, its sockets emptied (what was in them is destroyed)",
                                           "Sockets: a new magic item of the same base"}
                            << "9 of the 157 recipes match \"socket\"." + kLeftOut;
    QTest::newRow("portal") << "portal"
                            << QStringList{"Sockets: the same item, its sockets emptied (what was in them is destroyed)",
                                           "Quest and portals: Portal to the Secret Cow Level",
                                           "Quest and portals: Portal to Matron's Den, the Forgotten Sands or the Furnace of Pain (one at random)",
                                           "Quest and portals: Portal to Tristram of the Pandemonium Finale",
                                           "Quest and portals: Red Portal to the Colossal Summit"}
                            << "5 of the 157 recipes match \"portal\"." + kLeftOut;
    // The text looks like a piece of an inputs cell but matches no recipe. The count line must
    // still be there, with 0.
    QTest::newRow("nothing") << "Zod Rune + Zod" << QStringList{} << "0 of the 157 recipes match \"Zod Rune + Zod\"." + kLeftOut;
}

void TestHoradricCube::search()
{
    Cube c(m_dir);
    QFETCH(QString, search);
    // The letters arrive one at a time, so "Ber" passes through "B" and "Be"; what is shown at the
    // end must depend on the final text alone.
    c.type(search);
    QTEST(c.rows(), "rows");
    QTEST(c.w->lblCount->text(), "count");
    // Every group shown is open, and emptying the field shows every recipe again.
    for (int g = 0; g < c.shown()->rowCount(); ++g)
        QVERIFY(c.w->tvRecipes->isExpanded(c.shown()->index(g, 0)));
    c.type(QString());
    QCOMPARE(c.rows().size(), 157);
}

void TestHoradricCube::notEnabledRowsShownApart()
{
    Cube c(m_dir);
    c.type(QStringLiteral("Virulent"));
    QCOMPARE(c.rows(), QStringList());
    // A click goes to the middle of the widget by default, which in a check box wider than its
    // text can miss the part that reacts. Four pixels from the left edge, at half height, lies on
    // the box itself.
    QTest::mouseClick(c.w->chkNotEnabled, Qt::LeftButton, {}, QPoint(4, c.w->chkNotEnabled->height() / 2));
    QVERIFY(c.w->chkNotEnabled->isChecked());
    // The title keeps the 70 of the whole table although the search leaves 10 rows below it, and
    // groups with no match are gone from the view.
    QCOMPARE(c.groups(), QStringList{"Not enabled in this table (70)"});
    // In this group the stash column holds the reason a row is not enabled instead of a mark. A 0
    // and an empty cell are worded differently, and "tempered" below checks the second wording.
    const QStringList apart = c.rows(CubeRecipeModel::StashColumn);
    QCOMPARE(apart.size(), 10);
    QCOMPARE(apart.first(), QStringLiteral("Not enabled in this table: Not enabled: the table marks it \"enabled\" 0"));
    QCOMPARE(c.w->lblCount->text(), QStringLiteral("0 of the 157 recipes match \"Virulent\". Shown apart: 10 of the 70 rows the "
                                                   "table does not enable."));

    c.type(QStringLiteral("tempered"));
    QCOMPARE(c.rows(CubeRecipeModel::StashColumn).size(), 5);
    QCOMPARE(c.rows(CubeRecipeModel::StashColumn).first(),
             QStringLiteral("Not enabled in this table: Not enabled: the table leaves \"enabled\" empty"));

    c.type(QString());
    QCOMPARE(c.groups().last(), QStringLiteral("Not enabled in this table (70)"));
    // With no search and the box ticked, both kinds are shown: 157 + 70 = 227. Space then unticks
    // the box from the keyboard.
    QCOMPARE(c.rows().size(), 227);
    QTest::keyClick(c.w->chkNotEnabled, Qt::Key_Space);
    QCOMPARE(c.rows().size(), 157);
}

void TestHoradricCube::marksFromTheSavedStash()
{
    // The index is the rune's number, El being 1, and the braces set the runes not named below to
    // zero.
    stash::RuneCounts owned{};
    owned[1] = 7;  // El
    owned[6] = 1;  // Ith
    owned[29] = 1; // Sur
    owned[30] = 2; // Ber
    QString error;
    // Written before the window is built, so the marks have to come from the file.
    QVERIFY2(stash::writeStashFile(stash::stashFilePath(), owned, {}, &error), qPrintable(error));

    Cube c(m_dir);
    // Whole crafts are counted, rounding down: 7 El at 3 each gives 2 and leaves one over. No Eld
    // gives 0, 2 Ber at 2 each gives 1, worded "time", and 1 Sur at 2 each gives 0.
    QCOMPARE(c.stashOf(QStringLiteral("3 El Rune")), QStringLiteral("You have the runes for this: 2 times now"));
    QCOMPARE(c.stashOf(QStringLiteral("3 Eld Rune")), QStringLiteral("0 times now"));
    QCOMPARE(c.stashOf(QStringLiteral("2 Ber Rune + Flawless Sapphire")), QStringLiteral("You have the runes for this: 1 time now"));
    QCOMPARE(c.stashOf(QStringLiteral("2 Sur Rune + Flawless Amethyst")), QStringLiteral("0 times now"));
    // This mark has no number of times. Without its rune, as for Ral below, the mark is empty
    // rather than "0 times now", and so it is for a recipe with no rune at all.
    QCOMPARE(c.stashOf(QStringLiteral("magic Full Helm (or its exceptional or elite version) + Jewel + Ith Rune + Perfect Sapphire")),
             QStringLiteral("You have the runes for this"));
    QCOMPARE(c.stashOf(QStringLiteral("magic Helm (or its exceptional or elite version) + Jewel + Ral Rune + Perfect Ruby")), QString());
    QCOMPARE(c.stashOf(QStringLiteral("Staff of Kings + Amulet of the Viper")), QString());
    QCOMPARE(c.w->lblStashNote->text(), HoradricCube::stashNote());
    // The stash written above holds no gems, yet recipes that need one are marked, so the note has
    // to mention them.
    QVERIFY(c.w->lblStashNote->text().contains(QLatin1String("gems")));
}

void TestHoradricCube::marksFollowTheOpenStash()
{
    Cube c(m_dir);
    // init() has cleared the stash folder, so the window starts with no El at all.
    QCOMPARE(c.stashOf(QStringLiteral("3 El Rune")), QStringLiteral("0 times now"));
    // To the stash and back through the menus, as a player goes.
    QVERIFY(triggerMenu(c.w, {QStringLiteral("&Menu"), QStringLiteral("&Rune Section"), QStringLiteral("Rune &Stash")}));
    auto *stashWindow = qobject_cast<RuneStash *>(c.h->navigation->window(WindowId::RuneStash));
    QVERIFY(stashWindow);
    QTRY_VERIFY(!c.w->isVisible());
    // Rune 1 is El, and 6 at 3 each gives the 2 times expected below. The test itself saves
    // nothing, and it comes back to the same Cube window, whose marks must have been renewed by
    // then.
    stashWindow->setCount(1, 6);
    QVERIFY(triggerMenu(stashWindow, {QStringLiteral("&Menu"), QStringLiteral("&Rune Section"), QStringLiteral("&Horadric Cube")}));
    QTRY_VERIFY(c.w->isVisible());
    QCOMPARE(c.stashOf(QStringLiteral("3 El Rune")), QStringLiteral("You have the runes for this: 2 times now"));
}

void TestHoradricCube::tooltipsHoldTheWholeText()
{
    Cube c(m_dir);
    // This one crafting recipe is used for all three cells, since its inputs and added properties
    // have several parts. The tooltip puts each part on a line of its own, where the inputs cell
    // joins them with " + ".
    const QString inputs = QStringLiteral("magic Full Helm (or its exceptional or elite version) + Jewel + Ith Rune + Perfect Sapphire");
    QCOMPARE(c.cellOf(inputs, CubeRecipeModel::AddsColumn).data(Qt::ToolTipRole).toString(),
             QStringLiteral("5% Chance to Cast Level 4 Frost Nova When Struck\nAttacker Takes Damage of 3-7\n"
                            "+25-50 Defense vs. Missile\nItem level: 50% of the character's level + 50% of the item's level"));
    QCOMPARE(c.cellOf(inputs, CubeRecipeModel::InputsColumn).data(Qt::ToolTipRole).toString(),
             QStringLiteral("magic Full Helm (or its exceptional or elite version)\nJewel\nIth Rune\nPerfect Sapphire"));
    QCOMPARE(c.cellOf(inputs, CubeRecipeModel::OutputColumn).data(Qt::ToolTipRole).toString(),
             QStringLiteral("a new crafted item of the same base"));
}

void TestHoradricCube::damagedTableSaidOnce()
{
    QFile damaged(m_dir.filePath(QStringLiteral("cubemain.txt")));
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(damaged.write("description\tenabled\tversion\tinput 1\toutput\r\nd\t1\t0\tr01\tr02\r\nd\tyes\t0\tr01\tr02\r\n") > 0);
    damaged.close();

    Cube c(m_dir);
    const QString problem = QStringLiteral("The Cube recipe table \"cubemain.txt\" cannot be read: line 3: its \"enabled\" cell "
                                           "must be 1, 0 or empty, and it reads \"yes\". No recipes were loaded.");
    QVERIFY(c.w->lblProblem->isVisible());
    QCOMPARE(c.w->lblProblem->text(), problem);
    // The message may come through the event loop after the window is up, so it is waited for; the
    // label is checked without waiting.
    QTRY_COMPARE(c.h->messenger.messages, QStringList{problem});
    QCOMPARE(c.shown()->rowCount(), 0);
    // Shown again later: not said again.
    c.h->navigation->goTo(WindowId::Form1, c.w);
    c.h->navigation->goTo(WindowId::HoradricCube, nullptr);
    // Gives a message that was only queued the time to arrive. Counted at once, a second one could
    // be missed.
    QTest::qWait(20);
    QCOMPARE(c.h->messenger.messages.size(), 1);
}

// Makes a QApplication, which the widgets need.
QTEST_MAIN(TestHoradricCube)
#include "tst_horadric_cube.moc"
