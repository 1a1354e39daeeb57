// The gem calculator as a player uses it: entries chosen from the lists (through the
// popup or the arrow keys), texts typed into the edit fields, what the window then shows.

#include "support/fakes.h"

#include "ui/gems/calculator_window.h"
#include "ui/shell/clickable.h"
#include "ui/shell/image_button.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

namespace {

// Chooses an entry the way a player does with the keyboard in the open list.
void choose(QComboBox *list, const QString &entry)
{
    // The search minds letter case, so "ruby" would not find "Ruby". A missing entry gives -1, and
    // the check below then leaves this helper alone: the calling test runs on with the failure
    // recorded and the list untouched.
    const int index = list->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(entry));
    list->showPopup();
    QAbstractItemView *view = list->view();
    // The popup may open or close a moment after it is asked to, so both visibility checks poll
    // while events are processed instead of testing once.
    QTRY_VERIFY(view->isVisible());
    // The row becomes current in the popup's view and Return confirms it, which counts as a choice
    // even if that entry was chosen before. typedQuantityCountsAtTheNextChoice needs this: it
    // chooses "Amethyst" twice and expects a new lookup the second time.
    view->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(list->currentText(), entry);
}

// Replaces the edit field's text by typing, without choosing anything.
void typeInto(QComboBox *list, const QString &text)
{
    QLineEdit *edit = list->lineEdit();
    edit->setFocus();
    // Backspace deletes the whole selection, so the keys go into an empty field. Without the
    // selection the new text would mix with the prompt or the earlier entry.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    // In an editable list currentText is the text of the edit field, while currentIndex stays
    // where the last choice left it. After this helper the two can differ, for example text "3"
    // with entry "1" still current.
    QCOMPARE(list->currentText(), text);
}

// Reads the items and not the edit field, so a prompt would turn up here only if it had been added
// as an entry.
QStringList entries(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// One snapshot of all that a lookup can change on screen, so that a single comparison also catches
// a read-out that should have stayed as it was. The picture is held by its widget size, which
// tells the starting picture from a gem but not one 28 x 28 gem from another.
struct Shown {
    QString weapon, shield, armor, level;
    QSize picture;
    bool operator==(const Shown &) const = default;
};

Shown shown(const Form7 *w)
{
    // The order must follow the fields of Shown. The four texts have the same type, so a swapped
    // pair would compile and compare the wrong read-outs.
    return {w->lbl1->text(), w->lbl2->text(), w->lbl3->text(), w->lblReq->text(), w->imgGem->size()};
}

// Doubles as the expected result wherever no lookup has matched yet: four times "None" and the 84
// x 30 starting picture.
const Shown kFirstState{QStringLiteral("None"), QStringLiteral("None"), QStringLiteral("None"),
                        QStringLiteral("None"), QSize(84, 30)};

} // namespace

// Qt Test runs each private slot as a test and takes the rows for a slot from the one with the
// same name plus _data. Every test, and every data row, builds its own harness and window, so no
// choice carries over to the next.
class TestCalculatorWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so that standard locations looked up from then on lie in
    // test directories and not in the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void firstState();
    void layout();
    void choosingShowsTheGem();
    void anyListRunsTheLookup_data();
    void anyListRunsTheLookup();
    void keyRules_data();
    void keyRules();
    void typingAloneRunsNothing();
    void noMatchKeepsTheLastGem();
    void typedQuantityCountsAtTheNextChoice();
    void arrowKeysChooseToo();
    void pictureKeepsItsOwnSize_data();
    void pictureKeepsItsOwnSize();
    void saphireWeaponShowsOnTwoLines();
    void stateSurvivesAVisit();
};

void TestCalculatorWindow::firstState()
{
    TestHarness h;
    auto *w = h.show<Form7>(WindowId::Form7);
    QVERIFY(w);
    QCOMPARE(w->Combo1->currentText(), QStringLiteral("Choose a type"));
    QCOMPARE(w->Combo2->currentText(), QStringLiteral("Choose a quality"));
    QCOMPARE(w->Combo3->currentText(), QStringLiteral("Choose Quantity"));
    // The prompts are not entries; the entries keep their order.
    QCOMPARE(entries(w->Combo1), (QStringList{"Ruby", "Topaz", "Amethyst", "Emerald", "Saphire", "Diamond", "Skull"}));
    QCOMPARE(entries(w->Combo2), (QStringList{"Chipped", "Flawled", "Normal", "Flawless", "Perfect"}));
    QCOMPARE(entries(w->Combo3), (QStringList{"1", "2", "3", "4", "5", "6"}));
    for (QComboBox *list : {w->Combo1, w->Combo2, w->Combo3}) {
        QVERIFY(list->isEditable());
        // With another insert policy, Enter in the edit field could add the typed text as a new
        // entry.
        QCOMPARE(list->insertPolicy(), QComboBox::NoInsert);
        // The completer that Qt gives an editable list ignores letter case and fills in matches
        // while typing. Without it a text such as "ruby" stays exactly as typed, which the key
        // rules below depend on.
        QVERIFY(!list->completer());
        // Nothing is chosen although currentText returns the prompt. Code that takes its key from
        // the text gets "Choose a type" here and has to treat it as no match.
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(list->lineEdit()->cursorPosition(), 0); // the prompt shows from its start
    }
    QCOMPARE(shown(w), kFirstState);
    QVERIFY(!w->imgGem->pixmap().isNull());
}

void TestCalculatorWindow::layout()
{
    TestHarness h;
    auto *w = h.show<Form7>(WindowId::Form7);
    QCOMPARE(w->surface()->size(), QSize(462, 310));

    QCOMPARE(w->Label7->text(), QStringLiteral("Gem Type"));
    QCOMPARE(w->lblQuality->text(), QStringLiteral("Quality"));
    QCOMPARE(w->Label8->text(), QStringLiteral("Quantity"));
    QCOMPARE(w->Label7->geometry().topLeft(), QPoint(128, 16));
    QCOMPARE(w->Label7->width(), 73);
    QCOMPARE(w->lblQuality->geometry().topLeft(), QPoint(240, 16));
    QCOMPARE(w->Label8->geometry().topLeft(), QPoint(360, 16));
    for (QLabel *l : {w->Label7, w->lblQuality, w->Label8})
        QVERIFY(l->alignment() & Qt::AlignHCenter);

    // The three lists are 105 px wide with 15 px between them: the first ends at 112 + 105 = 217
    // and the next starts at 232.
    QCOMPARE(w->Combo1->geometry(), QRect(112, 40, 105, 21));
    QCOMPARE(w->Combo2->geometry(), QRect(232, 40, 105, 21));
    QCOMPARE(w->Combo3->geometry(), QRect(352, 40, 105, 21));
    QCOMPARE(w->imgGem->geometry(), QRect(8, 32, 84, 30));

    // The etched rule at 72 px across the whole width: grey over a two-pixel white line.
    QCOMPARE(w->Line1Grey->geometry(), QRect(0, 72, 462, 1));
    QCOMPARE(w->Line1White->geometry(), QRect(0, 72, 462, 2));
    QCOMPARE(w->Line1Grey->palette().color(QPalette::Window), QColor(128, 128, 128));
    QCOMPARE(w->Line1White->palette().color(QPalette::Window), QColor(255, 255, 255));
    // Siblings are painted in child order, the later one on top. The grey line has to come after
    // the white one, or the white would cover it; in this order row 72 is grey and row 73 stays
    // white.
    QVERIFY(w->surface()->children().indexOf(w->Line1Grey) > w->surface()->children().indexOf(w->Line1White));

    // Each row pairs a caption plate with its read-out. The plate has no rectangle of its own
    // here: it must share the top edge of the read-out, so moving one means moving the other.
    const struct {
        ImageButton *plate;
        const char *labelName;
        const char *caption;
        QLabel *readOut;
        QRect readOutRect;
    } rows[] = {
        {w->Picture3, "Label1", "Weapon", w->lbl1, QRect(112, 80, 265, 33)},
        {w->Picture4, "Label4", "Shield", w->lbl2, QRect(112, 120, 265, 33)},
        {w->Picture5, "Label5", "Armor/Helm", w->lbl3, QRect(112, 160, 265, 33)},
        {w->Picture6, "Label6", "Lvl Required", w->lblReq, QRect(112, 200, 49, 25)},
    };
    for (const auto &r : rows) {
        QCOMPARE(r.plate->caption(), QString::fromLatin1(r.caption));
        QCOMPARE(r.plate->label()->objectName(), QString::fromLatin1(r.labelName));
        QCOMPARE(r.plate->geometry(), QRect(8, r.readOutRect.top(), 89, 25));
        // The plates are image buttons used as plain captions: they must not react to the mouse,
        // and without a focus policy the Tab key passes them by.
        QVERIFY(!r.plate->plateReacts());
        QCOMPARE(r.plate->focusPolicy(), Qt::NoFocus);
        QCOMPARE(r.readOut->geometry(), r.readOutRect);
        QCOMPARE(r.readOut->frameShape(), QFrame::Box);
        QCOMPARE(r.readOut->frameShadow(), QFrame::Plain);
        QCOMPARE(r.readOut->lineWidth(), 1);
        // With the label's default format Qt would guess from the content whether a text is rich
        // text, and rich text would not keep the line break of the Saphire weapon text.
        QCOMPARE(r.readOut->textFormat(), Qt::PlainText);
        QVERIFY(r.readOut->alignment() & Qt::AlignLeft);
        QVERIFY(!(r.readOut->textInteractionFlags() & Qt::TextEditable));
    }
    // The object name has to equal the member name, since a search by name must find the same
    // widget.
    QCOMPARE(w->findChild<QWidget *>("Picture3"), w->Picture3);
    QCOMPARE(w->backButton()->geometry().topLeft(), QPoint(368, 248));
    QCOMPARE(w->exitButton()->geometry().topLeft(), QPoint(368, 280));
}

void TestCalculatorWindow::choosingShowsTheGem()
{
    TestHarness h;
    auto *w = h.show<Form7>(WindowId::Form7);
    choose(w->Combo1, "Ruby");
    QCOMPARE(shown(w), kFirstState); // the other two still show their prompts
    choose(w->Combo2, "Chipped");
    QCOMPARE(shown(w), kFirstState);
    choose(w->Combo3, "1");
    QCOMPARE(shown(w), (Shown{"3-4 fire damage", "12% Resist Fire", "+10 to Life", "1", QSize(28, 28)}));
    QCOMPARE(w->imgGem->pos(), QPoint(8, 32));
    // One new choice is enough once all three lists hold keys. Two gems double the numbers, 3-4 to
    // 6-8 and 12% to 24%, and the sign and letter case change with the table's wording.
    choose(w->Combo3, "2");
    QCOMPARE(shown(w), (Shown{"6-8 fire damage", "+24% resist fire", "+20 to life", "1", QSize(28, 28)}));
    // The same combination again shows the same texts again.
    choose(w->Combo3, "2");
    QCOMPARE(shown(w), (Shown{"6-8 fire damage", "+24% resist fire", "+20 to life", "1", QSize(28, 28)}));
}

// Whichever list changes, the new combination shows at once.
void TestCalculatorWindow::anyListRunsTheLookup_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("weapon");
    QTest::addColumn<QString>("level");
    // The test starts from Ruby, Normal, 2 and each row replaces one part. Emerald gives 2 x 40 =
    // 80 poison damage, Perfect gives 2 x 15-20 = 30-40, and quantity 6 gives 6 x 8-12 = 48-72.
    QTest::newRow("type") << 1 << "Emerald" << "+80 poison damage over 10 seconds" << "12";
    QTest::newRow("quality") << 2 << "Perfect" << "+30-40 fire damage" << "18";
    QTest::newRow("quantity") << 3 << "6" << "+48-72 fire damage" << "12";
}

void TestCalculatorWindow::anyListRunsTheLookup()
{
    QFETCH(int, list);
    QFETCH(QString, entry);
    TestHarness h;
    auto *w = h.show<Form7>(WindowId::Form7);
    choose(w->Combo1, "Ruby");
    choose(w->Combo2, "Normal");
    choose(w->Combo3, "2");
    // Confirms the starting combination, so that the texts checked below can come only from the
    // last choice.
    QCOMPARE(w->lbl1->text(), QStringLiteral("+16-24 fire damage"));
    choose(list == 1 ? w->Combo1 : list == 2 ? w->Combo2 : w->Combo3, entry);
    QTEST(w->lbl1->text(), "weapon");
    QTEST(w->lblReq->text(), "level");
}

// Texts typed into the edit fields, then an entry chosen in one list. The typed texts count
// only if they are keys exactly.
void TestCalculatorWindow::keyRules_data()
{
    QTest::addColumn<QString>("typedType");
    QTest::addColumn<QString>("typedQuality");
    QTest::addColumn<QString>("typedQuantity");
    QTest::addColumn<int>("chosenList");
    QTest::addColumn<QString>("chosenEntry");
    QTest::addColumn<QString>("weapon"); // "None": nothing changed

    const QString none = QStringLiteral("None");
    // An empty typed text leaves the list's prompt in place.
    QTest::newRow("prompts") << "" << "" << "" << 1 << "Ruby" << none;
    QTest::newRow("typed keys") << "Ruby" << "Chipped" << "" << 3 << "2" << "6-8 fire damage";
    // Two typed keys and one chosen entry make a full combination: three normal rubies give 3 x
    // 8-12 = 24-36.
    QTest::newRow("typed quantity") << "" << "Normal" << "3" << 1 << "Ruby" << "+24-36 fire damage";
    // From this row on one typed text is wrong while the other typed text and the chosen entry are
    // valid keys, so a lookup that forgave that one text would show a gem and fail the row.
    QTest::newRow("lower-case type") << "ruby" << "" << "1" << 2 << "Chipped" << none;
    QTest::newRow("upper-case type") << "RUBY" << "" << "1" << 2 << "Chipped" << none;
    QTest::newRow("lower-case quality") << "" << "chipped" << "1" << 1 << "Ruby" << none;
    QTest::newRow("blank before type") << " Ruby" << "" << "1" << 2 << "Chipped" << none;
    QTest::newRow("blank after quality") << "" << "Chipped " << "1" << 1 << "Ruby" << none;
    // This row and the next two would all equal 1 once turned into a number. They must not match,
    // because the quantity is compared as text.
    QTest::newRow("quantity blank 1") << "Ruby" << "" << " 1" << 2 << "Chipped" << none;
    QTest::newRow("quantity 01") << "Ruby" << "" << "01" << 2 << "Chipped" << none;
    QTest::newRow("quantity 1.0") << "Ruby" << "" << "1.0" << 2 << "Chipped" << none;
    QTest::newRow("quantity 7") << "Ruby" << "" << "7" << 2 << "Chipped" << none;
    QTest::newRow("prompt typed back") << "Choose a type" << "" << "1" << 2 << "Chipped" << none;
}

void TestCalculatorWindow::keyRules()
{
    QFETCH(QString, typedType);
    QFETCH(QString, typedQuality);
    QFETCH(QString, typedQuantity);
    QFETCH(int, chosenList);
    QFETCH(QString, chosenEntry);
    TestHarness h;
    auto *w = h.show<Form7>(WindowId::Form7);
    const std::pair<QComboBox *, QString> typed[] = {
        {w->Combo1, typedType}, {w->Combo2, typedQuality}, {w->Combo3, typedQuantity}};
    for (const auto &[list, text] : typed) {
        if (!text.isEmpty())
            typeInto(list, text);
    }
    // All typing is done before the choice, and none of it may have changed the window yet.
    QCOMPARE(shown(w), kFirstState);
    choose(chosenList == 1 ? w->Combo1 : chosenList == 2 ? w->Combo2 : w->Combo3, chosenEntry);
    QTEST(w->lbl1->text(), "weapon");
    // The weapon text alone would not show that another read-out or the picture had changed, so
    // rows without a match compare the whole snapshot.
    if (w->lbl1->text() == QLatin1String("None"))
        QCOMPARE(shown(w), kFirstState);
}

// Typing, Enter and leaving the field run no lookup, even when every text is a key.
void TestCalculatorWindow::typingAloneRunsNothing()
{
    TestHarness h;
    auto *w = h.show<Form7>(WindowId::Form7);
    // A widget gets the keyboard focus only in an active window, and the step that leaves the
    // quantity field needs a real change of focus.
    w->activateWindow();
    // All three texts are valid keys on purpose: with a wrong one a lookup would find nothing and
    // leave the first state too, and the check would prove nothing.
    typeInto(w->Combo1, "Ruby");
    QTest::keyClick(w->Combo1->lineEdit(), Qt::Key_Return);
    typeInto(w->Combo2, "Chipped");
    QTest::keyClick(w->Combo2->lineEdit(), Qt::Key_Enter);
    typeInto(w->Combo3, "1");
    QTest::keyClick(w->Combo3->lineEdit(), Qt::Key_Return);
    w->Combo1->setFocus(); // leaves the quantity field
    QTest::keyClick(w->Combo1->lineEdit(), Qt::Key_Tab);
    QCOMPARE(shown(w), kFirstState);
    // Enter added no entry and picked none.
    QCOMPARE(w->Combo1->count(), 7);
    QCOMPARE(w->Combo3->count(), 6);
    // The typed "1" equals the first entry, yet Enter must not make that entry current.
    QCOMPARE(w->Combo3->currentIndex(), -1);
    QCOMPARE(w->Combo3->currentText(), QStringLiteral("1"));
    // The typed texts are used at the next choice.
    choose(w->Combo2, "Chipped");
    QCOMPARE(w->lbl1->text(), QStringLiteral("3-4 fire damage"));
}

// After a gem is shown, a choice that makes no key combination leaves that gem's picture
// and texts; the first state never comes back.
void TestCalculatorWindow::noMatchKeepsTheLastGem()
{
    TestHarness h;
    auto *w = h.show<Form7>(WindowId::Form7);
    choose(w->Combo1, "Skull");
    choose(w->Combo2, "Flawled");
    choose(w->Combo3, "6");
    const Shown skull{"steals 12% life, 12% mana", "Not possible on realm", "Not possible on realm",
                      "5", QSize(28, 28)};
    QCOMPARE(shown(w), skull);
    // The copy keeps the picture's cache key for the comparison below. Size would not do, as a
    // chipped ruby is 28 x 28 as well.
    const QPixmap picture = w->imgGem->pixmap();

    typeInto(w->Combo1, "ruby");
    choose(w->Combo2, "Chipped");
    QCOMPARE(shown(w), skull);
    QCOMPARE(w->imgGem->pixmap().cacheKey(), picture.cacheKey());

    typeInto(w->Combo1, "Choose a type");
    typeInto(w->Combo2, "Choose a quality");
    typeInto(w->Combo3, "Choose Quantity");
    choose(w->Combo3, "1");
    QCOMPARE(shown(w), skull);
    QVERIFY(w->lbl1->text() != QLatin1String("None"));
}

void TestCalculatorWindow::typedQuantityCountsAtTheNextChoice()
{
    TestHarness h;
    auto *w = h.show<Form7>(WindowId::Form7);
    choose(w->Combo1, "Amethyst");
    choose(w->Combo2, "Normal");
    choose(w->Combo3, "1");
    QCOMPARE(w->lbl2->text(), QStringLiteral("+18 to defense"));
    typeInto(w->Combo3, "3");
    QCOMPARE(w->lbl2->text(), QStringLiteral("+18 to defense")); // not yet
    // "Amethyst" is already current, so the index does not change and the lookup must run on the
    // choice itself. It reads the typed "3" and gives 3 x 18 = 54, although "1" was the last
    // quantity chosen.
    choose(w->Combo1, "Amethyst");
    QCOMPARE(w->lbl2->text(), QStringLiteral("+54 to defense"));
    typeInto(w->Combo3, "4");
    choose(w->Combo2, "Normal");
    QCOMPARE(w->lbl2->text(), QStringLiteral("+72 to defense"));
}

void TestCalculatorWindow::arrowKeysChooseToo()
{
    TestHarness h;
    auto *w = h.show<Form7>(WindowId::Form7);
    choose(w->Combo1, "Diamond");
    choose(w->Combo2, "Normal");
    choose(w->Combo3, "5");
    QCOMPARE(w->lbl3->text(), QStringLiteral("Not possible on realm"));
    w->Combo3->setFocus();
    // Down on the closed list moves from "5" to "6" and counts as a choice: the weapon text
    // becomes 6 x 44 = 264.
    QTest::keyClick(w->Combo3, Qt::Key_Down);
    QCOMPARE(w->Combo3->currentText(), QStringLiteral("6"));
    QCOMPARE(w->lbl1->text(), QStringLiteral("264% damage vs. undead"));
    QCOMPARE(w->lbl3->text(), QStringLiteral("Not possible on realm"));
}

void TestCalculatorWindow::pictureKeepsItsOwnSize_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("quality");
    QTest::addColumn<QSize>("size");
    // The rows are named after the pictures. Three of them differ by one pixel from the usual 28 x
    // 28, so a fixed size for all gems would fail.
    QTest::newRow("Skull1") << "Skull" << "Chipped" << QSize(28, 27);
    QTest::newRow("ruby5") << "Ruby" << "Perfect" << QSize(28, 27);
    QTest::newRow("Saphire1") << "Saphire" << "Chipped" << QSize(27, 28);
    QTest::newRow("Emeral2") << "Emerald" << "Flawled" << QSize(28, 28);
}

void TestCalculatorWindow::pictureKeepsItsOwnSize()
{
    QFETCH(QString, type);
    QFETCH(QString, quality);
    QFETCH(QSize, size);
    TestHarness h;
    auto *w = h.show<Form7>(WindowId::Form7);
    choose(w->Combo1, type);
    choose(w->Combo2, quality);
    choose(w->Combo3, "1");
    QCOMPARE(w->imgGem->geometry(), QRect(QPoint(8, 32), size));
    // The size is taken in device-independent pixels, so the comparison also holds on a screen
    // with a scale factor.
    QCOMPARE(w->imgGem->pixmap().deviceIndependentSize().toSize(), size);
    QVERIFY(!w->imgGem->hasScaledContents());
}

void TestCalculatorWindow::saphireWeaponShowsOnTwoLines()
{
    TestHarness h;
    auto *w = h.show<Form7>(WindowId::Form7);
    choose(w->Combo1, "Saphire");
    choose(w->Combo2, "Normal");
    choose(w->Combo3, "5");
    // Five normal gems give 5 x 4-7 = 20-35 damage and 5 x 2.0 = 10.0 seconds. The label's text
    // keeps both the CR and the LF.
    QCOMPARE(w->lbl1->text(), QStringLiteral("+20-35 cold damage\r\n- 10.0 sec Duration"));
    // Shown as the same two lines as an LF break would give: two lines tall, and no stray
    // glyph for the CR.
    QLabel probe(w->surface()); // polished as the read-out is
    // The probe stays hidden and serves for measuring only. It takes over the font, frame,
    // wrapping, alignment and indent of the read-out, since a difference in one of them could
    // change the measured size.
    probe.hide();
    probe.setFont(w->lbl1->font());
    probe.setFrameStyle(w->lbl1->frameStyle());
    probe.setTextFormat(Qt::PlainText);
    probe.setWordWrap(w->lbl1->wordWrap());
    probe.setAlignment(w->lbl1->alignment());
    probe.setIndent(w->lbl1->indent());
    probe.setText(QStringLiteral("+20-35 cold damage"));
    const int oneLine = probe.heightForWidth(w->lbl1->width());
    probe.setText(QStringLiteral("+20-35 cold damage\n- 10.0 sec Duration"));
    QCOMPARE(w->lbl1->heightForWidth(w->lbl1->width()), probe.heightForWidth(w->lbl1->width()));
    // Makes sure the probe really needs two lines; if it did not, the equal heights above would
    // prove nothing.
    QVERIFY(probe.heightForWidth(w->lbl1->width()) > oneLine);
    // The size hint includes the width, so an extra glyph for the CR would show here even if the
    // height stayed the same.
    QCOMPARE(w->lbl1->sizeHint(), probe.sizeHint());
    QVERIFY(w->lbl1->heightForWidth(w->lbl1->width()) <= w->lbl1->height()); // both lines fit
    QCOMPARE(w->lbl2->text(), QStringLiteral("Not possible on realm"));
    QCOMPARE(w->lbl3->text(), QStringLiteral("Not possible on realm"));
}

void TestCalculatorWindow::stateSurvivesAVisit()
{
    TestHarness h;
    auto *w = h.show<Form7>(WindowId::Form7);
    choose(w->Combo1, "Topaz");
    choose(w->Combo2, "Normal");
    choose(w->Combo3, "2");
    // The field now holds a text that is no key while the read-outs still show the topaz. A window
    // that looked the gem up again on return could not restore them from its fields.
    typeInto(w->Combo1, "topaz");
    const Shown before = shown(w);
    QCOMPARE(before.armor, QStringLiteral("+32% Chance to Find Magic Items"));
    clickWidget(w->backButton()->label());
    QVERIFY(!w->isVisible());
    // The same object must come back: leaving hides the window and does not destroy it, which is
    // how its texts and picture last.
    QCOMPARE(h.show<Form7>(WindowId::Form7), w);
    QCOMPARE(shown(w), before);
    QCOMPARE(w->Combo1->currentText(), QStringLiteral("topaz"));
    QCOMPARE(w->Combo3->currentText(), QStringLiteral("2"));
}

// Widgets need an application object, which this macro creates. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestCalculatorWindow)
#include "tst_calculator_window.moc"
