// The rune properties window as a player uses it: clicks on the caption labels, on the
// button pictures around them and on the rune pictures beside, and typing into the boxes.

#include "support/fakes.h"

#include "libs/common/runes.h"
#include "ui/runes/properties_window.h"
#include "ui/shell/clickable.h"
#include "ui/shell/image_button.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

namespace {

// Texts in box order, Text1 to Text5: index 0 is the weapon text and index 4 the level. Comparing
// whole lists checks all five boxes at once.
QStringList boxes(const Form3 *w)
{
    return {w->Text1->text(), w->Text2->text(), w->Text3->text(), w->Text4->text(), w->Text5->text()};
}

// A point on the button picture that is outside its caption label.
QPoint outsideLabel(const Clickable *picture)
{
    // With the sizes that layout() checks, the label covers x 8 to 80 and y 8 to 24 of a picture
    // 33 high. The point is (4, 30), so it misses the label both sideways and downwards.
    return {4, picture->height() - 3};
}

const QString kEldLabel = QStringLiteral("+75% Damage vs. Undead, +50 Attack Rating vs. Undead");
// The picture around Eld's caption shows the same weapon text as the caption.
const QString kEldPicture = QStringLiteral("+75% Damage vs. Undead, +50 Attack Rating vs. Undead");

} // namespace

// Rune numbers run from 1 to 33 while the window's arrays start at 0, so rune r sits at index r -
// 1 and index 32 is Zod. Each test makes its own TestHarness and fetches Form3 from it, so no test
// relies on clicks made in another.
class TestPropertiesWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test. Test mode points QStandardPaths at separate
    // locations, so it has to be on before any window is made, or a run could touch the user's own
    // files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void layout();
    void readOuts();
    void clicks_data();
    void clicks();
    void everyButtonShowsItsOwnRune();
    void runePictureDoesNothing();
    void onlyLevelBoxIsEditable();
    void longTextStaysOnOneLine();
    void keyboardShowsARune();
    void stateSurvivesAVisit();
};

void TestPropertiesWindow::layout()
{
    TestHarness h;
    auto *w = h.show<Form3>(WindowId::Form3);
    QCOMPARE(w->surface()->size(), QSize(493, 502));

    // Three frames of eleven runes: 1 to 11, 12 to 22 and 23 to 33. Each frame starts 160 to the
    // right of the one before and is 145 wide, which leaves a gap of 15.
    const struct {
        QGroupBox *frame;
        const char *name;
        const char *title;
        int left;
        int firstRune;
    } frames[] = {
        {w->Frame3, "Frame3", "Common Runes", 8, 1},
        {w->Frame2, "Frame2", "Semi Rare Runes", 168, 12},
        {w->Frame1, "Frame1", "Very Rare Runes", 328, 23},
    };
    for (const auto &f : frames) {
        QCOMPARE(f.frame->objectName(), QString::fromLatin1(f.name));
        QCOMPARE(f.frame->title(), QString::fromLatin1(f.title));
        QCOMPARE(f.frame->geometry(), QRect(f.left, 0, 145, 377));
        // k is the row inside the frame. The third row of Frame2 has k = 2, which gives rune 14 at
        // index 13.
        for (int k = 0; k < 11; ++k) {
            const int rune = f.firstRune + k;
            const auto i = static_cast<size_t>(rune - 1);
            Clickable *picture = w->buttonPicture[i];
            Clickable *label = w->buttonLabel[i];
            QLabel *own = w->runePicture[i];
            // Names follow from the rune number: El (1) has Picture36, Label8 and rune picture
            // Picture1, and Zod (33) has Picture68, Label40 and Picture33. The two Picture ranges,
            // 1 to 33 and 36 to 68, do not overlap.
            QCOMPARE(picture->objectName(), QStringLiteral("Picture%1").arg(35 + rune));
            QCOMPARE(label->objectName(), QStringLiteral("Label%1").arg(7 + rune));
            QCOMPARE(own->objectName(), QStringLiteral("Picture%1").arg(rune));
            // The search goes through all descendants, so this fails if another Clickable with the
            // same name is found first.
            QCOMPARE(w->findChild<Clickable *>(picture->objectName()), picture);
            QCOMPARE(picture->parentWidget(), f.frame);
            QCOMPARE(label->parentWidget(), picture);
            QCOMPARE(own->parentWidget(), f.frame);
            // Rows step by 32 but a picture is 33 high, so neighbours overlap by one pixel line:
            // row 0 covers y 16 to 48 and row 1 starts at 48. The last row, k = 10, starts at 336
            // and ends at 368, inside the frame's 377.
            const int top = 16 + 32 * k;
            QCOMPARE(picture->geometry(), QRect(8, top, 89, 33));
            QCOMPARE(label->geometry(), QRect(8, 8, 73, 17));
            QCOMPARE(own->geometry(), QRect(104, top, 33, 33));
            QVERIFY(label->alignment() & Qt::AlignHCenter);
            // A label that filled its own background would hide the button picture behind the
            // caption.
            QVERIFY(!label->autoFillBackground());
            QVERIFY(!picture->pixmap().isNull());
            // The size is divided by the device pixel ratio, so the check also holds on scaled
            // screens.
            QCOMPARE(own->pixmap().deviceIndependentSize().toSize(), QSize(28, 28));
            // The cast gives null for a plain QLabel. runePictureDoesNothing() checks the same
            // from the player's side.
            QVERIFY(qobject_cast<Clickable *>(own) == nullptr);
            QCOMPARE(picture->accessibleName(), runes::caption(rune));
        }
    }
    // The captions letter for letter, "Tir Rune " with its blank.
    QCOMPARE(w->buttonLabel[0]->text(), QStringLiteral("El Rune"));
    QCOMPARE(w->buttonLabel[2]->text(), QStringLiteral("Tir Rune "));
    QCOMPARE(w->buttonLabel[32]->text(), QStringLiteral("Zod Rune"));
    QCOMPARE(w->backButton()->geometry().topLeft(), QPoint(400, 440));
    QCOMPARE(w->exitButton()->geometry().topLeft(), QPoint(400, 472));
}

void TestPropertiesWindow::readOuts()
{
    TestHarness h;
    auto *w = h.show<Form3>(WindowId::Form3);
    const struct {
        QLineEdit *box;
        const char *name;
        const char *caption;
        int top;
        bool editable;
    } rows[] = {
        {w->Text1, "Text1", "Weapon", 384, false},  {w->Text2, "Text2", "Armor", 408, false},
        {w->Text3, "Text3", "Helm", 432, false},    {w->Text4, "Text4", "Shield", 456, false},
        {w->Text5, "Text5", "Level Required", 480, true},
    };
    for (const auto &r : rows) {
        QCOMPARE(r.box->objectName(), QString::fromLatin1(r.name));
        QCOMPARE(r.box->geometry(), QRect(88, r.top, 297, 19));
        QCOMPARE(r.box->isReadOnly(), !r.editable);
        QVERIFY(r.box->text().isEmpty());
        // Base is the role a line edit fills its text area with, so the boxes have the colour of
        // the window's buttons, the editable one included.
        QCOMPARE(r.box->palette().color(QPalette::Base), r.box->palette().color(QPalette::Button));
        // The caption beside it, in the highlight colour.
        QLabel *caption = nullptr;
        // The caption is found through its buddy, the box it belongs to. Only direct children of
        // the surface are searched, which leaves out the labels inside the rune frames.
        for (QLabel *l : w->surface()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (l->buddy() == r.box)
                caption = l;
        // QVERIFY leaves the function on failure, so the lines below never use a null caption.
        QVERIFY(caption);
        QCOMPARE(caption->text(), QString::fromLatin1(r.caption));
        QCOMPARE(caption->geometry().topLeft(), QPoint(8, r.top));
        QCOMPARE(caption->width(), 81);
        QCOMPARE(caption->foregroundRole(), QPalette::Highlight);
        QCOMPARE(r.box->accessibleName(), QString::fromLatin1(r.caption));
    }
}

void TestPropertiesWindow::clicks_data()
{
    // Column names and types must match the QFETCH and QTEST calls in clicks(), as Qt looks them
    // up by name at run time.
    QTest::addColumn<int>("rune");
    QTest::addColumn<bool>("onPicture");
    QTest::addColumn<QStringList>("expected");

    // Armor, helm, shield and level. The weapon text is put in front of these four to make the
    // five that boxes() returns.
    const QStringList eldRest{"Lowers Stamina drain by 15%", "Lowers Stamina drain by 15%", "+7% Increased Chance of Blocking",
                              "11"};
    QTest::newRow("Eld label") << 2 << false << (QStringList{kEldLabel} + eldRest);
    QTest::newRow("Eld picture") << 2 << true << (QStringList{kEldPicture} + eldRest);
    const QStringList tal{"+75 poison damage over 5 seconds", "+30% Poison Resistance", "+30% Poison Resistance",
                          "+35% Poison Resistance", "17"};
    QTest::newRow("Tal label") << 7 << false << tal;
    QTest::newRow("Tal picture") << 7 << true << tal;
    // The comparison is exact, so the double blanks count, and so does the % that only the armor
    // text has after "All".
    const QStringList um{"25% Chance of Open Wounds", "+15  Resist All%", "+15  Resist All", "+22  Resist All", "47"};
    QTest::newRow("Um label") << 22 << false << um;
    QTest::newRow("Um picture") << 22 << true << um;
    QTest::newRow("Shael picture") << 13 << true
                                   << QStringList{"20% Increased Attack Speed", "20% Faster Hit Recovery",
                                                  "20% Faster Hit Recovery", "20% Faster Block Rate ", "29"};
    QTest::newRow("Sol label") << 12 << false
                               << QStringList{"+9 to Minimum Damage", "Damaged Reduced by 7", "Damaged Reduced by 7",
                                              "Damaged Reduced by 7", "27"};
    QTest::newRow("Jah label") << 31 << false
                               << QStringList{"Ignore Target's Defense", "Increase Maximum Life 5%",
                                              "Increase Maximum Life 5%", "+50 Life", "65"};
}

void TestPropertiesWindow::clicks()
{
    QFETCH(int, rune);
    QFETCH(bool, onPicture);
    TestHarness h;
    auto *w = h.show<Form3>(WindowId::Form3);
    const auto i = static_cast<size_t>(rune - 1);
    if (onPicture)
        clickWidget(w->buttonPicture[i], outsideLabel(w->buttonPicture[i]));
    else
        clickWidget(w->buttonLabel[i]);
    QTEST(boxes(w), "expected");
    // Clicking again sets the same texts again.
    if (onPicture)
        clickWidget(w->buttonPicture[i], outsideLabel(w->buttonPicture[i]));
    else
        clickWidget(w->buttonLabel[i]);
    QTEST(boxes(w), "expected");
}

// Label and picture of each button show that button's rune, the same texts from both
// (Eld included).
void TestPropertiesWindow::everyButtonShowsItsOwnRune()
{
    TestHarness h;
    auto *w = h.show<Form3>(WindowId::Form3);
    // All runes are clicked in one window, so each picture click has to replace the texts left by
    // the rune before.
    for (int rune = 1; rune <= 33; ++rune) {
        const auto i = static_cast<size_t>(rune - 1);
        clickWidget(w->buttonPicture[i], outsideLabel(w->buttonPicture[i]));
        const QStringList byPicture = boxes(w);
        clickWidget(w->buttonLabel[i]);
        const QStringList byLabel = boxes(w);
        QCOMPARE(byLabel.at(0), runeprops::row(rune).weapon);
        QCOMPARE(byLabel.at(4), runeprops::row(rune).level);
        // For Eld the weapon text is held against the written-out constants, and mid(1) compares
        // the other four boxes.
        if (rune == 2) {
            QCOMPARE(byPicture.at(0), kEldPicture);
            QCOMPARE(byLabel.at(0), kEldLabel);
            QCOMPARE(byPicture.mid(1), byLabel.mid(1));
        } else {
            QCOMPARE(byPicture, byLabel);
        }
    }
}

void TestPropertiesWindow::runePictureDoesNothing()
{
    TestHarness h;
    auto *w = h.show<Form3>(WindowId::Form3);
    // From empty boxes, a click must not fill anything. The second half starts from El's texts and
    // shows that none of the 33 pictures changes or clears them.
    clickWidget(w->runePicture[5]);
    QCOMPARE(boxes(w), QStringList(5, QString()));
    clickWidget(w->buttonLabel[0]);
    const QStringList el = boxes(w);
    for (QLabel *own : w->runePicture)
        clickWidget(own);
    QCOMPARE(boxes(w), el);
}

void TestPropertiesWindow::onlyLevelBoxIsEditable()
{
    TestHarness h;
    auto *w = h.show<Form3>(WindowId::Form3);
    // Zod shows the same word in the first four boxes, so one expected text serves the whole loop.
    clickWidget(w->buttonLabel[32]); // Zod
    for (QLineEdit *box : {w->Text1, w->Text2, w->Text3, w->Text4}) {
        box->setFocus();
        QTest::keyClicks(box, "abc");
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("Indestructible"));
    }
    w->Text5->setFocus();
    // Moves the cursor to the end without selecting, so the typed 9 is appended and "69" becomes
    // "699".
    w->Text5->end(false);
    QTest::keyClicks(w->Text5, "9");
    QCOMPARE(w->Text5->text(), QStringLiteral("699"));
    clickWidget(w->buttonLabel[32]);
    QCOMPARE(w->Text5->text(), QStringLiteral("69"));
    // Where the x lands does not matter, because the next rune click replaces the whole text.
    QTest::keyClicks(w->Text5, "x");
    clickWidget(w->buttonPicture[0], outsideLabel(w->buttonPicture[0]));
    QCOMPARE(w->Text5->text(), QStringLiteral("11"));
}

void TestPropertiesWindow::longTextStaysOnOneLine()
{
    TestHarness h;
    auto *w = h.show<Form3>(WindowId::Form3);
    clickWidget(w->buttonLabel[23]); // Ist
    QCOMPARE(w->Text1->text(), QStringLiteral("+30% Better Chance of Finding Magical Items"));
    QCOMPARE(w->Text1->height(), 19);
    // QLineEdit::setText leaves the cursor at the end, which would scroll a long text to its tail,
    // so the window has to move it back to 0.
    QCOMPARE(w->Text1->cursorPosition(), 0); // shows from the start
}

// Tab reaches the rune buttons; Space and Enter act as a click on the caption.
void TestPropertiesWindow::keyboardShowsARune()
{
    TestHarness h;
    auto *w = h.show<Form3>(WindowId::Form3);
    // QApplication::focusWidget() stays null while no window of the program is active.
    QApplication::setActiveWindow(w);
    // Pairs of start and expected target: inside a frame, from the first frame to the second, from
    // the last rune to the first box, and between the last two boxes.
    const std::pair<QWidget *, QWidget *> tabs[] = {
        {w->buttonPicture[0], w->buttonPicture[1]},
        {w->buttonPicture[10], w->buttonPicture[11]},
        {w->buttonPicture[32], w->Text1},
        {w->Text4, w->Text5},
    };
    for (const auto &[from, to] : tabs) {
        from->setFocus();
        // Focus can arrive later through the event loop, so the check is retried until it holds or
        // times out.
        QTRY_COMPARE(QApplication::focusWidget(), from);
        QTest::keyClick(from, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), to);
    }
    w->buttonPicture[1]->setFocus();
    QTest::keyClick(w->buttonPicture[1], Qt::Key_Space);
    QCOMPARE(w->Text1->text(), kEldLabel);
    QVERIFY(w->buttonLabel[1]->font().underline()); // the focused button shows it
    QTest::keyClick(w->buttonPicture[1], Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), w->buttonPicture[2]);
    QVERIFY(!w->buttonLabel[1]->font().underline());
    QTest::keyClick(w->buttonPicture[2], Qt::Key_Return);
    QCOMPARE(w->Text5->text(), QStringLiteral("13")); // Tir
}

void TestPropertiesWindow::stateSurvivesAVisit()
{
    TestHarness h;
    auto *w = h.show<Form3>(WindowId::Form3);
    clickWidget(w->buttonPicture[1], outsideLabel(w->buttonPicture[1]));
    // No rune click gives this text, so finding it after the visit shows that the box was kept and
    // not filled again from the rune.
    w->Text5->setText(QStringLiteral("typed"));
    const QStringList before = boxes(w);
    clickWidget(w->backButton()->label());
    QVERIFY(!w->isVisible());
    // The same pointer comes back: leaving only hides the window, and its boxes live on with it.
    QCOMPARE(h.show<Form3>(WindowId::Form3), w);
    QCOMPARE(boxes(w), before);
    QCOMPARE(w->Text1->text(), kEldPicture);
}

// Makes the QApplication that widgets need before the tests run. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPropertiesWindow)
#include "tst_properties_window.moc"
