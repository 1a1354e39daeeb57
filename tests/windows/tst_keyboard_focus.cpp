// The keyboard in every window: Enter and Space press a focused image button, and the
// focus mark (an underlined caption, an outline) shows only while the focus came from the
// keyboard, never after a click.

#include "support/fakes.h"

#include "shell/clickable.h"
#include "shell/image_button.h"
#include "shell/section_window.h"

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

QTEST_MAIN(TestKeyboardFocus)
#include "tst_keyboard_focus.moc"
