// Keyboard and screen-reader use of the built windows: the Tab order follows each window's
// reading order, every control that takes the focus is named and has the role of what it
// is, buttons can be pressed from the keyboard and through the accessibility interface,
// and the focus shows. Caption plates without action are plain text.

#include "support/fakes.h"

#include "ui/items/viewer_window.h"
#include "ui/runes/properties_window.h"
#include "ui/runewords/file_chooser.h"
#include "ui/runewords/finder_window.h"
#include "ui/shell/about_window.h"
#include "ui/shell/credits_window.h"
#include "ui/shell/clickable.h"
#include "ui/shell/image_button.h"
#include "ui/shell/main_window.h"
#include "ui/shell/section_window.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(WindowId)

namespace {

const WindowId kBuiltWindows[] = {WindowId::Form1, WindowId::Form2,  WindowId::Form3,    WindowId::Form4,
                                  WindowId::Form5, WindowId::Form6,  WindowId::Form7,    WindowId::Form8,
                                  WindowId::Form9, WindowId::Form10, WindowId::frmAbout, WindowId::frmSetItem};

// The windows checked by name: the section windows and the finder's file chooser.
QStringList builtWindowNames()
{
    QStringList names;
    for (WindowId id : kBuiltWindows)
        names << windowName(id);
    names << QStringLiteral("frmOpen");
    return names;
}

// The window shown and active, with the keyboard focus where Qt puts it on activation:
// the first control of its focus chain, or the control the window gave it.
SectionWindow *showActive(TestHarness &h, WindowId id)
{
    h.navigation->goTo(id, nullptr);
    SectionWindow *w = h.navigation->window(id);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    return w;
}

// The same for a window by name; "frmOpen" is opened as a person opens it, through the
// finder's File menu.
QWidget *showActive(TestHarness &h, const QString &name)
{
    if (name == QLatin1String("frmOpen")) {
        auto *finder = qobject_cast<Form5 *>(showActive(h, WindowId::Form5));
        if (!finder || !triggerMenu(finder, {QStringLiteral("&File"), QStringLiteral("O&pen File")}))
            return nullptr;
        frmOpen *chooser = finder->openChooser();
        if (!chooser)
            return nullptr;
        // The chooser stands for the finder's window, so it counts as active while the
        // finder is: wait until it has the keyboard itself.
        chooser->activateWindow();
        return QTest::qWaitFor([chooser] { return QApplication::activeWindow() == chooser; }) ? chooser : nullptr;
    }
    for (WindowId id : kAllWindows) {
        if (windowName(id) == name)
            return showActive(h, id);
    }
    return nullptr;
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
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
        return QAccessible::EditableText; // read-only boxes too: a reader reads and moves through them
    if (qobject_cast<const QListWidget *>(w))
        return QAccessible::List;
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

// Runs a test in a temporary current directory, where the chooser starts.
struct InTemporaryFolder {
    InTemporaryFolder() : previous(QDir::currentPath()) { QDir::setCurrent(dir.path()); }
    ~InTemporaryFolder() { QDir::setCurrent(previous); }
    bool write(const QString &name) const
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    }
    QTemporaryDir dir;
    QString previous;
};

void press(QWidget *control)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    QVERIFY(iface && iface->actionInterface());
    QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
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
    void controlsHaveTheirNames_data();
    void controlsHaveTheirNames();

    void imageButtonIsAPressableButton();
    void imageButtonShowsItsFocus();
    void keyboardPressesImageButton_data();
    void keyboardPressesImageButton();
    void accessiblePressOnBackToMain_data();
    void accessiblePressOnBackToMain();
    void accessiblePressOnButtons_data();
    void accessiblePressOnButtons();
    void headingIsNotAButton();

    void runeButtonIsAPressableButton_data();
    void runeButtonIsAPressableButton();
    void runeButtonKeysAndFocus();
    void clickableStaysALabelUnlessItActsAsButton();

    void focusedDollSlotIsFramed();
    void radioButtonsChangeModeByArrowKeys();

    void finderFromTheKeyboard();
    void finderAnswerScrollsByKeyboard();
    void chooserFileListByKeyboard();
    void chooserEnterInTheNameBoxIsOk();
    void chooserEscapeIsCancel_data();
    void chooserEscapeIsCancel();
};

// Golden lists: top to bottom, and left to right within a row. The main window's two
// columns of section buttons and the rune window's three frames are read each as a unit,
// column by column; the read-outs at the lower left of the rune window come before the
// two image buttons at its lower right. The viewer's mode buttons are one radio group: Tab
// enters it at the chosen mode, the arrow keys move within it.
//
// The finder reads its rune boxes column by column (rune order; the pictures beside them
// only tick, which the boxes do too, so they are no stops), then its answer, then the row
// below from left to right, each frame read column by column. The chooser reads its two
// lists, then the name box and the drive list under them, then its buttons. The about box
// opens with the focus on its default button and goes on from the top; the credits have one
// button, and their empty name places take no focus. A list starts where its window puts
// the focus.
QList<QPair<QString, QStringList>> goldenTabOrders()
{
    QStringList finder;
    for (int i = 0; i < 33; ++i)
        finder << QStringLiteral("Check1_%1").arg(i);
    finder << QStringList{"Text1",     "List1",        "All",        "Armor",     "Weapon",
                          "Melee W.",  "Missile W.",   "Check2",     "Common",    "Semi Rare",
                          "Very Rare", "All Runes",    "Show Recipes", "Clear Fields", "Back To Main",
                          "Exit Program"};
    const QStringList lookup{"Combo1", "Combo2", "Combo3", "Back To Main", "Exit Program"};
    const QStringList document{"Text1", "Back To Main", "Exit Program"};
    return {
        {"Form1",
         {"Command1", "Command2", "Command3", "Command6", "Command5", "Command7", "Command4", "Command8", "Command9"}},
        {"Form2", document},
        {"Form3",
         {"Picture36", "Picture37", "Picture38", "Picture39", "Picture40", "Picture41", "Picture42",
          "Picture43", "Picture44", "Picture45", "Picture46", "Picture47", "Picture48", "Picture49",
          "Picture50", "Picture51", "Picture52", "Picture53", "Picture54", "Picture55", "Picture56",
          "Picture57", "Picture58", "Picture59", "Picture60", "Picture61", "Picture62", "Picture63",
          "Picture64", "Picture65", "Picture66", "Picture67", "Picture68", "Text1",     "Text2",
          "Text3",     "Text4",     "Text5",     "Back To Main", "Exit Program"}},
        {"Form4", document},
        {"Form5", finder},
        {"Form6", lookup},
        {"Form7", lookup},
        {"Form8", document},
        {"Form9", lookup},
        {"Form10", {"Command1"}},
        {"frmAbout", {"cmdOK", "Command2", "Command1", "Creadits", "cmdSysInfo"}},
        // At start the ten slots are visible (empty); the rings hold nothing and are passed over.
        {"frmSetItem",
         {"Option1", "chkBonus", "Combo1", "imgHelm", "imgAmulet", "imgWp1", "imgArmor", "imgWp2", "imgGauntlet",
          "imgBelt", "imgBoots", "Back To Main", "Exit Program"}},
        {"frmOpen", {"File1", "Dir1", "Text1", "Drive1", "Cancel", "Ok"}},
    };
}

void TestAccessibility::tabOrderFollowsReadingOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("expected");
    for (const auto &[window, stops] : goldenTabOrders())
        QTest::newRow(qPrintable(window)) << window << stops;
}

void TestAccessibility::tabOrderFollowsReadingOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, expected);
    TestHarness h;
    QVERIFY(showActive(h, window));

    QCOMPARE(names(walkFocus()), expected);

    // Shift+Tab goes the same way back: from the first stop to the last, then up.
    QStringList back = expected;
    std::reverse(back.begin() + 1, back.end());
    QCOMPARE(names(walkFocus(Qt::ShiftModifier)), back);
}

void TestAccessibility::focusableControlsAreNamedWithTheirRole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("stops");
    for (const auto &[window, stops] : goldenTabOrders())
        QTest::newRow(qPrintable(window)) << window << int(stops.size());
}

void TestAccessibility::focusableControlsAreNamedWithTheirRole()
{
    QFETCH(QString, window);
    QFETCH(int, stops);
    TestHarness h;
    QWidget *w = showActive(h, window);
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
    // Every stop of the Tab order is among them (a radio group's other buttons come on top).
    QVERIFY2(checked >= stops, qPrintable(QStringLiteral("%1 of %2").arg(checked).arg(stops)));
}

void TestAccessibility::picturesAndButtonsInTheTreeAreNamed_data()
{
    // The fewest pictures each window shows at start; the document windows, the credits and
    // the chooser show none but their image buttons' plates, which are part of the buttons.
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("pictures");
    for (const QString &window : builtWindowNames()) {
        int pictures = 1;
        if (window == QLatin1String("Form5"))
            pictures = 33;
        else if (QStringList{"Form2", "Form4", "Form8", "Form10", "frmOpen"}.contains(window))
            pictures = 0;
        QTest::newRow(qPrintable(window)) << window << pictures;
    }
}

// What a screen reader walks: every picture and button in the window's accessible tree has a
// name; the plates and captions inside buttons are not separate nodes.
void TestAccessibility::picturesAndButtonsInTheTreeAreNamed()
{
    QFETCH(QString, window);
    QFETCH(int, pictures);
    TestHarness h;
    QWidget *w = showActive(h, window);
    QVERIFY(w);

    QList<QAccessibleInterface *> nodes;
    collect(QAccessible::queryAccessibleInterface(w), nodes);
    int picturesSeen = 0;
    int buttons = 0;
    for (QAccessibleInterface *node : nodes) {
        const QAccessible::Role role = node->role();
        if (role != QAccessible::Graphic && role != QAccessible::Button)
            continue;
        QWidget *widget = qobject_cast<QWidget *>(node->object());
        const QString what = widget ? widget->objectName() : QStringLiteral("?");
        QVERIFY2(!node->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(what));
        if (role == QAccessible::Graphic)
            ++picturesSeen;
        if (role == QAccessible::Button) {
            QCOMPARE(node->childCount(), 0);
            ++buttons;
        }
    }
    QVERIFY(picturesSeen >= pictures);
    QVERIFY(buttons >= 1);
}

void TestAccessibility::controlsHaveTheirNames_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    const auto row = [](const char *window, const char *control, const QString &name, QAccessible::Role role) {
        QTest::addRow("%s %s", window, control) << QString::fromLatin1(window) << QString::fromLatin1(control)
                                                << name << int(role);
    };
    // A rune box has no caption: it is named after its rune, and so is the rune's picture.
    row("Form5", "Check1_0", "El Rune", QAccessible::CheckBox);
    row("Form5", "Check1_12", "Shael Rune", QAccessible::CheckBox);
    row("Form5", "Check1_32", "Zod Rune", QAccessible::CheckBox);
    row("Form5", "Picture1_0", "El Rune", QAccessible::Graphic);
    row("Form5", "Picture1_32", "Zod Rune", QAccessible::Graphic);
    row("Form5", "Text1", "Runewords found", QAccessible::EditableText);
    row("Form5", "List1", "Item kinds", QAccessible::List);
    row("Form5", "Check2", "Only Active         Words", QAccessible::CheckBox);
    row("Form5", "Show Recipes", "Show Recipes", QAccessible::Button);
    row("Form5", "Clear Fields", "Clear Fields", QAccessible::Button);
    // A document's box is named after its document.
    row("Form2", "Text1", "RunicInfo.box", QAccessible::EditableText);
    row("Form4", "Text1", "AllRunicItems.box", QAccessible::EditableText);
    row("Form8", "Text1", "Help.txt", QAccessible::EditableText);
    row("frmAbout", "picIcon", "Tamberlow icon", QAccessible::Graphic);
    row("frmAbout", "Command2", "Report Bugs", QAccessible::Button);
    row("frmAbout", "cmdSysInfo", "System Info...", QAccessible::Button);
    row("frmAbout", "cmdOK", "Cool, You Suck", QAccessible::Button);
    row("Form10", "Command1", "Main Menu", QAccessible::Button);
    row("Form10", "Text1", "Rights notice", QAccessible::EditableText);
    // The chooser's controls are named after the captions above them.
    row("frmOpen", "File1", "File (*.box)", QAccessible::List);
    row("frmOpen", "Dir1", "Directory", QAccessible::List);
    row("frmOpen", "Text1", "Filename", QAccessible::EditableText);
    row("frmOpen", "Drive1", "Drive", QAccessible::ComboBox);
    row("frmOpen", "Cancel", "Cancel", QAccessible::Button);
    row("frmOpen", "Ok", "Ok", QAccessible::Button);
}

void TestAccessibility::controlsHaveTheirNames()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    TestHarness h;
    QWidget *w = showActive(h, window);
    QVERIFY(w);
    auto *widget = w->findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    // On Linux a drop-down list reads its current entry as its name; what it is for is its
    // description, and its caption is its label.
    const QAccessible::Text text = role == QAccessible::ComboBox ? QAccessible::Description : QAccessible::Name;
    QCOMPARE(iface->text(text).remove(QLatin1Char('&')), name);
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
        if (hasBackAndExitButtons(id))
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

void TestAccessibility::accessiblePressOnButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shown"); // the window shown afterwards, or "" when the window only closes
    QTest::newRow("frmAbout Cool, You Suck") << "frmAbout" << "cmdOK" << "Form1";
    QTest::newRow("frmAbout Credits") << "frmAbout" << "Creadits" << "Form10";
    QTest::newRow("Form10 Main Menu") << "Form10" << "Command1" << "Form1";
    QTest::newRow("frmOpen Cancel") << "frmOpen" << "Cancel" << "";
    QTest::newRow("frmOpen Ok") << "frmOpen" << "Ok" << "";
}

// Pressed through the accessibility interface, the buttons do what a click does; the
// chooser's "Ok" hands the name over, its "Cancel" leaves the finder as it was.
void TestAccessibility::accessiblePressOnButtons()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, shown);
    TestHarness h;
    QPointer<QWidget> w = showActive(h, window);
    QVERIFY(w);
    auto *finder = qobject_cast<Form5 *>(h.navigation->window(WindowId::Form5));
    if (auto *chooser = qobject_cast<frmOpen *>(w.data()))
        chooser->Text1->setText(QStringLiteral("chosen.box"));
    QWidget *control = w->findChild<QWidget *>(button);
    QVERIFY(control);
    press(control);
    if (window == QLatin1String("frmOpen")) {
        QTRY_VERIFY(!w);
        QCOMPARE(finder->Text2->text(), button == QLatin1String("Ok") ? QStringLiteral("chosen.box")
                                                                      : QStringLiteral("Runewords.csv"));
        QVERIFY(finder->isVisible());
        return;
    }
    QTRY_VERIFY(!w->isVisible()); // a push button's press shows as a short click first
    for (WindowId id : kAllWindows) {
        if (windowName(id) == shown)
            QVERIFY(h.navigation->window(id) && h.navigation->window(id)->isVisible());
    }
    QCOMPARE(h.terminator.ends, 0);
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

    // The mouse still works as before: a click on the picture around Eld's caption shows Eld.
    clickWidget(w->buttonPicture[1], QPoint(4, w->buttonPicture[1]->height() - 3));
    QCOMPARE(w->Text1->text(), QStringLiteral("+75% Damage vs. Undead, +50 Attack Rating vs. Undead"));
    QVERIFY(!w->buttonLabel[7]->font().underline()); // the click took the focus
    // ... and leaves no mark: the clicked rune does not look chosen.
    QVERIFY(w->buttonPicture[1]->hasFocus());
    QVERIFY(!w->buttonLabel[1]->font().underline());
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

// The finder used from the keyboard alone: Space ticks a rune box and toggles the item kind
// under the focus (the arrow keys only move), the image buttons take Enter and Space.
void TestAccessibility::finderFromTheKeyboard()
{
    TestHarness h;
    auto *w = qobject_cast<Form5 *>(showActive(h, WindowId::Form5));
    QVERIFY(w);
    QCOMPARE(QApplication::focusWidget(), w->Check1[0]);
    QVERIFY(w->RuneLabel[0]->font().underline()); // the focused box's name label shows the focus
    QTest::keyClick(w->Check1[0], Qt::Key_Space);
    QVERIFY(w->Check1[0]->isChecked());
    QTest::keyClick(w->Check1[0], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->Check1[1]);
    QVERIFY(!w->RuneLabel[0]->font().underline());
    QVERIFY(w->RuneLabel[1]->font().underline());

    w->Text1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->Text1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->List1);
    QCOMPARE(w->List1->currentRow(), 0);
    QTest::keyClick(w->List1, Qt::Key_Space);
    QCOMPARE(w->List1->item(0)->checkState(), Qt::Checked);
    QTest::keyClick(w->List1, Qt::Key_Space);
    QCOMPARE(w->List1->item(0)->checkState(), Qt::Unchecked);
    QTest::keyClick(w->List1, Qt::Key_Down);
    QCOMPARE(w->List1->currentRow(), 1);
    QCOMPARE(w->List1->item(1)->checkState(), Qt::Unchecked);
    QTest::keyClick(w->List1, Qt::Key_Space);
    QCOMPARE(w->List1->item(1)->checkState(), Qt::Checked);
    QCOMPARE(w->List1->item(0)->checkState(), Qt::Unchecked);

    // "Armor" then ticks "Armors" and "Shields" beside the ticked "Helms".
    QTest::keyClick(w->List1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->cmdAll);
    QTest::keyClick(w->cmdAll, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->cmdArmor);
    QTest::keyClick(w->cmdArmor, Qt::Key_Return);
    for (int kind : {0, 1, 8})
        QCOMPARE(w->List1->item(kind)->checkState(), Qt::Checked);
    QCOMPARE(w->List1->item(2)->checkState(), Qt::Unchecked);

    w->cmdVeryRare->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->cmdVeryRare, Qt::Key_Space);
    QVERIFY(w->Check1[22]->isChecked() && w->Check1[32]->isChecked());
    QVERIFY(!w->Check1[21]->isChecked());
    w->cmdClearFields->setFocus(Qt::TabFocusReason);
    QVERIFY(w->cmdClearFields->label()->font().underline()); // its caption, beside the plate, shows the focus
    QTest::keyClick(w->cmdClearFields, Qt::Key_Space);
    for (QCheckBox *box : w->Check1)
        QVERIFY(!box->isChecked());
    w->cmdShowRecipes->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->cmdShowRecipes, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(h.messenger.messages.last(), QStringLiteral("You need to select some runes."));
}

// The answer box is a Tab stop that the keyboard scrolls and moves through; it cannot be
// changed by typing.
void TestAccessibility::finderAnswerScrollsByKeyboard()
{
    TestHarness h;
    auto *w = qobject_cast<Form5 *>(showActive(h, WindowId::Form5));
    QVERIFY(w);
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("line %1").arg(i);
    w->Text1->setPlainText(lines.join(QLatin1Char('\n')));
    QScrollBar *bar = w->Text1->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    w->Check1[32]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->Check1[32], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->Text1);
    QTest::keyClick(w->Text1, Qt::Key_PageDown);
    QVERIFY(bar->value() > 0);
    QTest::keyClick(w->Text1, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(w->Text1->textCursor().atEnd());
    QVERIFY(w->Text1->viewport()->rect().contains(w->Text1->cursorRect()));
    QVERIFY(bar->value() >= bar->maximum() - 1);
    QTest::keyClick(w->Text1, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(bar->value(), 0);
    QTest::keyClicks(w->Text1, QStringLiteral("xyz"));
    QTest::keyClick(w->Text1, Qt::Key_Delete);
    QCOMPARE(w->Text1->toPlainText(), lines.join(QLatin1Char('\n')));
    QTest::keyClick(w->Text1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->List1);
}

// A move through the file list by keyboard counts as a click on the entry (the full path in
// the name box), Enter as a double-click (the name alone); neither closes the chooser.
void TestAccessibility::chooserFileListByKeyboard()
{
    InTemporaryFolder folder;
    QVERIFY(folder.write(QStringLiteral("a.box")) && folder.write(QStringLiteral("b.box")));
    TestHarness h;
    QPointer<frmOpen> c = qobject_cast<frmOpen *>(showActive(h, QStringLiteral("frmOpen")));
    QVERIFY(c);
    QCOMPARE(QApplication::focusWidget(), c->File1);
    QVERIFY(c->Text1->text().isEmpty()); // the focus alone chooses nothing
    const auto fullPath = [](const QString &name) {
        return QDir::toNativeSeparators(QDir::currentPath() + QLatin1Char('/') + name);
    };
    c->File1->setCurrentRow(0);
    QTest::keyClick(c->File1, Qt::Key_Down);
    QCOMPARE(c->Text1->text(), fullPath(QStringLiteral("b.box")));
    QTest::keyClick(c->File1, Qt::Key_Home);
    QCOMPARE(c->Text1->text(), fullPath(QStringLiteral("a.box")));
    QTest::keyClick(c->File1, Qt::Key_Return);
    QCOMPARE(c->Text1->text(), QStringLiteral("a.box"));
    QVERIFY(c && c->isVisible());
    auto *finder = qobject_cast<Form5 *>(h.navigation->window(WindowId::Form5));
    QCOMPARE(finder->Text2->text(), QStringLiteral("Runewords.csv"));

    // Tab on to "Ok", which Enter presses.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c->cmdOK);
    QTest::keyClick(c->cmdOK, Qt::Key_Return);
    QTRY_VERIFY(!c);
    QCOMPARE(finder->Text2->text(), QStringLiteral("a.box"));
}

// Enter in the file-name box hands the name over as typed, as "Ok" does.
void TestAccessibility::chooserEnterInTheNameBoxIsOk()
{
    InTemporaryFolder folder;
    TestHarness h;
    QPointer<frmOpen> c = qobject_cast<frmOpen *>(showActive(h, QStringLiteral("frmOpen")));
    QVERIFY(c);
    QTest::keyClick(c->File1, Qt::Key_Tab);
    QTest::keyClick(c->Dir1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c->Text1);
    QTest::keyClicks(c->Text1, QStringLiteral("  my table.box"));
    QTest::keyClick(c->Text1, Qt::Key_Return);
    QTRY_VERIFY(!c);
    auto *finder = qobject_cast<Form5 *>(h.navigation->window(WindowId::Form5));
    QCOMPARE(finder->Text2->text(), QStringLiteral("  my table.box"));
}

void TestAccessibility::chooserEscapeIsCancel_data()
{
    QTest::addColumn<QString>("focus");
    for (const char *control : {"File1", "Dir1", "Text1", "Drive1", "Cancel", "Ok"})
        QTest::newRow(control) << QString::fromLatin1(control);
}

// Escape closes the chooser as "Cancel" does, wherever the focus is.
void TestAccessibility::chooserEscapeIsCancel()
{
    QFETCH(QString, focus);
    InTemporaryFolder folder;
    TestHarness h;
    QPointer<frmOpen> c = qobject_cast<frmOpen *>(showActive(h, QStringLiteral("frmOpen")));
    QVERIFY(c);
    c->Text1->setText(QStringLiteral("other.box"));
    QWidget *control = c->findChild<QWidget *>(focus);
    QVERIFY(control);
    control->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), control);
    QTest::keyClick(control, Qt::Key_Escape);
    QTRY_VERIFY(!c);
    auto *finder = qobject_cast<Form5 *>(h.navigation->window(WindowId::Form5));
    QCOMPARE(finder->Text2->text(), QStringLiteral("Runewords.csv"));
    QVERIFY(finder->isVisible());
    QCOMPARE(h.terminator.ends, 0);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
