// The keyboard in every window: Enter and Space press a focused image button, and the
// focus mark (an underlined caption, an outline) shows only while the focus came from the
// keyboard, never after a click.

#include "support/fakes.h"

#include "libs/common/twips.h"

#include "ui/items/viewer_window.h"
#include "ui/runes/properties_window.h"
#include "ui/runewords/file_chooser.h"
#include "ui/runewords/finder_window.h"
#include "ui/shell/clickable.h"
#include "ui/shell/focus_mark.h"
#include "ui/shell/image_button.h"
#include "ui/shell/main_window.h"
#include "ui/shell/section_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>

#include <QApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

Q_DECLARE_METATYPE(WindowId)

namespace {

SectionWindow *showActive(TestHarness &h, WindowId id)
{
    h.navigation->goTo(id, nullptr);
    SectionWindow *w = h.navigation->window(id);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    return w;
}

} // namespace

class TestKeyboardFocus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void enterPressesImageButtons_data();
    void enterPressesImageButtons();
    void enterPressesChooserButtons_data();
    void enterPressesChooserButtons();
    void enterPressesMainWindowButtons_data();
    void enterPressesMainWindowButtons();
    void clickLeavesNoMarkOnRuneButtons();
    void clickLeavesNoMarkOnImageButtons_data();
    void clickLeavesNoMarkOnImageButtons();
    void clickLeavesNoMarkOnRuneBoxes();
    void clickTakesTheFrameOffADollSlot();
};

void TestKeyboardFocus::enterPressesImageButtons_data()
{
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (WindowId id : kAllWindows) {
        const QString name = windowName(id);
        QTest::newRow(qPrintable(name + QStringLiteral(" Return"))) << id << int(Qt::Key_Return) << 0;
        QTest::newRow(qPrintable(name + QStringLiteral(" keypad Enter")))
            << id << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow(qPrintable(name + QStringLiteral(" Space"))) << id << int(Qt::Key_Space) << 0;
    }
}

// The key goes to the window through the window system, as a person's key press does.
void TestKeyboardFocus::enterPressesImageButtons()
{
    QFETCH(WindowId, window);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TestHarness h;
    SectionWindow *w = showActive(h, window);
    QVERIFY(w);
    for (ImageButton *button : w->findChildren<ImageButton *>()) {
        if (button->focusPolicy() == Qt::NoFocus || !button->isVisible())
            continue;
        // The button's own action (going elsewhere, ending the program) is left out.
        QObject::disconnect(button, &ImageButton::clicked, nullptr, nullptr);
        QSignalSpy spy(button, &ImageButton::clicked);
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        QTest::keyClick(w->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY2(spy.count() == 1, qPrintable(button->caption()));
    }
}

void TestKeyboardFocus::enterPressesChooserButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << 0;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << 0;
}

// The finder's file chooser has image buttons of its own.
void TestKeyboardFocus::enterPressesChooserButtons()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TestHarness h;
    auto *finder = qobject_cast<Form5 *>(showActive(h, WindowId::Form5));
    QVERIFY(finder);
    QVERIFY(triggerMenu(finder, {QStringLiteral("&File"), QStringLiteral("O&pen File")}));
    frmOpen *chooser = finder->openChooser();
    QVERIFY(chooser);
    chooser->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), chooser);
    for (ImageButton *button : {chooser->cmdOK, chooser->cmdCancel}) {
        QObject::disconnect(button, &ImageButton::clicked, nullptr, nullptr);
        QSignalSpy spy(button, &ImageButton::clicked);
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        QTest::keyClick(chooser->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY2(spy.count() == 1, qPrintable(button->caption()));
    }
}

void TestKeyboardFocus::enterPressesMainWindowButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << 0;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << 0;
}

// The main window's section buttons are pressed by Enter too: "Gems Stats" opens the gem
// calculator.
void TestKeyboardFocus::enterPressesMainWindowButtons()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TestHarness h;
    auto *main = qobject_cast<Form1 *>(showActive(h, WindowId::Form1));
    QVERIFY(main);
    main->Command5->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(main->Command5->hasFocus());
    QTest::keyClick(main->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(h.navigation->window(WindowId::Form7) && h.navigation->window(WindowId::Form7)->isVisible());
    QVERIFY(!main->isVisible());
}

// A click on a rune shows the rune and gives its button the focus, but leaves no mark on
// it: no rune looks chosen. Tab then marks the next button, and a click takes the mark away.
void TestKeyboardFocus::clickLeavesNoMarkOnRuneButtons()
{
    TestHarness h;
    auto *w = qobject_cast<Form3 *>(showActive(h, WindowId::Form3));
    QVERIFY(w);
    for (int i : {1, 20, 32}) {
        const auto rune = static_cast<size_t>(i);
        // On the caption and on the picture around it.
        clickWidget(w->buttonLabel[rune]);
        QVERIFY(w->buttonPicture[rune]->hasFocus());
        QVERIFY(!w->buttonLabel[rune]->font().underline());
        QVERIFY(!focusmark::shown(w->buttonPicture[rune]));
        clickWidget(w->buttonPicture[rune], QPoint(3, 3));
        QVERIFY(w->buttonPicture[rune]->hasFocus());
        QVERIFY(!w->buttonLabel[rune]->font().underline());
    }
    QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
    QWidget *next = QApplication::focusWidget();
    QVERIFY(next != w->buttonPicture[32]);
    QVERIFY(focusmark::shown(next));
    if (next == w->backButton())
        QVERIFY(w->backButton()->label()->font().underline());

    w->buttonPicture[5]->setFocus(Qt::TabFocusReason);
    QVERIFY(w->buttonLabel[5]->font().underline());
    clickWidget(w->buttonLabel[6]);
    QVERIFY(!w->buttonLabel[5]->font().underline());
    QVERIFY(!w->buttonLabel[6]->font().underline());
    // Keys show where the focus is again: Space shows the rune and marks its button.
    QTest::keyClick(w->windowHandle(), Qt::Key_Space);
    QVERIFY(w->buttonLabel[6]->font().underline());
    QCOMPARE(w->Text1->text(), QStringLiteral("+75 poison damage over 5 seconds"));
}

void TestKeyboardFocus::clickLeavesNoMarkOnImageButtons_data()
{
    QTest::addColumn<WindowId>("window");
    for (WindowId id : kAllWindows) {
        if (hasBackAndExitButtons(id))
            QTest::newRow(qPrintable(windowName(id))) << id;
    }
}

// The mouse press on an image button gives it the focus; its caption stays as it was.
void TestKeyboardFocus::clickLeavesNoMarkOnImageButtons()
{
    QFETCH(WindowId, window);
    TestHarness h;
    SectionWindow *w = showActive(h, window);
    QVERIFY(w);
    for (ImageButton *button : {w->backButton(), w->exitButton()}) {
        QVERIFY(button);
        QObject::disconnect(button, &ImageButton::clicked, nullptr, nullptr);
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->label()->font().underline());
        clickWidget(button->label());
        QVERIFY(button->hasFocus());
        QVERIFY(!button->label()->font().underline());
    }
}

// A rune box ticked with the mouse does not underline its rune's name; reached by Tab it does.
void TestKeyboardFocus::clickLeavesNoMarkOnRuneBoxes()
{
    TestHarness h;
    auto *w = qobject_cast<Form5 *>(showActive(h, WindowId::Form5));
    QVERIFY(w);
    clickWidget(w->Check1[4]);
    QVERIFY(w->Check1[4]->isChecked());
    QVERIFY(w->Check1[4]->hasFocus());
    for (QLabel *label : w->RuneLabel)
        QVERIFY(!label->font().underline());
    QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->Check1[5]);
    QVERIFY(w->RuneLabel[5]->font().underline());
    QVERIFY(!w->RuneLabel[4]->font().underline());
}

// A doll slot reached by Tab is framed; a click on the bare window, which takes no focus,
// takes the frame away, and the next key brings it back.
void TestKeyboardFocus::clickTakesTheFrameOffADollSlot()
{
    TestHarness h;
    auto *w = qobject_cast<frmSetItem *>(showActive(h, WindowId::frmSetItem));
    QVERIFY(w);
    w->imgHelm->setFocus(Qt::TabFocusReason);
    QVERIFY(w->imgHelm->hasFocus());
    QCOMPARE(w->imgHelm->frameShape(), QFrame::Box);
    clickWidget(w->surface(), QPoint(w->surface()->width() - 5, tw::px(1200)));
    QVERIFY(w->imgHelm->hasFocus());
    QCOMPARE(w->imgHelm->frameShape(), QFrame::NoFrame);
    QTest::keyClick(w->windowHandle(), Qt::Key_Down);
    QCOMPARE(w->imgHelm->frameShape(), QFrame::Box);
}

QTEST_MAIN(TestKeyboardFocus)
#include "tst_keyboard_focus.moc"
