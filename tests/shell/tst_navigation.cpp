// The window model: creation at first showing, show and hide, state kept across visits,
// every way out, the close boxes, the main window's buttons and the image buttons.

#include "support/fakes.h"

#include "ui/shell/application.h"
#include "ui/shell/clickable.h"
#include "ui/shell/image_button.h"
#include "ui/shell/main_window.h"
#include "ui/shell/section_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Exercises the navigation object through real windows and simulated clicks, with a fresh harness
// for each data row so that no window or count carries over. Most tests call goTo with a target
// and the window being left, then read visibility, creation counts or the fake terminator's count
// of ends. Passing nullptr as the source brings up a window without naming one to leave. WindowId
// is registered as a metatype here because the data tables store it in their columns.
Q_DECLARE_METATYPE(WindowId)

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Sends the standard per-user locations to test folders, so a run does not touch the files
        // a user keeps in the real ones.
        QStandardPaths::setTestModeEnabled(true);
        application::setUp(*qApp); // the program's fonts, which the main window's captions are fitted in
    }

    void startShowsOnlyTheMainWindow();
    void goToCreatesOnceAndHidesTheSource_data();
    void goToCreatesOnceAndHidesTheSource();
    void stateSurvivesNavigation();
    void mainWindowButtons_data();
    void mainWindowButtons();
    void mainWindowLinkAndTooltip();
    void waysOut_data();
    void waysOut();
    void plateReaction_data();
    void plateReaction();
    void closeBox_data();
    void closeBox();
    void titles_data();
    void titles();
    void innerSizes_data();
    void innerSizes();
};

void TestNavigation::startShowsOnlyTheMainWindow()
{
    TestHarness h;
    h.navigation->start();
    // A window that was never made gives null, so this loop tells "not created yet" apart from
    // "created but hidden".
    for (WindowId id : kAllWindows) {
        if (id == WindowId::Form1) {
            QVERIFY(h.navigation->window(id));
            QVERIFY(h.navigation->window(id)->isVisible());
        } else {
            // The loop runs inside a single test row, so the message has to name the window that
            // failed.
            QVERIFY2(!h.navigation->window(id), qPrintable(windowName(id)));
        }
    }
}

void TestNavigation::goToCreatesOnceAndHidesTheSource_data()
{
    QTest::addColumn<WindowId>("target");
    for (WindowId id : kAllWindows)
        if (id != WindowId::Form1)
            QTest::newRow(qPrintable(windowName(id))) << id;
}

void TestNavigation::goToCreatesOnceAndHidesTheSource()
{
    QFETCH(WindowId, target);
    TestHarness h;
    h.navigation->start();
    SectionWindow *main = h.navigation->window(WindowId::Form1);

    h.navigation->goTo(target, main);
    SectionWindow *shown = h.navigation->window(target);
    QVERIFY(shown);
    QVERIFY(shown->isVisible());
    QVERIFY(!main->isVisible());
    QCOMPARE(h.navigation->creationCount(target), 1);

    h.navigation->goTo(WindowId::Form1, shown);
    QVERIFY(!shown->isVisible());
    QVERIFY(main->isVisible());
    h.navigation->goTo(target, main);
    // The same pointer together with a count still at 1 shows that the second visit brought back
    // the hidden window and did not build another.
    QCOMPARE(h.navigation->window(target), shown);
    QCOMPARE(h.navigation->creationCount(target), 1);

    // Going to the window one is in changes nothing.
    h.navigation->goTo(target, shown);
    // Source and target are one window here: hiding the source after showing the target would
    // leave nothing on the screen.
    QVERIFY(shown->isVisible());
}

void TestNavigation::stateSurvivesNavigation()
{
    TestHarness h;
    h.navigation->start();
    auto *main = h.navigation->window(WindowId::Form1);
    h.navigation->goTo(WindowId::Form3, main);
    auto *w = h.navigation->window(WindowId::Form3);
    // The surface owns the marker, so it lives no longer than the window it was put in. Finding
    // its text after leaving and returning means the window was hidden in between, not rebuilt.
    auto *marker = new QLineEdit(w->surface());
    marker->setText(QStringLiteral("kept"));
    clickWidget(w->backButton()->label());
    QVERIFY(!w->isVisible());
    QVERIFY(main->isVisible());
    h.navigation->goTo(WindowId::Form3, main);
    QCOMPARE(marker->text(), QStringLiteral("kept"));
}

void TestNavigation::mainWindowButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<WindowId>("target");
    // The first string is the object name the test looks the button up by, not its caption:
    // Command1, for example, reads "Tamberlow" and leads to Form5. The rectangle holds x, y, width
    // and height.
    QTest::newRow("Command1") << "Command1" << "Tamberlow" << "Will search for Runic Words" << QRect(88, 312, 97, 17)
                              << WindowId::Form5;
    QTest::newRow("Command2") << "Command2" << "Runic Info" << "Info about Runic Items" << QRect(88, 336, 97, 17)
                              << WindowId::Form2;
    QTest::newRow("Command3") << "Command3" << "Rune Properties" << "View the properties of all the Runes"
                              << QRect(88, 360, 97, 17) << WindowId::Form3;
    QTest::newRow("Command6") << "Command6" << "All Runic Items" << "All Runic Items in the game"
                              << QRect(88, 384, 97, 17) << WindowId::Form4;
    QTest::newRow("Command5") << "Command5" << "Gems Stats" << "Gems stats and socketing bonus"
                              << QRect(192, 312, 97, 17) << WindowId::Form7;
    QTest::newRow("Command7") << "Command7" << "Crafted Hunter" << "Fast and easy way to find the recipes"
                              << QRect(192, 336, 97, 17) << WindowId::Form6;
    QTest::newRow("Command4") << "Command4" << "Unique/Set Prop" << "Stats about all new special items"
                              << QRect(192, 360, 97, 17) << WindowId::frmSetItem;
}

void TestNavigation::mainWindowButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, tooltip);
    QFETCH(QRect, geometry);
    QFETCH(WindowId, target);
    TestHarness h;
    h.navigation->start();
    auto *main = h.navigation->window(WindowId::Form1);
    // The lookup goes by object name, so renaming a button in the main window needs the same
    // change in the table above; otherwise this gives null.
    auto *b = main->findChild<QPushButton *>(button);
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->toolTip(), tooltip);
    QCOMPARE(b->geometry(), geometry);
    // The target has not been made at this point, so the click must both create and show it, and
    // hide the main window.
    clickWidget(b);
    QVERIFY(h.navigation->window(target));
    QVERIFY(h.navigation->window(target)->isVisible());
    QVERIFY(!main->isVisible());
}

void TestNavigation::mainWindowLinkAndTooltip()
{
    TestHarness h;
    h.navigation->start();
    auto *main = qobject_cast<Form1 *>(h.navigation->window(WindowId::Form1));
    QCOMPARE(main->Command8->text(), QStringLiteral("Visit Tamberlow Community"));
    QVERIFY(main->Command8->toolTip().isEmpty());
    QCOMPARE(main->Command9->text(), QStringLiteral("Exit"));
    QCOMPARE(main->Command9->geometry(), QRect(144, 408, 97, 17));
    QCOMPARE(main->Picture1->geometry(), QRect(40, 16, 305, 289));
    QCOMPARE(main->Picture1->toolTip(), QStringLiteral("Visit My Forums: https://tamberlow.example/forum/"));

    clickWidget(main->Picture1); // does nothing
    QVERIFY(h.links.opened.isEmpty());

    // A link the system cannot open changes nothing.
    h.links.succeed = false;
    clickWidget(main->Command8);
    // The attempt is recorded although it fails, and the list holds exactly one address.
    QCOMPARE(h.links.opened, QList<QUrl>{QUrl(QStringLiteral("https://tamberlow.example/"))});
    QVERIFY(main->isVisible());
    QCOMPARE(h.terminator.ends, 0);

    // The handler is still set to fail here. The list of addresses keeps growing through the test,
    // which is why this check and the next look only at its last entry.
    QVERIFY(triggerMenu(main, {"&File", "&Links", "Tamberlow Community &Forums"}));
    QCOMPARE(h.links.opened.last(), QUrl(QStringLiteral("https://tamberlow.example/forum/")));
    QVERIFY(triggerMenu(main, {"&File", "&Links", "Tamberlow Community &Affiliates", "Cube Lore"}));
    QCOMPARE(h.links.opened.last(), QUrl(QStringLiteral("https://tamberlow.example/affiliates/cube-lore/")));
}

void TestNavigation::waysOut_data()
{
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<QString>("how");
    for (WindowId id : kAllWindows) {
        // Form10 has no menus, as its empty outline in tst_section_menu.cpp shows, so it has no
        // "&Exit" entry to try.
        if (id != WindowId::Form10)
            QTest::newRow(qPrintable(windowName(id) + " &Exit")) << id << "menu";
    }
    // These windows carry the "Exit Program" image button. Form1 leaves through an ordinary push
    // button instead and gets its own row below.
    for (WindowId id : {WindowId::Form2, WindowId::Form3, WindowId::Form4, WindowId::Form5, WindowId::Form6,
                        WindowId::Form7, WindowId::Form8, WindowId::Form9, WindowId::frmSetItem})
        QTest::newRow(qPrintable(windowName(id) + " Exit Program")) << id << "button";
    QTest::newRow("Form1 Exit") << WindowId::Form1 << "Command9";
}

void TestNavigation::waysOut()
{
    QFETCH(WindowId, window);
    QFETCH(QString, how);
    TestHarness h;
    h.navigation->start();
    // Other windows created and hidden do not hold the program back.
    h.navigation->goTo(WindowId::Form3, nullptr);
    // In the Form3 row source and target are the same window, which stays visible. In the Form1
    // row this returns to the main window and leaves Form3 hidden behind it.
    h.navigation->goTo(window, h.navigation->window(WindowId::Form3));
    SectionWindow *w = h.navigation->window(window);
    // "menu" and "button" are fixed words; anything else in the column is taken as the object name
    // of a push button, as with Command9.
    if (how == QLatin1String("menu"))
        QVERIFY(triggerMenu(w, {"&File", "&Exit"}));
    else if (how == QLatin1String("button"))
        clickWidget(w->exitButton()->label());
    else
        clickWidget(w->findChild<QPushButton *>(how));
    // The fake terminator counts the request instead of ending the process, so the test can go on
    // and also notice a request made twice.
    QCOMPARE(h.terminator.ends, 1);
}

void TestNavigation::plateReaction_data()
{
    QTest::addColumn<WindowId>("window");
    // True where a click on the plate beside the caption acts like a click on the caption itself,
    // false where only the caption answers.
    QTest::addColumn<bool>("plateReacts");
    QTest::newRow("Form2") << WindowId::Form2 << true;
    QTest::newRow("Form3") << WindowId::Form3 << true;
    QTest::newRow("Form4") << WindowId::Form4 << true;
    QTest::newRow("Form7") << WindowId::Form7 << true;
    QTest::newRow("Form8") << WindowId::Form8 << true;
    QTest::newRow("Form9") << WindowId::Form9 << true;
    QTest::newRow("Form5") << WindowId::Form5 << false;
    QTest::newRow("Form6") << WindowId::Form6 << false;
    QTest::newRow("frmSetItem") << WindowId::frmSetItem << false;
}

void TestNavigation::plateReaction()
{
    QFETCH(WindowId, window);
    QFETCH(bool, plateReacts);
    TestHarness h;
    h.navigation->start();
    h.navigation->goTo(window, h.navigation->window(WindowId::Form1));
    SectionWindow *w = h.navigation->window(window);
    ImageButton *back = w->backButton();
    QVERIFY(back);
    QCOMPARE(back->caption(), QStringLiteral("Back To Main"));
    QCOMPARE(w->exitButton()->caption(), QStringLiteral("Exit Program"));
    QCOMPARE(back->size(), QSize(89, 25));

    // The plate's own pixels: outside the label where it sits in the upper middle,
    // or the plate widget itself where the label covers it.
    clickWidget(back->plate(), QPoint(2, 22));
    // A plate that reacts leads back to the main window, so the section window's visibility is the
    // opposite of the column. The point clicked, (2, 22), lies near the lower left corner of the
    // 89 by 25 button.
    QCOMPARE(w->isVisible(), !plateReacts);
    if (plateReacts) {
        // A reacting plate has already left the window, so it is shown again; the click on the
        // caption below then starts from the same state in every row.
        h.navigation->goTo(window, h.navigation->window(WindowId::Form1));
        QVERIFY(w->isVisible());
    }
    // The caption must work in every row, whether or not its plate does.
    clickWidget(back->label());
    QVERIFY(!w->isVisible());
    QVERIFY(h.navigation->window(WindowId::Form1)->isVisible());

    // The plate around "Exit Program" follows the same rule.
    h.navigation->goTo(window, h.navigation->window(WindowId::Form1));
    // No way out has been used before this click, so the count afterwards comes from the plate
    // alone: 1 if it reacts, 0 if not.
    clickWidget(w->exitButton()->plate(), QPoint(2, 22));
    QCOMPARE(h.terminator.ends, plateReacts ? 1 : 0);
}

void TestNavigation::closeBox_data()
{
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<bool>("ends");
    // Closing Form1 or Form5 ends the program. Closing one of the other windows leads back to the
    // main window.
    for (WindowId id : kAllWindows)
        QTest::newRow(qPrintable(windowName(id))) << id << (id == WindowId::Form1 || id == WindowId::Form5);
}

void TestNavigation::closeBox()
{
    QFETCH(WindowId, window);
    QFETCH(bool, ends);
    TestHarness h;
    h.navigation->start();
    h.navigation->goTo(window, h.navigation->window(WindowId::Form1));
    // Closing can destroy the window. QPointer turns null when that happens, where a plain pointer
    // would be left dangling for the checks below.
    QPointer<SectionWindow> w = h.navigation->window(window);
    w->close();
    QCOMPARE(h.terminator.ends, ends ? 1 : 0);
    if (ends) {
        // The request to end was only counted, and the window must not have vanished on its own
        // account.
        QVERIFY(w->isVisible());
        return;
    }
    QVERIFY(h.navigation->window(WindowId::Form1)->isVisible());
    // Navigation forgets the window at once, but the object itself may go later, when the event
    // loop runs. That is why the next check waits and this one does not.
    QVERIFY(!h.navigation->window(window));
    QTRY_VERIFY(w.isNull());
    // A later showing makes it afresh.
    h.navigation->goTo(window, h.navigation->window(WindowId::Form1));
    // The count covers the whole life of the navigation object and does not drop on closing: one
    // creation before the close and one after make 2.
    QCOMPARE(h.navigation->creationCount(window), 2);
}

void TestNavigation::titles_data()
{
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<QString>("title");
    // Puts the given number of blanks between name and version. For Form1, 21 characters, 42
    // blanks and 5 characters make a title of 68, and one blank more or less fails the row.
    const auto credited = [](int blanks) { return "Runesmith's Tamberlow" + QString(blanks, ' ') + "V1.03"; };
    QTest::newRow("Form1") << WindowId::Form1 << credited(42);
    QTest::newRow("Form2") << WindowId::Form2 << credited(36);
    QTest::newRow("Form3") << WindowId::Form3 << credited(67);
    QTest::newRow("Form4") << WindowId::Form4 << credited(36);
    QTest::newRow("Form5") << WindowId::Form5 << credited(113);
    QTest::newRow("Form6") << WindowId::Form6 << credited(59);
    QTest::newRow("Form7") << WindowId::Form7 << credited(59);
    QTest::newRow("Form8") << WindowId::Form8 << credited(73);
    QTest::newRow("Form9") << WindowId::Form9 << credited(59);
    QTest::newRow("Form10") << WindowId::Form10 << QStringLiteral("Credits");
    QTest::newRow("frmAbout") << WindowId::frmAbout << "About Tamberlow" + QString(31, ' ') + "V1.03";
    // Its blanks, up to 98, are as many as its title bar has room for.
    QTest::newRow("frmSetItem") << WindowId::frmSetItem
                                << "- Created by Runesmith and the Tamberlow Community" + QString(98, ' ') + "V1.03 ";
}

void TestNavigation::titles()
{
    QFETCH(WindowId, window);
    QFETCH(QString, title);
    TestHarness h;
    // No start() is needed: going to a window with no source creates it directly.
    h.navigation->goTo(window, nullptr);
    const QString shown = h.navigation->window(window)->windowTitle();
    // simplified() trims both ends and shrinks each run of blanks to one, so this window's varying
    // gap and its closing blank do not count. For the others the blanks must match exactly.
    if (window == WindowId::frmSetItem)
        QCOMPARE(shown.simplified(), title.simplified());
    else
        QCOMPARE(shown, title);
}

void TestNavigation::innerSizes_data()
{
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<QSize>("inner");
    QTest::newRow("Form1") << WindowId::Form1 << QSize(394, 430);
    QTest::newRow("Form2") << WindowId::Form2 << QSize(372, 342);
    QTest::newRow("Form3") << WindowId::Form3 << QSize(493, 502);
    QTest::newRow("Form4") << WindowId::Form4 << QSize(372, 342);
    QTest::newRow("Form5") << WindowId::Form5 << QSize(679, 510);
    QTest::newRow("Form6") << WindowId::Form6 << QSize(461, 500);
    QTest::newRow("Form7") << WindowId::Form7 << QSize(462, 310);
    QTest::newRow("Form8") << WindowId::Form8 << QSize(518, 404);
    QTest::newRow("Form9") << WindowId::Form9 << QSize(461, 500);
    QTest::newRow("Form10") << WindowId::Form10 << QSize(293, 352);
    QTest::newRow("frmAbout") << WindowId::frmAbout << QSize(346, 341);
    QTest::newRow("frmSetItem") << WindowId::frmSetItem << QSize(685, 527);
}

void TestNavigation::innerSizes()
{
    QFETCH(WindowId, window);
    QFETCH(QSize, inner);
    TestHarness h;
    h.navigation->goTo(window, nullptr);
    SectionWindow *w = h.navigation->window(window);
    // The size is that of the surface inside the window, so a menu bar or frame around it does not
    // enter into the figures.
    QCOMPARE(w->surface()->size(), inner);
    // frmSetItem is held to its initial surface size above, but not to a fixed one.
    if (window != WindowId::frmSetItem) {
        // Fixed: the window cannot be made larger or smaller.
        QCOMPARE(w->minimumSize(), w->maximumSize());
    }
}

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
