// Keyboard and screen-reader use: image buttons are buttons that can be focused and pressed
// from the keyboard and through the accessibility interface; caption plates are plain text.

#include "support/fakes.h"

#include "shell/clickable.h"
#include "shell/image_button.h"
#include "shell/section_window.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        installImageButtonAccessibility();
    }
    void imageButtonIsAPressableButton();
    void keyboardPressesImageButton_data();
    void keyboardPressesImageButton();
    void headingIsNotAButton();
};

void TestAccessibility::imageButtonIsAPressableButton()
{
    QWidget host;
    auto *button = new ImageButton(QStringLiteral("Back To Main"), QPoint(0, 0), &host);
    QSignalSpy spy(button, &ImageButton::clicked);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Back To Main"));
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(spy.count(), 1);
}

void TestAccessibility::keyboardPressesImageButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestAccessibility::keyboardPressesImageButton()
{
    QFETCH(int, key);
    TestHarness h;
    h.navigation->start();
    h.navigation->goTo(WindowId::Form3, h.navigation->window(WindowId::Form1));
    SectionWindow *w = h.navigation->window(WindowId::Form3);
    QCOMPARE(w->backButton()->focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(w->backButton(), Qt::Key(key));
    QVERIFY(!w->isVisible());
    QVERIFY(h.navigation->window(WindowId::Form1)->isVisible());
}

void TestAccessibility::headingIsNotAButton()
{
    QWidget host;
    ImageButton *heading = ImageButton::heading(QStringLiteral("Weapon"), QPoint(0, 0), &host);
    QSignalSpy spy(heading, &ImageButton::clicked);
    QCOMPARE(heading->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(heading);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QTest::keyClick(heading, Qt::Key_Space);
    clickWidget(heading->label());
    QCOMPARE(spy.count(), 0);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
