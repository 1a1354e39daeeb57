// Keyboard and screen-reader use of the built windows: the Tab order follows each window's
// reading order, every control that takes the focus is named and has the role of what it
// is, buttons can be pressed from the keyboard and through the accessibility interface,
// and the focus shows. Caption plates without action are plain text.

#include "support/fakes.h"

#include "items/viewer_window.h"
#include "runes/properties_window.h"
#include "shell/clickable.h"
#include "shell/image_button.h"
#include "shell/main_window.h"
#include "shell/section_window.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(WindowId)

namespace {

const WindowId kBuiltWindows[] = {WindowId::Form1, WindowId::Form3,      WindowId::Form7,
                                  WindowId::Form6, WindowId::Form9, WindowId::frmSetItem};

// The window shown and active, with the keyboard focus where Qt puts it on activation:
// the first control of its focus chain.
SectionWindow *showActive(TestHarness &h, WindowId id)
{
    h.navigation->goTo(id, nullptr);
    SectionWindow *w = h.navigation->window(id);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    return w;
}

// The focus stops met by pressing `key` from the focused control until the focus comes
// back to where it started (bounded, in case it never does).
QList<QWidget *> walkFocus(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QList<QWidget *> stops;
    QWidget *first = QApplication::focusWidget();
    for (QWidget *at = first; at && stops.size() < 100;) {
        stops.append(at);
        QTest::keyClick(at, Qt::Key_Tab, modifiers);
        at = QApplication::focusWidget();
        if (at == first)
            break;
    }
    return stops;
}

QStringList names(const QList<QWidget *> &widgets)
{
    QStringList out;
    for (const QWidget *w : widgets)
        out.append(w->objectName());
    return out;
}

// The role a focusable control of this kind must have for a screen reader.
QAccessible::Role expectedRole(const QWidget *w)
{
    if (qobject_cast<const QPushButton *>(w) || qobject_cast<const ImageButton *>(w)
        || qobject_cast<const Clickable *>(w))
        return QAccessible::Button;
    if (qobject_cast<const QComboBox *>(w))
        return QAccessible::ComboBox;
    if (qobject_cast<const QLineEdit *>(w))
        return QAccessible::EditableText;
    if (qobject_cast<const QCheckBox *>(w))
        return QAccessible::CheckBox;
    if (qobject_cast<const QRadioButton *>(w))
        return QAccessible::RadioButton;
    if (const auto *label = qobject_cast<const QLabel *>(w)) // a doll slot: a picture, or empty
        return label->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
    return QAccessible::NoRole;
}

// Every node of the accessible tree under `iface`, depth first.
void collect(QAccessibleInterface *iface, QList<QAccessibleInterface *> &out, int depth = 0)
{
    if (!iface || depth > 20)
        return;
    out.append(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), out, depth + 1);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void tabOrderFollowsReadingOrder_data();
    void tabOrderFollowsReadingOrder();
    void focusableControlsAreNamedWithTheirRole_data();
    void focusableControlsAreNamedWithTheirRole();
    void picturesAndButtonsInTheTreeAreNamed_data();
    void picturesAndButtonsInTheTreeAreNamed();

    void imageButtonIsAPressableButton();
    void imageButtonShowsItsFocus();
    void keyboardPressesImageButton_data();
    void keyboardPressesImageButton();
    void accessiblePressOnBackToMain_data();
    void accessiblePressOnBackToMain();
    void headingIsNotAButton();

    void runeButtonIsAPressableButton_data();
    void runeButtonIsAPressableButton();
    void runeButtonKeysAndFocus();
    void clickableStaysALabelUnlessItActsAsButton();

    void focusedDollSlotIsFramed();
    void radioButtonsChangeModeByArrowKeys();
};

// Golden lists: top to bottom, and left to right within a row. The main window's two
// columns of section buttons and the rune window's three frames are read each as a unit,
// column by column; the read-outs at the lower left of the rune window come before the
// two image buttons at its lower right. The viewer's mode buttons are one radio group: Tab
// enters it at the chosen mode, the arrow keys move within it.
void TestAccessibility::tabOrderFollowsReadingOrder_data()
{
    QTest::addColumn<WindowId>("id");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("Form1") << WindowId::Form1
                           << QStringList{"Command1", "Command2", "Command3", "Command6", "Command5",
                                          "Command7", "Command4", "Command8", "Command9"};
    QTest::newRow("Form3") << WindowId::Form3
                           << QStringList{"Picture36", "Picture37", "Picture38", "Picture39", "Picture40", "Picture41",
                                          "Picture42", "Picture43", "Picture44", "Picture45", "Picture46", "Picture47",
                                          "Picture48", "Picture49", "Picture50", "Picture51", "Picture52", "Picture53",
                                          "Picture54", "Picture55", "Picture56", "Picture57", "Picture58", "Picture59",
                                          "Picture60", "Picture61", "Picture62", "Picture63", "Picture64", "Picture65",
                                          "Picture66", "Picture67", "Picture68", "Text1",     "Text2",     "Text3",
                                          "Text4",     "Text5",     "Back To Main", "Exit Program"};
    const QStringList lookup{"Combo1", "Combo2", "Combo3", "Back To Main", "Exit Program"};
    QTest::newRow("Form7") << WindowId::Form7 << lookup;
    QTest::newRow("Form6") << WindowId::Form6 << lookup;
    QTest::newRow("Form9") << WindowId::Form9 << lookup;
    // At start the ten slots are visible (empty); the rings hold nothing and are passed over.
    QTest::newRow("frmSetItem") << WindowId::frmSetItem
                                << QStringList{"Option1",  "chkBonus",    "Combo1",  "imgHelm",
                                               "imgAmulet", "imgWp1",     "imgArmor", "imgWp2",
                                               "imgGauntlet", "imgBelt",  "imgBoots", "Back To Main",
                                               "Exit Program"};
}

void TestAccessibility::tabOrderFollowsReadingOrder()
{
    QFETCH(WindowId, id);
    QFETCH(QStringList, expected);
    TestHarness h;
    QVERIFY(showActive(h, id));

    QCOMPARE(names(walkFocus()), expected);

    // Shift+Tab goes the same way back: from the first stop to the last, then up.
    QStringList back = expected;
    std::reverse(back.begin() + 1, back.end());
    QCOMPARE(names(walkFocus(Qt::ShiftModifier)), back);
}

void TestAccessibility::focusableControlsAreNamedWithTheirRole_data()
{
    QTest::addColumn<WindowId>("id");
    for (WindowId id : kBuiltWindows)
        QTest::newRow(qPrintable(windowName(id))) << id;
}

void TestAccessibility::focusableControlsAreNamedWithTheirRole()
{
    QFETCH(WindowId, id);
    TestHarness h;
    SectionWindow *w = showActive(h, id);
    QVERIFY(w);

    int checked = 0;
    for (QWidget *control : w->findChildren<QWidget *>()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(w) || control->focusProxy())
            continue;
        // The line edit of an editable list is part of the list.
        if (qobject_cast<QLineEdit *>(control) && qobject_cast<QComboBox *>(control->parentWidget()))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
        QVERIFY(iface);
        const QString what = control->objectName() + QLatin1Char(' ') + control->metaObject()->className();
        QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(what));
        QVERIFY2(expectedRole(control) != QAccessible::NoRole, qPrintable(what + " is no known kind of control"));
        QCOMPARE(iface->role(), expectedRole(control));
        if (iface->role() == QAccessible::Button) {
            QVERIFY2(iface->actionInterface(), qPrintable(what));
            QVERIFY2(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                     qPrintable(what));
        }
        ++checked;
    }
    QVERIFY(checked >= 5);
}

void TestAccessibility::picturesAndButtonsInTheTreeAreNamed_data()
{
    focusableControlsAreNamedWithTheirRole_data();
}

// What a screen reader walks: every picture and button in the window's accessible tree has a
// name; the plates and captions inside buttons are not separate nodes.
void TestAccessibility::picturesAndButtonsInTheTreeAreNamed()
{
    QFETCH(WindowId, id);
    TestHarness h;
    SectionWindow *w = showActive(h, id);
    QVERIFY(w);

    QList<QAccessibleInterface *> nodes;
    collect(QAccessible::queryAccessibleInterface(w), nodes);
    int pictures = 0;
    for (QAccessibleInterface *node : nodes) {
        const QAccessible::Role role = node->role();
        if (role != QAccessible::Graphic && role != QAccessible::Button)
            continue;
        QWidget *widget = qobject_cast<QWidget *>(node->object());
        const QString what = widget ? widget->objectName() : QStringLiteral("?");
        QVERIFY2(!node->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(what));
        if (role == QAccessible::Graphic)
            ++pictures;
        if (role == QAccessible::Button)
            QCOMPARE(node->childCount(), 0);
    }
    QVERIFY(pictures >= 1);
}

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

void TestAccessibility::imageButtonShowsItsFocus()
{
    TestHarness h;
    SectionWindow *w = showActive(h, WindowId::Form7);
    QVERIFY(w);
    w->backButton()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w->backButton()->hasFocus());
    QVERIFY(w->backButton()->label()->font().underline());
    QVERIFY(!w->exitButton()->label()->font().underline());
    QTest::keyClick(w->backButton(), Qt::Key_Tab);
    QTRY_VERIFY(w->exitButton()->hasFocus());
    QVERIFY(!w->backButton()->label()->font().underline());
    QVERIFY(w->exitButton()->label()->font().underline());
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

void TestAccessibility::accessiblePressOnBackToMain_data()
{
    QTest::addColumn<WindowId>("id");
    for (WindowId id : kBuiltWindows) {
        if (id != WindowId::Form1) // the main window has no image buttons
            QTest::newRow(qPrintable(windowName(id))) << id;
    }
}

// Pressed through the accessibility interface, "Back To Main" goes back and "Exit Program"
// ends the program, whether or not the plate around the caption reacts to the mouse.
void TestAccessibility::accessiblePressOnBackToMain()
{
    QFETCH(WindowId, id);
    TestHarness h;
    SectionWindow *w = showActive(h, id);
    QVERIFY(w);
    QAccessibleInterface *back = QAccessible::queryAccessibleInterface(w->backButton());
    QVERIFY(back && back->actionInterface());
    back->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!w->isVisible());
    QVERIFY(h.navigation->window(WindowId::Form1)->isVisible());

    QAccessibleInterface *exit = QAccessible::queryAccessibleInterface(w->exitButton());
    QVERIFY(exit && exit->actionInterface());
    exit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(h.terminator.ends, 1);
}

void TestAccessibility::headingIsNotAButton()
{
    QWidget host;
    ImageButton *heading = ImageButton::heading(QStringLiteral("Weapon"), QPoint(0, 0), &host);
    QSignalSpy spy(heading, &ImageButton::clicked);
    QCOMPARE(heading->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(heading);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Weapon"));
    QVERIFY(iface->actionInterface()->actionNames().isEmpty());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::keyClick(heading, Qt::Key_Space);
    clickWidget(heading->label());
    QCOMPARE(spy.count(), 0);
}

void TestAccessibility::runeButtonIsAPressableButton_data()
{
    QTest::addColumn<int>("rune");
    QTest::addColumn<QString>("weapon");
    QTest::addColumn<QString>("level");
    QTest::newRow("El") << 1 << "+50 Attack Rating, +1 Light Radius" << "11";
    // A press stands for a click on the caption, which for Eld names the smaller bonus.
    QTest::newRow("Eld") << 2 << "+75% Damage vs. Undead, +50 Attack Rating vs. Undead" << "11";
    QTest::newRow("Zod") << 33 << "Indestructible" << "69";
}

void TestAccessibility::runeButtonIsAPressableButton()
{
    QFETCH(int, rune);
    QFETCH(QString, weapon);
    QFETCH(QString, level);
    TestHarness h;
    auto *w = h.show<Form3>(WindowId::Form3);
    Clickable *button = w->buttonPicture[static_cast<size_t>(rune - 1)];
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), w->buttonLabel[static_cast<size_t>(rune - 1)]->text().trimmed());
    QCOMPARE(iface->childCount(), 0); // the caption is part of the button
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(w->Text1->text(), weapon);
    QCOMPARE(w->Text5->text(), level);

    // The rune's own picture beside the button is a named picture, not a button.
    QAccessibleInterface *own = QAccessible::queryAccessibleInterface(w->runePicture[static_cast<size_t>(rune - 1)]);
    QCOMPARE(own->role(), QAccessible::Graphic);
    QCOMPARE(own->text(QAccessible::Name), iface->text(QAccessible::Name));
}

void TestAccessibility::runeButtonKeysAndFocus()
{
    TestHarness h;
    auto *w = qobject_cast<Form3 *>(showActive(h, WindowId::Form3));
    QVERIFY(w);
    Clickable *ral = w->buttonPicture[7];
    ral->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(ral->hasFocus());
    QVERIFY(w->buttonLabel[7]->font().underline());
    QTest::keyClick(ral, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w->Text1->text(), QStringLiteral("+5-30 Fire Damage"));
    // A key with a modifier is not a press.
    QTest::keyClick(w->buttonPicture[8], Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(w->Text1->text(), QStringLiteral("+5-30 Fire Damage"));

    // The mouse still works as written: the picture around Eld's caption names the larger bonus.
    clickWidget(w->buttonPicture[1], QPoint(4, w->buttonPicture[1]->height() - 3));
    QCOMPARE(w->Text1->text(), QStringLiteral("+175% Damage vs. Undead, +50 Attack Rating vs. Undead"));
    QVERIFY(!w->buttonLabel[7]->font().underline()); // the click took the focus
    QVERIFY(w->buttonLabel[1]->font().underline());
}

void TestAccessibility::clickableStaysALabelUnlessItActsAsButton()
{
    QWidget host;
    auto *caption = new Clickable(&host);
    caption->setText(QStringLiteral("Weapon"));
    caption->setAccessibleName(QStringLiteral("Weapon")); // a name given early makes an interface early
    QAccessibleInterface *plain = QAccessible::queryAccessibleInterface(caption);
    QCOMPARE(plain->role(), QAccessible::StaticText);
    QCOMPARE(caption->focusPolicy(), Qt::NoFocus);
    QSignalSpy spy(caption, &Clickable::clicked);
    QTest::keyClick(caption, Qt::Key_Space);
    QCOMPARE(spy.count(), 0);

    caption->setActsAsButton(true);
    QCOMPARE(caption->focusPolicy(), Qt::StrongFocus);
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(caption);
    QCOMPARE(button->role(), QAccessible::Button);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::keyClick(caption, Qt::Key_Space);
    QCOMPARE(spy.count(), 2);

    caption->setActsAsButton(false);
    QCOMPARE(QAccessible::queryAccessibleInterface(caption)->role(), QAccessible::StaticText);
    QCOMPARE(caption->focusPolicy(), Qt::NoFocus);
}

void TestAccessibility::focusedDollSlotIsFramed()
{
    TestHarness h;
    auto *w = qobject_cast<frmSetItem *>(showActive(h, WindowId::frmSetItem));
    QVERIFY(w);
    w->Combo1->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w->Combo1->hasFocus());
    QCOMPARE(w->imgHelm->frameShape(), QFrame::NoFrame);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->imgHelm);
    QCOMPARE(w->imgHelm->frameShape(), QFrame::Box);
    QTest::keyClick(w->imgHelm, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->imgAmulet);
    QCOMPARE(w->imgHelm->frameShape(), QFrame::NoFrame);
    QCOMPARE(w->imgAmulet->frameShape(), QFrame::Box);
}

// The mode buttons are used from the keyboard as a radio group: an arrow key chooses the
// other mode, which runs as a click on it.
void TestAccessibility::radioButtonsChangeModeByArrowKeys()
{
    TestHarness h;
    auto *w = qobject_cast<frmSetItem *>(showActive(h, WindowId::frmSetItem));
    QVERIFY(w);
    QCOMPARE(QApplication::focusWidget(), w->Option1);
    QTest::keyClick(w->Option1, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), w->Option2);
    QVERIFY(w->Option2->isChecked());
    QCOMPARE(w->Combo1->currentText(), QStringLiteral("Please choose an unique item!"));
    QVERIFY(!w->chkBonus->isVisible());
    QTest::keyClick(w->Option2, Qt::Key_Left);
    QVERIFY(w->Option1->isChecked());
    QCOMPARE(w->Combo1->currentText(), QStringLiteral("Please choose a set item!"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
