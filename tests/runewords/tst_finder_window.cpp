// The runeword finder and its file chooser, driven through their real widgets.

#include "support/fakes.h"
#include "support/finder_in_folder.h"

#include "libs/common/runes.h"
#include "libs/common/twips.h"
#include "ui/runewords/file_chooser.h"
#include "ui/runewords/finder_window.h"
#include "ui/shell/clickable.h"
#include "ui/shell/identity.h"
#include "ui/shell/image_button.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(runewords::ItemFamily)

namespace {

// TAMBERLOW_TEST_DATA must be a string literal from the build, because it is joined to the "/" at
// compile time.
QString fixture(const char *name)
{
    return QStringLiteral(TAMBERLOW_TEST_DATA "/") + QLatin1String(name);
}

// Reads without QIODevice::Text, so CR LF line ends arrive unchanged on every platform. A file
// that cannot be opened gives an empty array, and a missing fixture then shows up as a wrong
// record count.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The search function returns text with CR LF, while the result box gives back plain LF; this
// makes the two comparable. The argument is a copy because replace() works in place.
QString lf(QString crlf)
{
    return crlf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Gives the ticked entries as numbers from 1 (row 0 is kind 1) in ascending order, so expected
// lists must be written in ascending order too.
QList<int> tickedKinds(const Form5 *w)
{
    QList<int> kinds;
    for (int k = 0; k < w->List1->count(); ++k)
        if (w->List1->item(k)->checkState() == Qt::Checked)
            kinds << k + 1;
    return kinds;
}

// Numbers the runes from 1 as well: Check1[4] is rune 5. The order in which boxes were ticked is
// lost.
QList<int> tickedRunes(const Form5 *w)
{
    QList<int> ticked;
    for (int i = 0; i < 33; ++i)
        if (w->Check1[i]->isChecked())
            ticked << i + 1;
    return ticked;
}

// Both ends are included: range(23, 33) holds 11 numbers. It is empty when first is greater than
// last.
QList<int> range(int first, int last)
{
    QList<int> r;
    for (int i = first; i <= last; ++i)
        r << i;
    return r;
}

// The finder with the three-record table, unless given another.
struct Finder : FinderInFolder {
    // The default table holds Stealth, Steel and Old Word in this order, Old Word being the
    // inactive one; many expected counts and texts below rest on that.
    explicit Finder(const QByteArray &table = readAll(fixture("three_records.csv"))) : FinderInFolder(table) {}

    // Sets the ticks directly, without a click, and leaves those already there. Numbers start at
    // 1; one outside the list would make item() return null.
    void tickKinds(const QList<int> &kinds)
    {
        for (int k : kinds)
            w->List1->item(k - 1)->setCheckState(Qt::Checked);
    }

    // Takes the way a user takes, through the menu, then asks the finder for the window that this
    // opened. Returns null when the menu entry cannot be triggered.
    frmOpen *openChooser()
    {
        if (!triggerMenu(w, {QStringLiteral("&File"), QStringLiteral("O&pen File")}))
            return nullptr;
        return w->openChooser();
    }
};

// The next widget that the Tab key reaches.
QWidget *nextTabStop(QWidget *from)
{
    // The focus chain is a ring, so the walk ends at the latest back at its start and then returns
    // that widget itself. Hidden widgets and those without Tab focus are passed over.
    // isVisibleTo() asks about visibility within the window and so does not depend on the window
    // being shown.
    QWidget *w = from->nextInFocusChain();
    while (w && w != from && !((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(from->window())))
        w = w->nextInFocusChain();
    return w;
}

// A double-click as a person makes it: a click, then the second press.
void doubleClick(QWidget *view, QPoint at)
{
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    QTest::mouseDClick(view, Qt::LeftButton, {}, at);
}

// The x is counted from the left edge of the entry and the y is its middle. visualItemRect() works
// in viewport coordinates, so the click must go to list->viewport() and not to the list.
QPoint entryPoint(QListWidget *list, int row, int x)
{
    const QRect r = list->visualItemRect(list->item(row));
    return QPoint(r.left() + x, r.center().y());
}

} // namespace

// Each test builds a Finder of its own, so no ticks, table or messages pass from one to the next.
// A slot ending in _data supplies the rows for the slot of the same name without that ending.
class TestFinderWindow : public QObject {
    Q_OBJECT
private slots:
    // Test mode moves the standard paths to separate places, so that a run leaves the user's own
    // settings and data alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void layout();
    void loadStep();
    void loadStepReportsABrokenTable();
    void warningsComeFirst_data();
    void warningsComeFirst();
    void showRecipes();
    void typeButtons_data();
    void typeButtons();
    void groupButtons_data();
    void groupButtons();
    void pictureOnlyTicks();
    void clearFields();
    void kindListClicks();
    void stateKeptAcrossNavigation();
    void keyboardAndNames();

    void chooserWindow();
    void chooserListsOnlyBoxFiles();
    void chooserClickAndDoubleClick();
    void chooserFolders();
    void chooserHandsOverTypedText();
    void chooserOkWithEmptyText();
    void chooserCancelAndCloseBox();
    void reloadAfterOk();
    void reloadFailureKeepsTheTable();
};

// Pins the window's look: places, captions, fonts, and the order of runes and item kinds that the
// numbers in the other tests rely on.
void TestFinderWindow::layout()
{
    Finder f;
    Form5 *w = f.w;
    QCOMPARE(w->surface()->size(), tw::size(10185, 7650));
    QCOMPARE(w->windowTitle(), identity::creditedTitle(113));

    // The rectangles are left, top, width and height in twips, relative to the parent widget,
    // which is why cmdAll and cmdCommon can share {120, 240}. Runes stand in three columns of 11,
    // with rows 480 twips apart: index 16 is in the second column, row 5, so its picture lies at
    // 360 + 480 * 5, and index 32 is in the third column, row 10, at 360 + 4800.
    const QList<QPair<QWidget *, QRect>> places = {
        {w->RunesFrame, {120, 120, 5895, 5775}},
        {w->Text1, {6240, 240, 3855, 5175}},
        {w->List1, {120, 6000, 2655, 1410}},
        {w->TypeFrame, {3000, 6000, 3015, 1575}},
        {w->GroupFrame, {6240, 5640, 1575, 1815}},
        {w->OptionsFrame, {8520, 5640, 1575, 1815}},
        {w->Check1[0], {960, 480, 255, 255}},
        {w->Check1[10], {960, 480 + 4800, 255, 255}},
        {w->Check1[11], {2880, 480, 255, 255}},
        {w->Check1[32], {4920, 480 + 4800, 255, 255}},
        {w->Picture1[0], {1320, 360, 495, 495}},
        {w->Picture1[16], {3240, 360 + 480 * 5, 495, 495}},
        {w->Picture1[32], {5280, 360 + 4800, 495, 495}},
        {w->RuneLabel[0], {120, 480, 840, 255}},
        {w->RuneLabel[12], {1920, 480 + 480, 960, 255}},
        {w->RuneLabel[13], {2040, 480 + 960, 840, 255}},
        {w->RuneLabel[22], {3960, 480, 960, 255}},
        {w->cmdAll, {120, 240, 1335, 375}},
        {w->cmdArmor, {120, 600, 1335, 375}},
        {w->cmdWeapon, {120, 960, 1335, 375}},
        {w->cmdMelee, {1560, 240, 1335, 375}},
        {w->cmdMissile, {1560, 600, 1335, 375}},
        {w->Check2, {1560, 1080, 1335, 375}},
        {w->cmdCommon, {120, 240, 1335, 375}},
        {w->cmdAllRunes, {120, 1320, 1335, 375}},
        {w->cmdShowRecipes, {120, 240, 1335, 375}},
        {w->cmdShowRecipes->label(), {120, 0, 1095, 255}},
        {w->cmdClearFields, {120, 600, 1335, 375}},
        {w->cmdClearFields->label(), {0, 600, 1455, 375}}, // overhangs the plate on both sides
        {w->backButton(), {120, 960, 1335, 375}},
        {w->exitButton(), {120, 1320, 1335, 375}},
    };
    // Both sides are pixels here: the expected twips go through the same tw conversion for every
    // widget.
    for (const auto &[widget, twips] : places)
        QCOMPARE(widget->geometry(), tw::rect(twips.x(), twips.y(), twips.width(), twips.height()));

    for (int i = 0; i < 33; ++i) {
        QCOMPARE(w->RuneLabel[i]->text(), runes::caption(i + 1));
        QCOMPARE(w->Check1[i]->text(), QString());
        // On a scaled display a pixmap can have more device pixels than this, so the size is
        // compared in device-independent units.
        QCOMPARE(w->Picture1[i]->pixmap().deviceIndependentSize().toSize(), QSize(28, 28));
    }
    QCOMPARE(w->RuneLabel[12]->text(), QStringLiteral("Shael Rune"));
    QCOMPARE(w->RunesFrame->title(), QStringLiteral("Runes"));
    QCOMPARE(w->TypeFrame->title(), QStringLiteral("Type Selection"));
    QCOMPARE(w->GroupFrame->title(), QStringLiteral("Runes Selection"));
    QCOMPARE(w->OptionsFrame->title(), QStringLiteral("Options"));

    QStringList kinds;
    for (int k = 0; k < w->List1->count(); ++k)
        kinds << w->List1->item(k)->text();
    // The position in this list is the kind number used throughout: Armors is 1, Bows 8, Shields 9
    // and Wands 17. A changed order would shift the expected numbers in typeButtons_data().
    QCOMPARE(kinds, (QStringList{"Armors", "Helms", "Swords", "Maces", "Staves", "Orbs", "Axes", "Bows", "Shields",
                                 "Spears", "Claws", "Clubs", "Daggers", "Hammers", "Polearms", "Scepters", "Wands"}));

    QCOMPARE(w->Check2->text(), QStringLiteral("Only Active         Words"));
    QCOMPARE(w->Check2->font().family(), QStringLiteral("Arial"));
    QCOMPARE(w->Check2->font().pointSizeF(), 9.0);
    QVERIFY(w->Text1->isReadOnly());
    QCOMPARE(w->Text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The hidden box lies on the same spot as the item kind list and would get in its way if it
    // were shown.
    QVERIFY(w->Text2->isHidden());
    QCOMPARE(w->Text2->pos(), w->List1->pos());

    for (ImageButton *b : {w->cmdAll, w->cmdArmor, w->cmdWeapon, w->cmdMelee, w->cmdMissile, w->cmdCommon,
                           w->cmdSemiRare, w->cmdVeryRare, w->cmdAllRunes, w->cmdShowRecipes, w->cmdClearFields,
                           w->backButton(), w->exitButton()}) {
        // The plates do not react to the mouse, which is why the tests click label() and not the
        // button's plate.
        QCOMPARE(b->label()->font().pointSizeF(), 14.25);
        QVERIFY2(!b->plateReacts(), qPrintable(b->caption()));
    }
    const QStringList menus = menuOutline(w);
    QCOMPARE(menus.mid(0, 3), (QStringList{"&File", "  O&pen File", "  &Where You Play"}));
    // indexOf() gives -1 for a missing entry, so this proves both that "Exit" exists and that at
    // least one more entry stands between it and the first three.
    QVERIFY(menus.indexOf(QStringLiteral("  &Exit")) > 3);
}

void TestFinderWindow::loadStep()
{
    {
        // Before its load step the hidden box holds its design-time text.
        TestHarness h;
        // Built directly and never shown, so the load step has not run: the count is 0 and no file
        // was read.
        Form5 unloaded(*h.navigation);
        QCOMPARE(unloaded.Text2->text(), QStringLiteral("Test Box"));
        QCOMPARE(unloaded.RunewordCount(), 0);
    }
    Finder f;
    // The load step replaces the design-time text with the name of the table file.
    QCOMPARE(f.w->Text2->text(), QStringLiteral("Runewords.csv"));
    QVERIFY(f.w->TableLoaded);
    QCOMPARE(f.w->RunewordCount(), 3);
    QCOMPARE(f.w->table()[1].Name, QStringLiteral("Steel"));
    QVERIFY(f.h.messenger.messages.isEmpty());
    QVERIFY(tickedRunes(f.w).isEmpty());
    QVERIFY(tickedKinds(f.w).isEmpty());
    QVERIFY(!f.w->Check2->isChecked());
    QVERIFY(f.w->Text1->toPlainText().isEmpty());
    // The load step runs once: a second call reads nothing.
    QVERIFY(write(f.path(QStringLiteral("Runewords.csv")), readAll(fixture("one_record.csv"))));
    // The file on disk now holds one record, so a count that is still 3 proves the call did not
    // read it.
    f.w->LoadRunewordTable();
    QCOMPARE(f.w->RunewordCount(), 3);
}

void TestFinderWindow::loadStepReportsABrokenTable()
{
    QByteArray table = readAll(fixture("three_records.csv"));
    // Takes the end off the last record while the first two stay whole, so two records are kept
    // and the message must name record 3.
    table.chop(40);
    Finder f(table);
    QCOMPARE(f.w->RunewordCount(), 2);
    QCOMPARE(f.h.messenger.messages.size(), 1);
    const QString message = f.h.messenger.messages.first();
    QVERIFY2(message.contains(QLatin1String("Runewords.csv")), qPrintable(message));
    QVERIFY2(message.contains(QLatin1String("record 3")), qPrintable(message));
    // A broken table does not keep the finder from opening.
    QVERIFY(f.w->isVisible());
}

// Fewer than two ticked runes bring a warning, with separate wording for none and for one. Runes 5
// and 7 are the pair that Stealth needs (Tal + Eth), so that row expects an answer and no message.
void TestFinderWindow::warningsComeFirst_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no rune") << QList<int>{} << QStringList{"You need to select some runes."};
    QTest::newRow("one rune") << QList<int>{7}
                              << QStringList{"No runeword can be created if only one rune is present."};
    QTest::newRow("two runes") << QList<int>{5, 7} << QStringList{};
}

// The warning shows while the result box still holds the previous answer; the search runs after it.
void TestFinderWindow::warningsComeFirst()
{
    QFETCH(QList<int>, ticked);
    QFETCH(QStringList, messages);
    // The extra line must have 54 fields like any other: four at the start, 33 empty ones, the
    // WAHR and 16 empty ones. It takes 34 semicolons to get past the 33 empty fields to the first
    // item kind.
    QByteArray table = readAll(fixture("three_records.csv"));
    // A record that needs no rune, so that even no rune finds something.
    table += QByteArray("9;Runeless;none;WAHR") + QByteArray(";").repeated(34) + "WAHR" + QByteArray(";").repeated(16)
             + "\r\n";
    Finder f(table);
    for (int n : ticked)
        f.w->Check1[n - 1]->setChecked(true);
    // Both Stealth and Runeless fit kind 1, so what is found depends on the runes alone.
    f.tickKinds({1});
    f.w->Text1->setPlainText(QStringLiteral("previous answer"));
    QStringList seenWhileShown;
    // Runs while the message is being shown and records what the box holds at that moment. If the
    // search came first, the new answer would be recorded instead.
    f.h.messenger.onShow = [&] { seenWhileShown << f.w->Text1->toPlainText(); };

    clickWidget(f.w->cmdShowRecipes->label());

    QCOMPARE(f.h.messenger.messages, messages);
    // With two runes no message appears, so the list is empty and there is nothing to compare.
    for (const QString &seen : seenWhileShown)
        QCOMPARE(seen, QStringLiteral("previous answer"));
    const QString runeless = QStringLiteral("----------------\nRuneless\n----------------\nnone\n");
    const QString stealth = QStringLiteral("----------------\nStealth\n----------------\nTal + Eth\n");
    // The runeless record is found after a warning too, which shows that the warning does not stop
    // the search. With two runes Stealth comes first because results follow the order of the
    // table.
    QCOMPARE(f.w->Text1->toPlainText(), ticked.size() == 2 ? stealth + runeless : runeless);
}

void TestFinderWindow::showRecipes()
{
    Finder f;
    // Ticking all the runes keeps the rune warnings away, so the check for no messages at the end
    // holds for the whole test.
    clickWidget(f.w->cmdAllRunes->label());
    clickWidget(f.w->cmdShowRecipes->label());
    // No item kind ticked: nothing, whatever runes are ticked.
    QCOMPARE(f.w->Text1->toPlainText(), QStringLiteral("No Runewords with selected Runes found"));

    clickWidget(f.w->cmdAll->label());
    clickWidget(f.w->cmdShowRecipes->label());
    // The expected text comes from the search function itself, with the window's own table and
    // selection. The two checks after it pin down the beginning and end, since the comparison
    // alone would not notice a fault in that function.
    const QString all = runewords::matchingRunewordsText(f.w->table(), f.w->selection());
    QVERIFY(all.startsWith(QLatin1String("----------------\r\nStealth\r\n")));
    QVERIFY(all.endsWith(QLatin1String("Old Word\r\n----------------\r\nOrt + Sol\r\n")));
    QCOMPARE(f.w->Text1->toPlainText(), lf(all));

    // Only active words: the inactive one goes.
    clickWidget(f.w->Check2);
    QVERIFY(f.w->Check2->isChecked());
    clickWidget(f.w->cmdShowRecipes->label());
    QVERIFY(!f.w->Text1->toPlainText().contains(QLatin1String("Old Word")));
    QVERIFY(f.w->Text1->toPlainText().contains(QLatin1String("Steel")));

    // The plate beside the "Show Recipes" caption does not react.
    f.w->Text1->clear();
    // The box was emptied just before, so a search started by this click would leave text in it.
    clickWidget(f.w->cmdShowRecipes->plate(), QPoint(3, 22));
    QVERIFY(f.w->Text1->toPlainText().isEmpty());
    QVERIFY(f.h.messenger.messages.isEmpty());
}

// A type button ticks its whole set unless the set is already complete, in which case it clears
// it; kinds outside the set stay as they are. The Armor set is 1, 2 and 9.
void TestFinderWindow::typeButtons_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QStringList>("pressed");
    QTest::addColumn<QList<int>>("after");
    // The 14 kinds that are not armor; together with 1, 2 and 9 they make up all 17.
    const QList<int> weapons = {3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17};
    QTest::newRow("Armor completes the armor set") << QList<int>{1, 2} << QStringList{"Armor"} << QList<int>{1, 2, 9};
    // The first press adds the missing 9 and completes the set, so the second press clears all
    // three, including the two ticked beforehand.
    QTest::newRow("Armor twice clears it") << QList<int>{1, 2} << QStringList{"Armor", "Armor"} << QList<int>{};
    // "Weapon" ticks all 14. The melee set is those without Bows, so it is complete at that point
    // and "Melee W." clears it, leaving 8.
    QTest::newRow("Weapon then Melee W. leaves Bows") << QList<int>{} << QStringList{"Weapon", "Melee W."}
                                                      << QList<int>{8};
    QTest::newRow("Weapon leaves armor as it is") << QList<int>{1} << QStringList{"Weapon"} << QList<int>{1} + weapons;
    // Kind 1 is not a weapon, so it neither counts towards the full set nor gets cleared with it.
    QTest::newRow("Weapon clears a full weapon set only") << QList<int>{1} + weapons << QStringList{"Weapon"}
                                                          << QList<int>{1};
    QTest::newRow("All from a few") << QList<int>{3} << QStringList{"All"} << range(1, 17);
    QTest::newRow("All twice") << QList<int>{} << QStringList{"All", "All"} << QList<int>{};
    QTest::newRow("Melee W. counts orbs, staves, scepters, wands")
        << QList<int>{} << QStringList{"Melee W."} << QList<int>{3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17};
    QTest::newRow("Missile W. toggles Bows") << QList<int>{2} << QStringList{"Missile W."} << QList<int>{2, 8};
    QTest::newRow("Missile W. twice") << QList<int>{2} << QStringList{"Missile W.", "Missile W."} << QList<int>{2};
}

void TestFinderWindow::typeButtons()
{
    QFETCH(QList<int>, before);
    QFETCH(QStringList, pressed);
    QFETCH(QList<int>, after);
    Finder f;
    f.tickKinds(before);
    for (const QString &caption : pressed) {
        // The lookup goes by object name, so a button's object name must equal its caption.
        // Searching in the frame also proves that the button belongs to it.
        auto *b = f.w->TypeFrame->findChild<ImageButton *>(caption);
        QVERIFY2(b, qPrintable(caption));
        clickWidget(b->label());
    }
    QCOMPARE(tickedKinds(f.w), after);
}

// The 33 runes are split into three runs of 11. Unlike the type buttons, these only add ticks: a
// second press of "Common" leaves 1 to 11 ticked.
void TestFinderWindow::groupButtons_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QStringList>("pressed");
    QTest::addColumn<QList<int>>("after");
    QTest::newRow("Common") << QList<int>{} << QStringList{"Common"} << range(1, 11);
    QTest::newRow("Semi Rare") << QList<int>{} << QStringList{"Semi Rare"} << range(12, 22);
    QTest::newRow("Very Rare") << QList<int>{} << QStringList{"Very Rare"} << range(23, 33);
    QTest::newRow("All Runes") << QList<int>{} << QStringList{"All Runes"} << range(1, 33);
    // Rune 15 belongs to the middle group and rune 1 to the first; both must survive a press of
    // "Very Rare".
    QTest::newRow("keeps boxes outside the group") << QList<int>{1, 15} << QStringList{"Very Rare"}
                                                   << QList<int>{1, 15} + range(23, 33);
    QTest::newRow("never clears") << QList<int>{} << QStringList{"Common", "Common"} << range(1, 11);
}

void TestFinderWindow::groupButtons()
{
    QFETCH(QList<int>, before);
    QFETCH(QStringList, pressed);
    QFETCH(QList<int>, after);
    Finder f;
    for (int n : before)
        f.w->Check1[n - 1]->setChecked(true);
    for (const QString &caption : pressed) {
        auto *b = f.w->GroupFrame->findChild<ImageButton *>(caption);
        QVERIFY2(b, qPrintable(caption));
        // The click goes to the caption, since the plate does not react.
        clickWidget(b->label());
    }
    QCOMPARE(tickedRunes(f.w), after);
}

void TestFinderWindow::pictureOnlyTicks()
{
    Finder f;
    // Index 4 is rune 5. The second click on the picture must leave the tick in place, where the
    // box would toggle it.
    clickWidget(f.w->Picture1[4]);
    QCOMPARE(tickedRunes(f.w), QList<int>{5});
    clickWidget(f.w->Picture1[4]);
    QCOMPARE(tickedRunes(f.w), QList<int>{5});
    // The box itself toggles.
    clickWidget(f.w->Check1[4]);
    QCOMPARE(tickedRunes(f.w), QList<int>{});
    clickWidget(f.w->Check1[32]);
    QCOMPARE(tickedRunes(f.w), QList<int>{33});
}

// Sets up runes, item kinds, the active-words box and an answer, then checks that the button
// clears the runes and leaves the other three alone.
void TestFinderWindow::clearFields()
{
    Finder f;
    clickWidget(f.w->cmdAllRunes->label());
    f.tickKinds({2, 9});
    clickWidget(f.w->Check2);
    f.w->Text1->setPlainText(QStringLiteral("an answer"));

    // The caption overhangs the plate; its left end, outside the plate, counts too.
    clickWidget(f.w->cmdClearFields->label(), QPoint(3, 10));

    QVERIFY(tickedRunes(f.w).isEmpty());
    QCOMPARE(tickedKinds(f.w), (QList<int>{2, 9}));
    QVERIFY(f.w->Check2->isChecked());
    QCOMPARE(f.w->Text1->toPlainText(), QStringLiteral("an answer"));
}

// A click anywhere on an entry toggles it once, the indicator included; Space toggles too.
void TestFinderWindow::kindListClicks()
{
    Finder f;
    QListWidget *list = f.w->List1;
    QWidget *view = list->viewport();
    const int indicatorX = 8;
    // Half the width of the entry lands well to the right of the check indicator, so this click
    // hits the row and not the box in it.
    const int textX = list->visualItemRect(list->item(0)).width() / 2;

    QTest::mouseClick(view, Qt::LeftButton, {}, entryPoint(list, 0, textX));
    QCOMPARE(tickedKinds(f.w), QList<int>{1});
    QTest::mouseClick(view, Qt::LeftButton, {}, entryPoint(list, 0, textX));
    QCOMPARE(tickedKinds(f.w), QList<int>{});
    // A list widget toggles a checkable entry by itself when its indicator is clicked. If the
    // handling of clicks on the whole row toggled it as well, the two would cancel out and no tick
    // would remain.
    QTest::mouseClick(view, Qt::LeftButton, {}, entryPoint(list, 1, indicatorX));
    QCOMPARE(tickedKinds(f.w), QList<int>{2});
    QTest::mouseClick(view, Qt::LeftButton, {}, entryPoint(list, 1, indicatorX));
    QCOMPARE(tickedKinds(f.w), QList<int>{});

    list->setFocus();
    // Making a row current must not tick it: if it did, the Space after it would clear kind 3
    // again. The same goes for the Down key before kind 4.
    list->setCurrentRow(2);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(tickedKinds(f.w), QList<int>{3});
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(tickedKinds(f.w), (QList<int>{3, 4}));
}

// Leaves the finder through its menu and comes back through the menu of another window. The finder
// is hidden in between and not rebuilt, so its ticks, answer and table must all be as before.
void TestFinderWindow::stateKeptAcrossNavigation()
{
    Finder f;
    clickWidget(f.w->Picture1[6]);
    clickWidget(f.w->Picture1[4]);
    f.tickKinds({1});
    clickWidget(f.w->Check2);
    clickWidget(f.w->cmdShowRecipes->label());
    const QString answer = f.w->Text1->toPlainText();
    QVERIFY(answer.contains(QLatin1String("Stealth")));
    // The file changes meanwhile; the finder does not read it again.
    QVERIFY(write(f.path(QStringLiteral("Runewords.csv")), readAll(fixture("one_record.csv"))));

    QVERIFY(triggerMenu(f.w, {QStringLiteral("&Menu"), QStringLiteral("&Gems Section"), QStringLiteral("&Gems Properties")}));
    QVERIFY(!f.w->isVisible());
    SectionWindow *gems = f.h.navigation->window(WindowId::Form7);
    QVERIFY(gems && gems->isVisible());
    QVERIFY(triggerMenu(gems, {QStringLiteral("&Menu"), QStringLiteral("&Rune Section"), QStringLiteral("&Tamberlow")}));

    QCOMPARE(f.h.navigation->window(WindowId::Form5), f.w);
    QVERIFY(f.w->isVisible());
    // One creation together with the same pointer proves that the window was reused and did not
    // merely look the same.
    QCOMPARE(f.h.navigation->creationCount(WindowId::Form5), 1);
    // Rune 7 was ticked before 5, but tickedRunes() reports them in rune order.
    QCOMPARE(tickedRunes(f.w), (QList<int>{5, 7}));
    QCOMPARE(tickedKinds(f.w), QList<int>{1});
    QVERIFY(f.w->Check2->isChecked());
    QCOMPARE(f.w->Text1->toPlainText(), answer);
    QCOMPARE(f.w->RunewordCount(), 3);
}

// The rune boxes carry no text of their own, so the accessible name is what tells a screen reader
// which rune a box or picture stands for.
void TestFinderWindow::keyboardAndNames()
{
    Finder f;
    for (int i = 0; i < 33; ++i) {
        QCOMPARE(f.w->Check1[i]->accessibleName(), runes::caption(i + 1));
        QCOMPARE(f.w->Picture1[i]->accessibleName(), runes::caption(i + 1));
        QVERIFY(f.w->Check1[i]->focusPolicy() & Qt::TabFocus);
    }
    // Tab goes through the rune boxes in rune order, then on to the result box and the list.
    for (int i = 0; i < 32; ++i)
        QCOMPARE(nextTabStop(f.w->Check1[i]), f.w->Check1[i + 1]);
    // The hidden Text2 is passed over by nextTabStop(), as it is by the Tab key.
    QCOMPARE(nextTabStop(f.w->Check1[32]), f.w->Text1);
    QCOMPARE(nextTabStop(f.w->Text1), f.w->List1);
    QVERIFY(f.w->Check2->focusPolicy() & Qt::TabFocus);
    QVERIFY(f.w->cmdShowRecipes->focusPolicy() & Qt::TabFocus);
    QVERIFY(!f.w->Text1->accessibleName().isEmpty());
    QVERIFY(!f.w->List1->accessibleName().isEmpty());

    // Space ticks a rune box; Enter presses an image button.
    f.w->Check1[0]->setFocus();
    QTest::keyClick(f.w->Check1[0], Qt::Key_Space);
    QVERIFY(f.w->Check1[0]->isChecked());
    f.w->cmdAllRunes->setFocus();
    QTest::keyClick(f.w->cmdAllRunes, Qt::Key_Return);
    // Rune 1 was already ticked with Space, and it stays so because the group button only adds.
    QCOMPARE(tickedRunes(f.w), range(1, 33));
}

// Pins the chooser's look and its state when freshly opened: no file name yet, and the lists at
// the current directory.
void TestFinderWindow::chooserWindow()
{
    Finder f;
    frmOpen *c = f.openChooser();
    QVERIFY(c);
    QVERIFY(c->isVisible());
    QVERIFY(f.w->isVisible()); // the finder stays visible beside it
    QVERIFY(c->isWindow());
    QCOMPARE(c->windowTitle(), identity::creditedTitle(24));
    QCOMPARE(c->size(), tw::size(4305, 3675));
    // Closing the chooser therefore deletes it, by way of the event loop. Tests that look at it
    // after closing hold it in a QPointer and wait with QTRY_VERIFY until that turns null.
    QVERIFY(c->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!(c->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
    QVERIFY(!c->findChild<QMenuBar *>());

    const QList<QPair<QWidget *, QRect>> places = {
        {c->File1, {120, 360, 2055, 1455}},   {c->Dir1, {2400, 360, 1815, 1440}},
        {c->Text1, {120, 2160, 2055, 315}},   {c->Drive1, {2400, 2160, 1815, 315}},
        {c->Label2, {2400, 120, 735, 255}},   {c->Label4, {120, 1920, 2055, 255}},
        {c->Label1, {2400, 1920, 1815, 255}}, {c->cmdCancel, {120, 3240, 1335, 375}},
        {c->cmdOK, {2880, 3240, 1335, 375}},
    };
    for (const auto &[widget, twips] : places)
        QCOMPARE(widget->geometry(), tw::rect(twips.x(), twips.y(), twips.width(), twips.height()));
    QCOMPARE(c->Label3->pos(), tw::point(120, 120));
    QCOMPARE(c->Label3->text(), QStringLiteral("File (*.box)"));
    QCOMPARE(c->Label2->text(), QStringLiteral("Directory:"));
    QCOMPARE(c->Label4->text(), QStringLiteral("Filename:"));
    QCOMPARE(c->Label1->text(), QStringLiteral("Drive:"));
    QVERIFY(c->Text1->text().isEmpty());
    QVERIFY(!c->cmdOK->plateReacts());
    QVERIFY(!c->cmdCancel->plateReacts());
    QCOMPARE(c->cmdOK->caption(), QStringLiteral("Ok"));
    QCOMPARE(c->cmdCancel->caption(), QStringLiteral("Cancel"));

    // The lists start at the current directory and its drive.
    QCOMPARE(c->Dir1->path(), QDir::currentPath());
    QVERIFY(c->Drive1->count() >= 1);
    // The item data is the path to compare; the visible text of a drive entry is not checked here.
    QCOMPARE(c->Drive1->itemData(0).toString(), QDir::rootPath());

    // A second "O&pen File" brings the same chooser to the front.
    QCOMPARE(f.openChooser(), c);
}

// The extension must be the last one and may be in capitals, so "table.box.csv" is left out and
// "Runic.BOX" is listed. A folder does not count even when its name ends in ".box".
void TestFinderWindow::chooserListsOnlyBoxFiles()
{
    Finder f;
    for (const char *name : {"a.box", "Runic.BOX", "notes.txt", "table.box.csv"})
        QVERIFY(write(f.path(QLatin1String(name)), "x"));
    QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("folder.box")));
    frmOpen *c = f.openChooser();
    QStringList files;
    for (int i = 0; i < c->File1->count(); ++i)
        files << c->File1->item(i)->text();
    // "a.box" stands before "Runic.BOX", so the order ignores case; plain character order would
    // put the capital R first.
    QCOMPARE(files, (QStringList{"a.box", "Runic.BOX"}));
}

void TestFinderWindow::chooserClickAndDoubleClick()
{
    Finder f;
    QVERIFY(write(f.path(QStringLiteral("a.box")), "x"));
    frmOpen *c = f.openChooser();
    QCOMPARE(c->File1->count(), 1);
    const QPoint at = c->File1->visualItemRect(c->File1->item(0)).center();
    // The click and the double-click are sent separately, so that the text can be checked in
    // between: one click writes the full path, the double-click then replaces it with the bare
    // name.
    QTest::mouseClick(c->File1->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(c->Text1->text(), QDir::toNativeSeparators(QDir::currentPath() + QStringLiteral("/a.box")));
    QTest::mouseDClick(c->File1->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(c->Text1->text(), QStringLiteral("a.box"));
}

void TestFinderWindow::chooserFolders()
{
    Finder f;
    QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("sub")));
    QVERIFY(write(f.path(QStringLiteral("sub/inner.box")), "x"));
    frmOpen *c = f.openChooser();
    // The only .box file lies in "sub", so the list is empty until that folder is opened.
    QCOMPARE(c->File1->count(), 0);

    // The tree runs from the root down to the current directory, then its subdirectories.
    QListWidget *dirs = c->Dir1;
    QCOMPARE(dirs->item(0)->data(DirectoryList::kPathRole).toString(), QDir::rootPath());
    // "sub" is the only subdirectory and subdirectories come after the chain of parents, so it is
    // the last row.
    QListWidgetItem *sub = dirs->item(dirs->count() - 1);
    QCOMPARE(sub->text().trimmed(), QStringLiteral("sub"));
    doubleClick(dirs->viewport(), dirs->visualItemRect(sub).center());
    QCOMPARE(c->Dir1->path(), QDir::currentPath() + QStringLiteral("/sub"));
    QCOMPARE(c->File1->count(), 1);
    QCOMPARE(c->File1->item(0)->text(), QStringLiteral("inner.box"));

    // A folder merely highlighted becomes the current one when the list loses the focus.
    QApplication::setActiveWindow(c);
    // Focus changes take effect only in the active window, so the test must wait for this before
    // it moves the focus.
    QVERIFY(QTest::qWaitForWindowActive(c));
    dirs->setFocus();
    QTRY_VERIFY(dirs->hasFocus());
    // "sub" has no subdirectories, so it is now the last row and its parent the one before. This
    // only highlights the parent; the folder changes when the focus moves to the text box on the
    // next line.
    dirs->setCurrentRow(dirs->count() - 2); // the parent of "sub"
    c->Text1->setFocus();
    QCOMPARE(c->Dir1->path(), QDir::currentPath());
    // The file list has followed the folder back up, where there is no .box file.
    QCOMPARE(c->File1->count(), 0);
}

// The text goes to the finder exactly as typed, with its leading spaces, and the chooser closes
// even though no such file exists.
void TestFinderWindow::chooserHandsOverTypedText()
{
    Finder f;
    frmOpen *c = f.openChooser();
    QTest::keyClicks(c->Text1, QStringLiteral("  my table.csv"));
    // Taken before the click, because "Ok" closes and deletes the chooser and c must not be used
    // after that.
    QPointer<frmOpen> chooser = c;
    clickWidget(c->cmdOK->label());
    QCOMPARE(f.w->Text2->text(), QStringLiteral("  my table.csv"));
    QTRY_VERIFY(!chooser);
    QVERIFY(!f.w->openChooser());
    // Nothing by that name: the table stays and the message says why.
    QCOMPARE(f.w->RunewordCount(), 3);
    QCOMPARE(f.h.messenger.messages.size(), 1);
    QVERIFY2(f.h.messenger.messages[0].contains(QLatin1String("my table.csv")), qPrintable(f.h.messenger.messages[0]));
}

// "Ok" without a name still empties the finder's file name, but the table in use stays and a
// message says so.
void TestFinderWindow::chooserOkWithEmptyText()
{
    Finder f;
    frmOpen *c = f.openChooser();
    clickWidget(c->cmdOK->label());
    QCOMPARE(f.w->Text2->text(), QString());
    QCOMPARE(f.w->RunewordCount(), 3);
    QCOMPARE(f.h.messenger.messages,
             QStringList{QStringLiteral("No file was chosen. The runeword table in use was kept.")});
}

// Neither way out hands anything over: the file name stays, no load is tried and the program does
// not end. Trying to load "other.box", which does not exist, would have left a message.
void TestFinderWindow::chooserCancelAndCloseBox()
{
    Finder f;
    QPointer<frmOpen> c = f.openChooser();
    c->Text1->setText(QStringLiteral("other.box"));
    clickWidget(c->cmdCancel->label());
    QTRY_VERIFY(!c);
    QCOMPARE(f.w->Text2->text(), QStringLiteral("Runewords.csv"));

    // The same pointer can be used again because the first chooser is already gone; the menu now
    // opens a new one.
    c = f.openChooser();
    QVERIFY(c);
    c->Text1->setText(QStringLiteral("other.box"));
    c->close(); // the close box
    QTRY_VERIFY(!c);
    QCOMPARE(f.w->Text2->text(), QStringLiteral("Runewords.csv"));
    QCOMPARE(f.h.terminator.ends, 0);
    QVERIFY(f.h.messenger.messages.isEmpty());
    QCOMPARE(f.w->RunewordCount(), 3);

    // Each opening starts afresh.
    c = f.openChooser();
    QVERIFY(c->Text1->text().isEmpty());
}

void TestFinderWindow::reloadAfterOk()
{
    Finder f;
    QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("sub")));
    // The file lies in "sub" and not in the current directory, so the bare name can be found only
    // through the folder shown in the chooser.
    QVERIFY(QFile::copy(fixture("one_record.csv"), f.path(QStringLiteral("sub/single.box"))));
    clickWidget(f.w->Picture1[0]);
    f.tickKinds({3});
    f.w->Text1->setPlainText(QStringLiteral("kept answer"));

    frmOpen *c = f.openChooser();
    // Changing the folder in the directory list refills the file list at once, with no click
    // needed.
    c->Dir1->setPath(f.path(QStringLiteral("sub")));
    QCOMPARE(c->File1->count(), 1);
    // A double-click leaves the bare name; it is found in the folder the chooser shows.
    doubleClick(c->File1->viewport(), c->File1->visualItemRect(c->File1->item(0)).center());
    QCOMPARE(c->Text1->text(), QStringLiteral("single.box"));
    clickWidget(c->cmdOK->label());

    QCOMPARE(f.w->Text2->text(), QStringLiteral("single.box"));
    QVERIFY2(f.h.messenger.messages.isEmpty(), qPrintable(f.h.messenger.messages.join(QLatin1Char('\n'))));
    QCOMPARE(f.w->RunewordCount(), 1);
    QCOMPARE(f.w->table()[0].Name, QStringLiteral("Stealth"));
    // A new table replaces only the records: the ticked rune, the ticked kind and the shown answer
    // stay as they were.
    QCOMPARE(tickedRunes(f.w), QList<int>{1});
    QCOMPARE(tickedKinds(f.w), QList<int>{3});
    QCOMPARE(f.w->Text1->toPlainText(), QStringLiteral("kept answer"));
}

void TestFinderWindow::reloadFailureKeepsTheTable()
{
    Finder f;
    QByteArray broken = readAll(fixture("one_record.csv"));
    // Turns each CR LF into a bare LF, which the loader does not accept as the end of a record.
    broken.replace("\r\n", "\n");
    QVERIFY(write(f.path(QStringLiteral("broken.box")), broken));

    frmOpen *c = f.openChooser();
    // A single click hands over the full path, which is why the message is expected to contain it.
    // The broken file is the only .box file in the folder, so it is row 0.
    QTest::mouseClick(c->File1->viewport(), Qt::LeftButton, {}, c->File1->visualItemRect(c->File1->item(0)).center());
    clickWidget(c->cmdOK->label());

    // The count and the name of the last record together show that the old table is still there
    // whole and was not partly overwritten.
    QCOMPARE(f.w->RunewordCount(), 3);
    QCOMPARE(f.w->table()[2].Name, QStringLiteral("Old Word"));
    QCOMPARE(f.h.messenger.messages.size(), 1);
    const QString message = f.h.messenger.messages[0];
    QVERIFY2(message.contains(QDir::toNativeSeparators(f.path(QStringLiteral("broken.box")))), qPrintable(message));
    QVERIFY2(message.contains(QLatin1String("CR LF")), qPrintable(message));
    QVERIFY2(message.endsWith(QLatin1String("The runeword table in use was kept.")), qPrintable(message));
}

// The tests run in the order in which the class declares its slots, after initTestCase().
QTEST_MAIN(TestFinderWindow)
#include "tst_finder_window.moc"
