// The link commands: "Visit ..." and the "&Links" entries hand their address to the
// system's web handler; when it cannot be opened, one message names the address and the
// windows stay as they are.

#include "support/fakes.h"

#include "ui/shell/main_window.h"
#include "libs/platform/link_command.h"

#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

// Runs each link command twice, once with a web handler that succeeds and once with one that
// fails. The data function crosses four ways in with both outcomes, giving eight rows. For each
// row the test builds a fresh harness, fires the button or menu entry, then compares the recorded
// address, the recorded messages, the main window's visibility and the count of program ends.
class TestLinkCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void linkCommands_data();
    void linkCommands();
};

void TestLinkCommands::linkCommands_data()
{
    QTest::addColumn<QStringList>("menuPath"); // empty: the "Visit ..." button
    QTest::addColumn<int>("page");             // -2 home, -1 forum, 0..4 an affiliate
    QTest::addColumn<bool>("opens");
    const QString site = QStringLiteral("Tamberlow Community");
    for (bool opens : {true, false}) {
        const char *how = opens ? "opened" : "cannot be opened";
        QTest::addRow("Visit button, %s", how) << QStringList() << -2 << opens;
        QTest::addRow("Links: home, %s", how) << QStringList{"&File", "&Links", site} << -2 << opens;
        QTest::addRow("Links: forums, %s", how) << QStringList{"&File", "&Links", site + " &Forums"} << -1 << opens;
        QTest::addRow("Links: an affiliate, %s", how)
            << QStringList{"&File", "&Links", site + " &Affiliates", "Cube Lore"} << 2 << opens;
    }
}

void TestLinkCommands::linkCommands()
{
    QFETCH(QStringList, menuPath);
    QFETCH(int, page);
    QFETCH(bool, opens);
    TestHarness h;
    // Set before anything is triggered, so the row's outcome already holds when the link is asked
    // for.
    h.links.succeed = opens;
    h.navigation->start();
    auto *main = qobject_cast<Form1 *>(h.navigation->window(WindowId::Form1));
    QVERIFY(main);
    if (menuPath.isEmpty()) {
        QCOMPARE(main->Command8->text(), QStringLiteral("Visit Tamberlow Community"));
        QTest::mouseClick(main->Command8, Qt::LeftButton);
    } else {
        QVERIFY(triggerMenu(main, menuPath));
    }

    // Affiliates count from 0: page 2 is the third entry, "Cube Lore" in the menu row.
    const QUrl url = page == -2   ? h.settings.homeUrl()
                     : page == -1 ? h.settings.forumUrl()
                                  : h.settings.affiliates().at(page).url;
    // Comparing the whole list also catches an address requested twice, and failing rows must
    // record their attempt too.
    QCOMPARE(h.links.opened, QList<QUrl>{url});
    if (opens)
        QCOMPARE(h.messenger.messages, QStringList());
    else
        QCOMPARE(h.messenger.messages, QStringList{QStringLiteral("The address could not be opened: ") + url.toString()});
    QVERIFY(main->isVisible());
    QCOMPARE(h.terminator.ends, 0);
}

QTEST_MAIN(TestLinkCommands)
#include "tst_link_commands.moc"
