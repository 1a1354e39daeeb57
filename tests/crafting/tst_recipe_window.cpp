// The two recipe finders driven through their real widgets: entries chosen in the lists
// as a person would, what the four boxes then show, typing and Enter, the arrow keys, the
// windows' separate state, state across navigation, and the designed places and sizes.

#include "support/fakes.h"

#include "libs/common/twips.h"
#include "libs/crafting/recipe_tables.h"
#include "ui/crafting/recipe_window.h"
#include "ui/shell/image_button.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

// Test data columns hold their values as QVariant, so WindowId has to be a registered metatype
// before addColumn<WindowId>() and QFETCH can carry it from a _data slot to its test.
Q_DECLARE_METATYPE(WindowId)

namespace {

// Maps the list numbers used in the steps of choosing() to the widgets. Anything other than 1 or 2
// falls through to Combo3, including the 0 that toInt() gives for a step without a leading digit,
// so callers must pass 1 to 3.
QComboBox *listOf(RecipeWindow *w, int number)
{
    switch (number) {
    case 1: return w->Combo1;
    case 2: return w->Combo2;
    default: return w->Combo3;
    }
}

// The order is fixed and the expected lists depend on it: ingredients and mods of the first frame
// (lbl1, lbl2), then ingredients and mods of the second (lbl3, lbl4).
QStringList boxes(RecipeWindow *w)
{
    return {w->lbl1->text(), w->lbl2->text(), w->lbl3->text(), w->lbl4->text()};
}

// For an editable combo box currentText() is the text in the edit field, not the entry at the
// current index. That is why these can be prompts while the index is -1, or text that was typed
// and matches no entry.
QStringList listTexts(RecipeWindow *w)
{
    return {w->Combo1->currentText(), w->Combo2->currentText(), w->Combo3->currentText()};
}

// Selects the whole edit text and types `text` over it, from the keyboard.
void typeInto(QComboBox *list, const QString &text)
{
    // The line edit inside an editable combo box gets the keys sent to the box. Ctrl+A selects the
    // old text, so the first typed character replaces it; without that step the new text would be
    // inserted into the old.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(list, text);
}

// What the boxes show until a first match. A later choice that matches nothing leaves the boxes as
// they are, so this value also proves that no lookup has succeeded since the window was made.
const QStringList kFourNone{"None", "None", "None", "None"};
// The one secondary recipe the tests expect, in lbl3 and lbl4. everyRowThroughTheLists() compares
// each row that carries a secondary with these same two texts, so a second, different secondary in
// the table would need that test changed.
const QString kLunaIngredients = QStringLiteral("Magical Luna + Jewel + Hel Rune + Perfect Amethyst");
const QString kLunaMods = QStringLiteral("Regenerate Mana 7-12% +15-25 Mana +8-15% To Block Rate");

} // namespace

// Each test builds its own TestHarness, so lists and boxes start fresh for every data row and no
// test depends on another. A slot ending in _data fills the table from which Qt Test runs the slot
// of the same name, once per row. The only thing shared is the message handler, put in before the
// first test and taken out after the last.
class TestRecipeWindow : public QObject {
    Q_OBJECT
    static inline QtMessageHandler s_previousHandler = nullptr;
    // Has to be static, because qInstallMessageHandler() takes a plain function pointer; the
    // earlier handler is kept in a static member for the same reason. Messages other than the one
    // dropped prefix go on to that handler, so warnings and failures still reach the test log.
    static void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.startsWith(QLatin1String("This plugin does not support")))
            return;
        s_previousHandler(type, context, message);
    }

private slots:
    void initTestCase()
    {
        // Moves the standard settings and data folders to test locations, so a run neither reads
        // nor overwrites what the user's own copy of the program has stored. It comes first,
        // before any window is built.
        QStandardPaths::setTestModeEnabled(true);
        // The offscreen platform says at every opened list that it cannot raise windows or
        // grab the keyboard; those lines would bury the ones that matter.
        s_previousHandler = qInstallMessageHandler(quietHandler);
    }
    // Puts back the handler that was active before initTestCase(), so messages sent during
    // shutdown no longer pass through this class.
    void cleanupTestCase() { qInstallMessageHandler(s_previousHandler); }

    void initialState_data();
    void initialState();
    void placesAndSizes_data();
    void placesAndSizes();
    void choosing_data();
    void choosing();
    void typingAloneRunsNothing();
    void enterRunsNothing();
    void arrowKeysRunTheLookup();
    void everyRowThroughTheLists_data();
    void everyRowThroughTheLists();
    void windowsKeepSeparateState();
    void stateKeptAcrossNavigation();
    void keyboardOrderAndNames_data();
    void keyboardOrderAndNames();
};

void TestRecipeWindow::initialState_data()
{
    QTest::addColumn<WindowId>("id");
    QTest::newRow("Form6") << WindowId::Form6;
    QTest::newRow("Form9") << WindowId::Form9;
}

void TestRecipeWindow::initialState()
{
    QFETCH(WindowId, id);
    TestHarness h;
    auto *w = h.show<RecipeWindow>(id);
    QVERIFY(w);

    // These prompts are edit text, not entries: the index is checked to be -1 below, and the lists
    // must equal the entry tables, which are compared without any prompt added.
    QCOMPARE(listTexts(w), (QStringList{"Choose a Recipe", "Choose Item Type", "Choose a Rune"}));
    const QList<QStringList> entries{crafting::recipeEntries(), crafting::itemTypeEntries(), crafting::runeEntries()};
    for (int n = 1; n <= 3; ++n) {
        QComboBox *list = listOf(w, n);
        QVERIFY(list->isEditable());
        // With NoInsert, Enter cannot add typed text as a new entry. The missing completer matters
        // too: one would finish a half-typed word by itself and could choose an entry the user did
        // not pick.
        QCOMPARE(list->insertPolicy(), QComboBox::NoInsert);
        QVERIFY(!list->completer());
        QCOMPARE(list->currentIndex(), -1);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown.append(list->itemText(i));
        QCOMPARE(shown, entries.at(n - 1));
        // The object names are part of the contract here, since placesAndSizes() finds its
        // controls by them.
        QCOMPARE(list->objectName(), QStringLiteral("Combo%1").arg(n));
    }
    // The comparison above takes its expected texts from the program's own lists, so it would pass
    // if both were wrong together. These three are written out by hand. Index 12 is the thirteenth
    // entry, as counting starts at 0. The lookup compares exact text, so a respelled entry would
    // no longer reach its table row.
    QCOMPARE(w->Combo3->itemText(12), QStringLiteral("Shae"));
    QCOMPARE(w->Combo3->itemText(15), QStringLiteral("Po"));
    QCOMPARE(w->Combo3->itemText(30), QStringLiteral("Jo"));

    QCOMPARE(boxes(w), kFourNone);
    for (QLabel *box : {w->lbl1, w->lbl2, w->lbl3, w->lbl4}) {
        QVERIFY(box->wordWrap());
        // Under the default AutoText a label guesses whether its text is rich text; PlainText
        // shows recipe strings exactly as stored.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->textInteractionFlags(), Qt::NoTextInteraction);
        QCOMPARE(box->frameShape(), QFrame::Box);
        QCOMPARE(box->lineWidth(), 1);
        // Only the top flag is tested, by masking; the horizontal alignment is left open.
        QVERIFY(box->alignment() & Qt::AlignTop);
    }

    // Frame2 is the first recipe and Frame1 the secondary one, the reverse of what the numbers
    // suggest. The parent checks below rely on this: lbl2 belongs in Frame2 and lbl3 in Frame1.
    QCOMPARE(w->Frame2->title(), QStringLiteral("First Recipe"));
    QCOMPARE(w->Frame1->title(), QStringLiteral("Secondary Recipe"));
    for (QLabel *caption : {w->Label1, w->Label6})
        QCOMPARE(caption->text(), QStringLiteral("Ingredients to put in Horadric Cube"));
    for (QLabel *caption : {w->Label2, w->Label7})
        QCOMPARE(caption->text(), QStringLiteral("Preset Mods"));
    for (QLabel *caption : {w->Label1, w->Label2, w->Label6, w->Label7}) {
        QCOMPARE(caption->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(caption->font().pointSizeF(), 9.75);
        // A caption narrower than its size hint would be cut off. The object name is passed along
        // so a failure says which of the four it was.
        QVERIFY2(caption->width() >= caption->sizeHint().width(), qPrintable(caption->objectName()));
    }
    QCOMPARE(w->Label1->parentWidget(), w->Frame2);
    QCOMPARE(w->lbl2->parentWidget(), w->Frame2);
    QCOMPARE(w->Label7->parentWidget(), w->Frame1);
    QCOMPARE(w->lbl3->parentWidget(), w->Frame1);

    QCOMPARE(w->Picture3->toolTip(), QStringLiteral("The Horadric Cube"));
    QVERIFY(!w->Picture3->pixmap().isNull());
    // The size is taken in device-independent pixels, so the check also holds on a screen with a
    // scale factor, where the pixmap may have more real pixels. At 96 dpi a pixel is 15 twips, so
    // 65 pixels are the 975 twips given for Picture3 in placesAndSizes_data().
    QCOMPARE(w->Picture3->pixmap().deviceIndependentSize().toSize(), QSize(65, 65));

    // The two windows share one class and differ by id. Form9 has plates that react and the
    // version notice in Label5; Form6 has neither.
    const bool old = id == WindowId::Form9;
    QCOMPARE(w->backButton()->plateReacts(), old);
    QCOMPARE(w->exitButton()->plateReacts(), old);
    if (old) {
        QVERIFY(w->Label5);
        QCOMPARE(w->Label5->text(), QStringLiteral("The Crafted Items in this section are only available in V1.08 and V1.07 "));
        // The notice fits its place whole.
        QVERIFY(QFontMetrics(w->Label5->font()).horizontalAdvance(w->Label5->text()) <= w->Label5->width());
    } else {
        // Both checks are needed: the pointer could be null while a label of that name still sat
        // in the window.
        QVERIFY(!w->Label5);
        QVERIFY(!w->findChild<QLabel *>(QStringLiteral("Label5")));
    }
}

void TestRecipeWindow::placesAndSizes_data()
{
    QTest::addColumn<WindowId>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips"); // inside the parent; a size of 0 x 0 means "any size"

    // Both windows must have the same layout, so each row is added twice with the window's name in
    // front. Label5 is added once after the loop, because Form6 does not have it.
    for (WindowId id : {WindowId::Form6, WindowId::Form9}) {
        const char *w = id == WindowId::Form6 ? "Form6" : "Form9";
        auto row = [&](const char *name, QRect r) {
            QTest::addRow("%s %s", w, name) << id << QString::fromLatin1(name) << r;
        };
        // Positions count from the control's own parent. That is why lbl1 and lbl3 have equal
        // rectangles without overlapping: they sit in different frames.
        row("Combo1", {120, 480, 1695, 315});
        row("Combo2", {2040, 480, 1695, 315});
        row("Combo3", {3960, 480, 1695, 315});
        row("Picture3", {5760, 240, 975, 975});
        row("Frame2", {360, 1080, 4935, 3135});
        row("Frame1", {360, 4320, 4935, 3135});
        // The captions are pinned by position alone. Their size depends on the font, and
        // initialState() checks that they are wide enough for their text.
        row("Label1", {720, 360, 0, 0});
        row("Label2", {1800, 1680, 0, 0});
        row("Label6", {720, 360, 0, 0});
        row("Label7", {1800, 1680, 0, 0});
        row("lbl1", {240, 840, 4455, 615});
        row("lbl2", {240, 2160, 4455, 615});
        row("lbl3", {240, 840, 4455, 615});
        row("lbl4", {240, 2160, 4455, 615});
        // Here the name is the button's object name, spaces included, as findChild() looks it up.
        row("Back To Main", {5520, 6600, 1335, 375});
        row("Exit Program", {5520, 7080, 1335, 375});
        row("surface", {0, 0, 6915, 7500});
    }
    QTest::newRow("Form9 Label5") << WindowId::Form9 << "Label5" << QRect(360, 120, 5055, 255);
}

void TestRecipeWindow::placesAndSizes()
{
    QFETCH(WindowId, id);
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    TestHarness h;
    auto *w = h.show<RecipeWindow>(id);
    // Handled apart from the controls because it is reached through surface() and not by name. Its
    // size alone is compared; the 0, 0 in the row is not used.
    if (name == QLatin1String("surface")) { // the inner area below the menu bar
        QCOMPARE(w->surface()->size(), tw::size(twips.width(), twips.height()));
        return;
    }
    // findChild() searches the whole tree below the window, so controls inside the frames are
    // found as well as direct children.
    QWidget *control = w->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->pos(), tw::point(twips.x(), twips.y()));
    // QSize::isEmpty() is true when width or height is 0 or less, which is how the 0 x 0 rows skip
    // the size check.
    if (!twips.size().isEmpty())
        QCOMPARE(control->size(), tw::size(twips.width(), twips.height()));
}

// Each step is "list number=entry"; afterwards the four boxes must show `expected`.
void TestRecipeWindow::choosing_data()
{
    QTest::addColumn<WindowId>("id");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    // A row without a secondary recipe, so the second frame still reads None after the match.
    const QStringList bloodAxe{"Magical Axe (any) + Jewel + Ort Rune + Perfect Ruby",
                               "1-4% Life Leech +10-20 Hit Points +35-60% Enhanced Damage", "None", "None"};
    // A lookup needs all three keys. With one or two lists chosen, the others still hold their
    // prompts, which are no keys, and the boxes stay at None.
    QTest::newRow("Form6 a recipe alone") << WindowId::Form6 << QStringList{"1=Blood Recipe"} << kFourNone;
    QTest::newRow("Form6 two lists only") << WindowId::Form6 << QStringList{"1=Blood Recipe", "2=Weapons"} << kFourNone;
    QTest::newRow("Form6 Blood Weapons Ort")
        << WindowId::Form6 << QStringList{"1=Blood Recipe", "2=Weapons", "3=Ort"} << bloodAxe;
    // The same three choices in another order must end at the same row: the lookup runs on any
    // list's choice and reads all three, so whichever comes last completes the match.
    QTest::newRow("Form6 Ort Weapons Blood")
        << WindowId::Form6 << QStringList{"3=Ort", "2=Weapons", "1=Blood Recipe"} << bloodAxe;
    QTest::newRow("Form6 Weapons Blood Ort")
        << WindowId::Form6 << QStringList{"2=Weapons", "1=Blood Recipe", "3=Ort"} << bloodAxe;
    // No row has El with these two keys. The list moves on to the new entry, yet the boxes keep
    // the last recipe found; they are not cleared.
    QTest::newRow("Form6 then El keeps the recipe")
        << WindowId::Form6 << QStringList{"1=Blood Recipe", "2=Weapons", "3=Ort", "3=El"} << bloodAxe;
    QTest::newRow("Form6 then Caster keeps the recipe")
        << WindowId::Form6 << QStringList{"1=Blood Recipe", "2=Weapons", "3=Ort", "1=Caster Recipe"} << bloodAxe;
    QTest::newRow("Form6 Caster never matches")
        << WindowId::Form6 << QStringList{"1=Caster Recipe", "2=Shields", "3=Eth", "3=Ith", "2=Jewelry", "3=Amn"}
        << kFourNone;
    QTest::newRow("Form6 heavy gloves")
        << WindowId::Form6 << QStringList{"1=Blood Recipe", "2=Belts, Boots, Gloves", "3=Nef"}
        << QStringList{"Magical Heavy Gloves + Jewel + Nef Rune + Perfect Ruby",
                       "1-3% Life Leech +10-20 Hit Points 5-10% Chance of Crushing Blow", "None", "None"};
    QTest::newRow("Form6 changing one list shows the new row")
        << WindowId::Form6 << QStringList{"1=Blood Recipe", "2=Belts, Boots, Gloves", "3=Nef", "1=Deadly Recipe",
                                          "3=Um"}
        << QStringList{"Sharkskin Gloves + Jewel + Um + Perfect Skull",
                       "2-10% Chance of Crushing Blow 2-10% Chance of Deadly Strike +5-15% Defense", "None", "None"};

    const QStringList demonhead{"Magical Demonhead + Jewel + Hel Rune + Perfect Amethyst",
                                "Regenerate Mana 7-12% +15-25 Mana +15-25% To Block Rate", kLunaIngredients,
                                kLunaMods};
    QTest::newRow("Form9 Luna row fills all four")
        << WindowId::Form9 << QStringList{"1=Caster Recipe", "2=Shields", "3=Hel"} << demonhead;
    // Eth finds a row with no secondary. Such a row replaces lbl1 and lbl2 and leaves lbl3 and
    // lbl4 alone, so the pair from the Hel row before it stays in view.
    QTest::newRow("Form9 Eth after Luna keeps the second frame")
        << WindowId::Form9 << QStringList{"1=Caster Recipe", "2=Shields", "3=Hel", "3=Eth"}
        << QStringList{"Magical Shield + Jewel + Eth Rune + Perfect Amethyst",
                       "Regenerate Mana 4-12% +10-20 Mana +5-10% To Block Rate", kLunaIngredients, kLunaMods};
    QTest::newRow("Form9 Luna stays across families")
        << WindowId::Form9 << QStringList{"1=Caster Recipe", "2=Shields", "3=Hel", "1=Blood Recipe"}
        << QStringList{"Magical Aegis + Jewel + Hel Rune + Perfect Ruby",
                       "2-6% Life Leech +15-25 Hit Points Attacker takes 8-15 Damage", kLunaIngredients, kLunaMods};
    // The blank at the start of both texts is part of the stored strings, and the comparison is
    // exact, so trimming either side would fail this row.
    QTest::newRow("Form9 leading blanks")
        << WindowId::Form9 << QStringList{"1=Blood Recipe", "2=Body Armor and Headgear", "3=Amn"}
        << QStringList{" Magical Spired Helm + Jewel + Amn Rune + Perfect Ruby",
                       " 2-6% Life Leech +15-25 Hit Points 8-15% Chance of Deadly Strike", "None", "None"};
    QTest::newRow("Form9 Caster Armor Amn matches nothing")
        << WindowId::Form9 << QStringList{"1=Caster Recipe", "2=Body Armor and Headgear", "3=Amn"} << kFourNone;
    QTest::newRow("Form9 Vampirefang")
        << WindowId::Form9 << QStringList{"1=Hit Power Recipe", "2=Belts, Boots, Gloves", "3=Dol"}
        << QStringList{"Vampirefang Belt + Jewel + Dol Rune + Perfect Sapphire ",
                       "7-12% Chance To Cast Level 8 Frost Nova When Hit, 20-35% Goes To Mana, Attackers Takes "
                       "Damage of 8-20",
                       "None", "None"};
    // Zod is chosen third, then the other recipe families in turn, so each of the five is tried
    // with it. A match at any of these steps would stay in the boxes and show at the end.
    QTest::newRow("Form9 Zod never matches")
        << WindowId::Form9 << QStringList{"1=Blood Recipe", "2=Weapons", "3=Zod", "1=Caster Recipe",
                                          "1=Hit Power Recipe", "1=Safety Recipe", "1=Deadly Recipe"}
        << kFourNone;
    QTest::newRow("Form9 Zod after a match keeps it")
        << WindowId::Form9 << QStringList{"1=Safety Recipe", "2=Jewelry", "3=Ko", "3=Zod"}
        << QStringList{"Magical Ring + Jewel + Ko Rune + Perfect Emerald",
                       "Damage Reduced by 6-15, Magic Damage Reduced by 3-10, +8-15 To Vitality ", "None", "None"};
}

void TestRecipeWindow::choosing()
{
    QFETCH(WindowId, id);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    TestHarness h;
    auto *w = h.show<RecipeWindow>(id);
    for (const QString &step : steps) {
        // A step such as "3=Ort" splits by position: left(1) gives list 3 and mid(2) gives the
        // entry "Ort". The list number must therefore be a single digit.
        const int list = step.left(1).toInt();
        QVERIFY2(clickListEntry(listOf(w, list), step.mid(2)), qPrintable(step));
    }
    // Compared once, after the last step. Matches made on the way count only through what they
    // leave in the boxes.
    QCOMPARE(boxes(w), expected);
}

void TestRecipeWindow::typingAloneRunsNothing()
{
    TestHarness h;
    auto *w = h.show<RecipeWindow>(WindowId::Form6);
    w->activateWindow();
    // Focus moves only in an active window, and activation arrives through the event loop. Without
    // this wait the focus checks below could fail by timing alone.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QVERIFY(clickListEntry(w->Combo1, QStringLiteral("Blood Recipe")));
    QVERIFY(clickListEntry(w->Combo2, QStringLiteral("Weapons")));

    // A key typed in full: nothing happens until an entry is chosen in some list.
    QSignalSpy chosen(w->Combo3, &QComboBox::activated);
    // The spy watches activated(), which Qt sends when the user chooses an entry and not when the
    // edit text changes, so it separates typing from choosing.
    typeInto(w->Combo3, QStringLiteral("Ort"));
    QCOMPARE(w->Combo3->currentText(), QStringLiteral("Ort"));
    QCOMPARE(boxes(w), kFourNone);
    // Leaving the field does not choose the entry that equals the typed text either.
    QCOMPARE(QApplication::focusWidget(), w->Combo3);
    // Tab out of the last list also ends the editing in its field, a point where a combo box may
    // match its text against the entries. The spy and the boxes together show that nothing was
    // chosen.
    QTest::keyClick(w->Combo3, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->backButton());
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(boxes(w), kFourNone);

    // Choosing in another list reads the typed text.
    QVERIFY(clickListEntry(w->Combo2, QStringLiteral("Weapons")));
    // "Weapons" was already the current entry of Combo2. Choosing it again must still run the
    // lookup, so the window cannot depend on a change of index.
    QCOMPARE(w->lbl1->text(), QStringLiteral("Magical Axe (any) + Jewel + Ort Rune + Perfect Ruby"));

    // A family typed in lower case is no key: the recipe stays.
    typeInto(w->Combo1, QStringLiteral("safety recipe"));
    // The rune is changed as well, so that a match would be visible: with the right family these
    // keys give the Magical Spear row, checked further down, while a failed lookup leaves the axe.
    typeInto(w->Combo3, QStringLiteral("Sol"));
    QVERIFY(clickListEntry(w->Combo2, QStringLiteral("Weapons")));
    QCOMPARE(w->Combo1->currentText(), QStringLiteral("safety recipe"));
    QCOMPARE(w->lbl1->text(), QStringLiteral("Magical Axe (any) + Jewel + Ort Rune + Perfect Ruby"));

    // Typed with the right letter case, it matches at the next choice.
    typeInto(w->Combo1, QStringLiteral("Safety Recipe"));
    QCOMPARE(w->lbl1->text(), QStringLiteral("Magical Axe (any) + Jewel + Ort Rune + Perfect Ruby"));
    QVERIFY(clickListEntry(w->Combo2, QStringLiteral("Weapons")));
    QCOMPARE(w->lbl1->text(), QStringLiteral("Magical Spear + Jewel + Sol Rune + Perfect Emerald"));

    // Typing never adds entries.
    QCOMPARE(w->Combo1->count(), 5);
    QCOMPARE(w->Combo3->count(), 33);
}

void TestRecipeWindow::enterRunsNothing()
{
    TestHarness h;
    auto *w = h.show<RecipeWindow>(WindowId::Form9);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QVERIFY(clickListEntry(w->Combo1, QStringLiteral("Blood Recipe")));
    QVERIFY(clickListEntry(w->Combo2, QStringLiteral("Weapons")));

    QSignalSpy chosen(w->Combo3, &QComboBox::activated);
    // The text equals an entry on purpose. An editable combo box may choose the equal entry when
    // Return is pressed; text that equals none would make this test pass without proving anything.
    typeInto(w->Combo3, QStringLiteral("Fal")); // exactly an entry's text
    QTest::keyClick(w->Combo3, Qt::Key_Return);
    QTest::keyClick(w->Combo3, Qt::Key_Enter);
    // Sent straight to the line edit, where Return has handling of its own, besides the two keys
    // sent to the combo box.
    QTest::keyClick(w->Combo3->lineEdit(), Qt::Key_Return);
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(boxes(w), kFourNone);
    QCOMPARE(w->Combo3->currentText(), QStringLiteral("Fal"));
    QCOMPARE(w->Combo3->count(), 33);
}

void TestRecipeWindow::arrowKeysRunTheLookup()
{
    TestHarness h;
    auto *w = h.show<RecipeWindow>(WindowId::Form6);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QVERIFY(clickListEntry(w->Combo1, QStringLiteral("Blood Recipe")));
    QVERIFY(clickListEntry(w->Combo2, QStringLiteral("Belts, Boots, Gloves")));
    QVERIFY(clickListEntry(w->Combo3, QStringLiteral("Eth")));
    QCOMPARE(w->lbl1->text(), QStringLiteral("Magical Light Plated Boots + Jewel + Eth Rune + Perfect Ruby"));

    w->Combo3->setFocus();
    // An arrow key in a closed list chooses the next entry as a click would, so each press runs
    // the lookup. Eth, Ith and Tal follow one another in the list, which the two presses rely on.
    QTest::keyClick(w->Combo3, Qt::Key_Down); // "Ith": no row, nothing changes
    QCOMPARE(w->Combo3->currentText(), QStringLiteral("Ith"));
    QCOMPARE(w->lbl1->text(), QStringLiteral("Magical Light Plated Boots + Jewel + Eth Rune + Perfect Ruby"));
    QTest::keyClick(w->Combo3, Qt::Key_Down); // "Tal"
    QCOMPARE(w->Combo3->currentText(), QStringLiteral("Tal"));
    QCOMPARE(w->lbl1->text(), QStringLiteral("Magical Belt + Jewel + Tal Rune + Perfect Ruby"));
    QCOMPARE(w->lbl2->text(), QStringLiteral("1-3% Life Leech +10-20 Hit Points 5-10% Chance of Open Wounds"));
}

// Every row of both tables, reached through the three lists in table order.
void TestRecipeWindow::everyRowThroughTheLists_data()
{
    QTest::addColumn<WindowId>("id");
    QTest::newRow("Form6") << WindowId::Form6;
    QTest::newRow("Form9") << WindowId::Form9;
}

void TestRecipeWindow::everyRowThroughTheLists()
{
    QFETCH(WindowId, id);
    TestHarness h;
    auto *w = h.show<RecipeWindow>(id);
    bool secondarySeen = false;
    // The rows come from the window's own table, so Form6 and Form9 are each tested against the
    // table they use.
    for (const crafting::CraftedRecipeRow &row : w->table()) {
        const QString key = row.recipe.toString() + u'/' + row.itemType.toString() + u'/' + row.rune.toString();
        // While the lists change one by one they pass through mixed keys that may match some other
        // row, so the boxes are read only after the third choice. A row with a secondary must not
        // be met through such a mixture before its turn, or lbl3 would fill earlier than the flag
        // below expects.
        QVERIFY2(clickListEntry(w->Combo1, row.recipe.toString()), qPrintable(key));
        QVERIFY2(clickListEntry(w->Combo2, row.itemType.toString()), qPrintable(key));
        QVERIFY2(clickListEntry(w->Combo3, row.rune.toString()), qPrintable(key));
        QCOMPARE(w->lbl1->text(), row.ingredients.toString());
        QCOMPARE(w->lbl2->text(), row.presetMods.toString());
        // Once set, the flag stays set, just as the second frame keeps its texts: after the first
        // row with a secondary, all later rows must still show them.
        secondarySeen = secondarySeen || row.secondary.has_value();
        QCOMPARE(w->lbl3->text(), secondarySeen ? kLunaIngredients : QStringLiteral("None"));
        QCOMPARE(w->lbl4->text(), secondarySeen ? kLunaMods : QStringLiteral("None"));
    }
    // Guards the check above against passing idly: Form9's table must hold at least one secondary
    // and Form6's none.
    QCOMPARE(secondarySeen, id == WindowId::Form9);
}

void TestRecipeWindow::windowsKeepSeparateState()
{
    TestHarness h;
    auto *current = h.show<RecipeWindow>(WindowId::Form6);
    auto *old = h.show<RecipeWindow>(WindowId::Form9);
    QVERIFY(current != old);

    QVERIFY(clickListEntry(old->Combo1, QStringLiteral("Caster Recipe")));
    QVERIFY(clickListEntry(old->Combo2, QStringLiteral("Shields")));
    QVERIFY(clickListEntry(old->Combo3, QStringLiteral("Hel")));
    QCOMPARE(old->lbl3->text(), kLunaIngredients);
    QCOMPARE(listTexts(current), (QStringList{"Choose a Recipe", "Choose Item Type", "Choose a Rune"}));
    QCOMPARE(boxes(current), kFourNone);

    // The same keys in the current finder use its own table: Caster has no row there.
    QVERIFY(clickListEntry(current->Combo1, QStringLiteral("Caster Recipe")));
    QVERIFY(clickListEntry(current->Combo2, QStringLiteral("Shields")));
    QVERIFY(clickListEntry(current->Combo3, QStringLiteral("Hel")));
    QCOMPARE(boxes(current), kFourNone);

    // Combo2 still holds "Shields" from the choices above, so two choices are enough here. The
    // double blank in "Ith  Rune" below is how the table stores it.
    QVERIFY(clickListEntry(current->Combo1, QStringLiteral("Blood Recipe")));
    QVERIFY(clickListEntry(current->Combo3, QStringLiteral("Ith")));
    QCOMPARE(current->lbl1->text(), QStringLiteral("Magical Spiked Shield + Jewel + Ith  Rune + Perfect Ruby"));
    QCOMPARE(listTexts(old), (QStringList{"Caster Recipe", "Shields", "Hel"}));
    QCOMPARE(old->lbl1->text(), QStringLiteral("Magical Demonhead + Jewel + Hel Rune + Perfect Amethyst"));
    QCOMPARE(old->lbl4->text(), kLunaMods);
}

void TestRecipeWindow::stateKeptAcrossNavigation()
{
    TestHarness h;
    h.navigation->start();
    SectionWindow *main = h.navigation->window(WindowId::Form1);
    h.navigation->goTo(WindowId::Form9, main);
    auto *w = qobject_cast<RecipeWindow *>(h.navigation->window(WindowId::Form9));
    QVERIFY(w);
    QVERIFY(clickListEntry(w->Combo1, QStringLiteral("Caster Recipe")));
    QVERIFY(clickListEntry(w->Combo2, QStringLiteral("Shields")));
    QVERIFY(clickListEntry(w->Combo3, QStringLiteral("Hel")));
    // Typed after the match and equal to no entry, so it can come back later only if the edit
    // field itself was kept, not just an index.
    typeInto(w->Combo3, QStringLiteral("typed"));
    const QStringList shown = boxes(w);

    w->goTo(WindowId::Form6);
    QVERIFY(!w->isVisible());
    h.navigation->window(WindowId::Form6)->goTo(WindowId::Form1);
    main->goTo(WindowId::Form9);

    // The same pointer and a creation count of 1 show that leaving hides the window and returning
    // shows it again. A window built anew would have prompts in its lists and None in its boxes.
    QCOMPARE(h.navigation->window(WindowId::Form9), w);
    QCOMPARE(h.navigation->creationCount(WindowId::Form9), 1);
    QVERIFY(w->isVisible());
    QCOMPARE(listTexts(w), (QStringList{"Caster Recipe", "Shields", "typed"}));
    QCOMPARE(boxes(w), shown);
}

void TestRecipeWindow::keyboardOrderAndNames_data()
{
    QTest::addColumn<WindowId>("id");
    QTest::newRow("Form6") << WindowId::Form6;
    QTest::newRow("Form9") << WindowId::Form9;
}

void TestRecipeWindow::keyboardOrderAndNames()
{
    QFETCH(WindowId, id);
    TestHarness h;
    auto *w = h.show<RecipeWindow>(id);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    QCOMPARE(w->Combo1->accessibleName(), QStringLiteral("Recipe"));
    QCOMPARE(w->Combo2->accessibleName(), QStringLiteral("Item Type"));
    QCOMPARE(w->Combo3->accessibleName(), QStringLiteral("Rune"));
    QCOMPARE(w->Picture3->accessibleName(), QStringLiteral("The Horadric Cube"));

    // The tab chain the loop walks: the three lists from left to right, then the two plates. Each
    // Tab goes to whichever widget has the focus, so a wrong stop fails at the step where it
    // happens.
    const QList<QWidget *> order{w->Combo1, w->Combo2, w->Combo3, w->backButton(), w->exitButton()};
    w->Combo1->setFocus();
    // Focus may settle a little after setFocus(), so this first check retries while events are
    // processed.
    QTRY_COMPARE(QApplication::focusWidget(), w->Combo1);
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order.at(i));
    }

    // Enter on the focused "Back To Main" plate leads back to the main window.
    QTest::keyClick(w->exitButton(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w->backButton());
    QTest::keyClick(w->backButton(), Qt::Key_Return);
    QVERIFY(!w->isVisible());
    // The pointer is tested before isVisible() is called on it, so a main window that was not made
    // fails the check instead of crashing the run.
    QVERIFY(h.navigation->window(WindowId::Form1) && h.navigation->window(WindowId::Form1)->isVisible());
}

// QTEST_MAIN sets up a QApplication, which these widgets need. The .moc include below it is
// required because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(TestRecipeWindow)
#include "tst_recipe_window.moc"
