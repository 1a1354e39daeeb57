// The about box, the credits window and the system information lookup behind
// "&System Info...": keys, buttons, the ways out, the texts, and the registry rules.

#include "support/fakes.h"

#include "ui/shell/about_window.h"
#include "ui/shell/application.h"
#include "ui/shell/credits_window.h"
#include "libs/platform/sysinfo.h"
#include "ui/shell/platform/system_services.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// addColumn and QFETCH pass cell values through Qt's meta-type system, so the two enums used as
// column types are declared to it here.
Q_DECLARE_METATYPE(WindowId)
Q_DECLARE_METATYPE(Qt::Key)

namespace {

const QString kPath = MemoryRegistry::slot(platform::kMsinfoKey, platform::kMsinfoPathValue);
const QString kLocation = MemoryRegistry::slot(platform::kToolsLocationKey, platform::kToolsLocationValue);

// Opens the about box from `from` (after showing `from` from the main window).
frmAbout *openAbout(TestHarness &h, WindowId from)
{
    // start() brings up the main window, so the step through `from` is needed only for the other
    // windows. Each goTo is handed the window being left, which is why the source of the second
    // call is `from` and not the main window.
    h.navigation->start();
    if (from != WindowId::Form1)
        h.navigation->goTo(from, h.navigation->window(WindowId::Form1));
    h.navigation->goTo(WindowId::frmAbout, h.navigation->window(from));
    // The cast gives null if the window is missing or of another class, so the result needs a
    // check wherever a failure to open is itself under test.
    return qobject_cast<frmAbout *>(h.navigation->window(WindowId::frmAbout));
}

} // namespace

// Qt Test runs the private slots in the order declared, and calls a slot once for each row of the
// slot named like it with _data. The tests build their own harness or registry, so counts,
// messages and started programs begin empty in each row.
class TestAboutCredits : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Switches the standard locations to Qt's test folders, before the set-up below or a
        // harness can ask for one, so that a test run stays out of the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        // The program's fonts: the about box fits the site's name into its note with them.
        application::setUp(*qApp);
    }

    void enterAndEscapeGoToMain_data();
    void enterAndEscapeGoToMain();
    void enterPressesTheFocusedButton();
    void visitForumsOpensTheForumThenEnds_data();
    void visitForumsOpensTheForumThenEnds();
    void reportBugs_data();
    void reportBugs();
    void creditsButtonAndSystemInfo();
    void aboutTextsAndPlaces();
    void creditsMainMenuFromAnyWindow_data();
    void creditsMainMenuFromAnyWindow();
    void creditsContent();

    void getKeyValue_data();
    void getKeyValue();
    void startSysInfo_data();
    void startSysInfo();
    void standInRegistry();
};

// Crosses four starting windows, three keys and two targets: 4 x 3 x 2 = 24 rows. The window, the
// key and the target all go into the row name, which keeps the names distinct and tells a failing
// combination apart.
void TestAboutCredits::enterAndEscapeGoToMain_data()
{
    QTest::addColumn<WindowId>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("toButton"); // the key goes to "Cool, You Suck" itself, else to the window
    for (WindowId from : {WindowId::Form1, WindowId::Form2, WindowId::Form8, WindowId::Form10}) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            for (bool toButton : {false, true}) {
                const QString keyName = key == Qt::Key_Return  ? QStringLiteral("Return")
                                        : key == Qt::Key_Enter ? QStringLiteral("Enter")
                                                               : QStringLiteral("Escape");
                const QString row = windowName(from) + QLatin1Char(' ') + keyName
                                    + (toButton ? QStringLiteral(" on button") : QStringLiteral(" on window"));
                QTest::newRow(qPrintable(row)) << from << key << toButton;
            }
        }
    }
}

// The starting window must make no difference: whatever opened the box, all three keys lead to the
// main window, and the window it was opened from stays hidden.
void TestAboutCredits::enterAndEscapeGoToMain()
{
    QFETCH(WindowId, from);
    QFETCH(Qt::Key, key);
    QFETCH(bool, toButton);
    TestHarness h;
    frmAbout *about = openAbout(h, from);
    QVERIFY(about && about->isVisible());
    QVERIFY(!h.navigation->window(from)->isVisible());
    QVERIFY(about->cmdOK->isDefault());

    // Qt reports the keypad's Enter with KeypadModifier and the main Return key without it, and
    // dialogs tell the two apart by that. Sending Key_Enter bare would test a key press no
    // keyboard makes.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    // The two branches of the conditional have unrelated pointer types; casting one to QWidget
    // lets the other convert to it.
    QTest::keyClick(toButton ? static_cast<QWidget *>(about->cmdOK) : about, key, modifiers);
    QVERIFY(h.navigation->window(WindowId::Form1)->isVisible());
    QVERIFY(!about->isVisible());
    // Left out for Form1, which is the very window that has just been shown again.
    if (from != WindowId::Form1)
        QVERIFY(!h.navigation->window(from)->isVisible());
    // Leaving the about box is not leaving the program: the count of requests to end must still be
    // zero.
    QCOMPARE(h.terminator.ends, 0);
}

void TestAboutCredits::enterPressesTheFocusedButton()
{
    // As with any default button, Enter on another focused button presses that one.
    TestHarness h;
    frmAbout *about = openAbout(h, WindowId::Form1);
    QTest::keyClick(about->Creadits, Qt::Key_Return);
    // The pointer is checked before it is used, so a credits window that was never made fails the
    // test and does not crash it.
    QVERIFY(h.navigation->window(WindowId::Form10));
    QVERIFY(h.navigation->window(WindowId::Form10)->isVisible());
    QVERIFY(!about->isVisible());
}

void TestAboutCredits::visitForumsOpensTheForumThenEnds_data()
{
    QTest::addColumn<bool>("linkWorks");
    QTest::newRow("page opened") << true;
    QTest::newRow("page cannot be opened") << false;
}

void TestAboutCredits::visitForumsOpensTheForumThenEnds()
{
    QFETCH(bool, linkWorks);
    TestHarness h;
    h.links.succeed = linkWorks;
    frmAbout *about = openAbout(h, WindowId::Form2);
    QCOMPARE(about->Command1->text(), QStringLiteral("Visit Forums"));
    QTest::mouseClick(about->Command1, Qt::LeftButton);
    QCOMPARE(h.links.opened, QList<QUrl>{h.settings.forumUrl()});
    QCOMPARE(h.terminator.ends, 1);
    // A page that cannot be opened is named in a message before the program ends.
    if (linkWorks)
        QCOMPARE(h.messenger.messages, QStringList());
    else
        QCOMPARE(h.messenger.messages,
                 QStringList{QStringLiteral("The address could not be opened: ") + h.settings.forumUrl().toString()});
}

void TestAboutCredits::reportBugs_data()
{
    QTest::addColumn<QString>("program"); // Mail/Program of the settings; empty: the default
    QTest::addColumn<bool>("starts");
    QTest::newRow("mail program starts") << QStringLiteral("mailer") << true;
    QTest::newRow("mail program cannot start") << QStringLiteral("mailer") << false;
    QTest::newRow("the default") << QString() << true;
}

// With a configured program, the same start is asked for whether it works or not; only the message
// differs. Unlike the forum button, this one leaves the box open and the program running.
void TestAboutCredits::reportBugs()
{
    QFETCH(QString, program);
    QFETCH(bool, starts);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("tamberlow.ini"));
    if (!program.isEmpty()) {
        // The inner block closes the file, and so writes out its buffer, before the harness is
        // given the path. In the default row no file is written at all, and the settings have to
        // fall back on their own values.
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Mail]\nProgram=" + program.toUtf8() + "\n");
    }
    TestHarness h(ini);
    h.programs.succeed = starts;
    frmAbout *about = openAbout(h, WindowId::Form1);
    QCOMPARE(about->Command2->text(), QStringLiteral("Report Bugs"));
    QTest::mouseClick(about->Command2, Qt::LeftButton);

#ifdef Q_OS_WIN
    // By default the mailto: address goes to the mail program Windows has chosen.
    if (program.isEmpty()) {
        // On Windows the default row goes through the link opener and starts no program, so it is
        // finished here; the checks after the #endif expect a started program.
        QCOMPARE(h.links.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:bugs@tamberlow.example"))});
        QVERIFY(h.programs.started.isEmpty());
        QCOMPARE(h.messenger.messages, QStringList());
        QVERIFY(about->isVisible());
        return;
    }
#else
    // By default xdg-email is given the mailto: address.
    if (program.isEmpty()) {
        // This row does not return: it pins down the default program and its argument, then runs
        // on into the common checks, which compare the started program with these same settings.
        QCOMPARE(h.settings.mailProgram(), QStringLiteral("xdg-email"));
        QCOMPARE(h.settings.mailArguments(), QStringList{QStringLiteral("mailto:bugs@tamberlow.example")});
    }
#endif
    // The size is checked first because first() may not be called on an empty list. The attempt is
    // recorded even when the start fails, so one entry is right in both cases.
    QCOMPARE(h.programs.started.size(), 1);
    QCOMPARE(h.programs.started.first().first, program.isEmpty() ? h.settings.mailProgram() : program);
    QCOMPARE(h.programs.started.first().second, h.settings.mailArguments());
    if (starts) {
        QCOMPARE(h.messenger.messages, QStringList());
    } else {
        QCOMPARE(h.messenger.messages.size(), 1);
        // Only the program's name is required in the message, so its wording can change without
        // breaking this test.
        QVERIFY(h.messenger.messages.first().contains(h.settings.mailProgram()));
    }
    QCOMPARE(h.terminator.ends, 0);
    QVERIFY(about->isVisible());
    QVERIFY(h.links.opened.isEmpty());
}

void TestAboutCredits::creditsButtonAndSystemInfo()
{
    TestHarness h;
    frmAbout *about = openAbout(h, WindowId::Form8);

    // An empty registry: the one message, and the box stays.
    QCOMPARE(about->cmdSysInfo->text(), QStringLiteral("&System Info..."));
    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
    QCOMPARE(h.messenger.messages, QStringList{platform::kSysInfoUnavailable});
    QVERIFY(h.programs.started.isEmpty());
    QVERIFY(about->isVisible());

    // The length is given because the constructor would otherwise stop at the NUL: 21 characters
    // of path and the NUL make 22. The box is already open, so this also shows that the registry
    // is read at each press and not once at opening.
    h.registry.values.insert(kPath, QByteArray("C:\\Tools\\msinfo32.exe\0", 22));
    QTest::keyClick(about->cmdSysInfo, Qt::Key_Space); // pressed from the keyboard
    // One entry in all, since the earlier press with an empty registry started nothing.
    QCOMPARE(h.programs.started.size(), 1);
    QCOMPARE(h.programs.started.first().first, QStringLiteral("C:\\Tools\\msinfo32.exe"));
    QCOMPARE(h.programs.started.first().second, QStringList());

    QTest::mouseClick(about->Creadits, Qt::LeftButton);
    QVERIFY(h.navigation->window(WindowId::Form10)->isVisible());
    QVERIFY(!about->isVisible());
}

// Pins the layout and wording of the box. Geometry is compared exactly, so moving a control by one
// pixel means changing its row in the table.
void TestAboutCredits::aboutTextsAndPlaces()
{
    TestHarness h;
    frmAbout *about = openAbout(h, WindowId::Form1);
    QCOMPARE(about->windowTitle(), QStringLiteral("About Tamberlow") + QString(31, QLatin1Char(' ')) + "V1.03");
    QCOMPARE(about->surface()->size(), QSize(346, 341));

    struct Expect {
        QWidget *widget;
        QRect rect;
        QString text;
    };
    const QString mail = h.settings.authorMail();
    // An empty text means "not compared here" rather than "must be empty". It is used for the
    // icon, the disclaimer and Label5, which get looser checks after the loop.
    const QList<Expect> expected{
        {about->picIcon, QRect(8, 16, 52, 52), QString()},
        {about->lblTitle, QRect(72, 16, 267, 16), QStringLiteral("Runesmith's Tamberlow")},
        {about->Label1, QRect(72, 40, 265, 17), QStringLiteral("Version 1.03")},
        {about->lblDisclaimer, QRect(72, 72, 265, 41), QString()},
        {about->Label4, QRect(72, 120, 265, 25),
         QStringLiteral("E-Mail: Bugs and anything related to the program at ") + mail},
        {about->Command2, QRect(256, 136, 81, 17), QStringLiteral("Report Bugs")},
        {about->Label3, QRect(72, 152, 177, 25), QStringLiteral("Visit my Diablo 2 Forums and join the discussion.")},
        {about->Command1, QRect(256, 160, 81, 17), QStringLiteral("Visit Forums")},
        {about->Label5, QRect(72, 184, 257, 57), QString()},
        {about->Creadits, QRect(256, 248, 81, 25), QStringLiteral("Credits")},
        {about->cmdSysInfo, QRect(256, 280, 83, 23), QStringLiteral("&System Info...")},
        {about->cmdOK, QRect(256, 312, 84, 23), QStringLiteral("Cool, You Suck")},
    };
    for (const Expect &e : expected) {
        QVERIFY2(e.widget, "control missing");
        QCOMPARE(e.widget->geometry(), e.rect);
        if (e.text.isEmpty())
            continue;
        // Labels and buttons share no base class with a text() of its own, hence the two casts. A
        // widget of another kind with an expected text would pass unchecked, so a new kind of
        // control needs a branch here.
        if (auto *label = qobject_cast<QLabel *>(e.widget))
            QCOMPARE(label->text(), e.text);
        else if (auto *button = qobject_cast<QPushButton *>(e.widget))
            QCOMPARE(button->text(), e.text);
    }
    QVERIFY(about->lblDisclaimer->text().endsWith(QStringLiteral("Runesmith")));
    QVERIFY(about->Label5->text().contains(h.settings.siteName()));
    QVERIFY(!about->picIcon->pixmap().isNull());

    // The about entry of its own menu does nothing.
    QVERIFY(triggerMenu(about, {"&Help", "&About"}));
    QVERIFY(about->isVisible());
}

// The about box is among the starting windows because its own Help menu has to lead to the credits
// as well.
void TestAboutCredits::creditsMainMenuFromAnyWindow_data()
{
    QTest::addColumn<WindowId>("from");
    for (WindowId from : {WindowId::Form1, WindowId::Form2, WindowId::Form4, WindowId::Form8, WindowId::frmAbout})
        QTest::newRow(qPrintable(windowName(from))) << from;
}

void TestAboutCredits::creditsMainMenuFromAnyWindow()
{
    QFETCH(WindowId, from);
    TestHarness h;
    h.navigation->start();
    if (from != WindowId::Form1)
        h.navigation->goTo(from, h.navigation->window(WindowId::Form1));
    SectionWindow *source = h.navigation->window(from);
    QVERIFY(triggerMenu(source, {"&Help", "&Credits"}));
    auto *credits = qobject_cast<Form10 *>(h.navigation->window(WindowId::Form10));
    QVERIFY(credits && credits->isVisible());
    QVERIFY(!source->isVisible());

    QTest::mouseClick(credits->Command1, Qt::LeftButton);
    QVERIFY(h.navigation->window(WindowId::Form1)->isVisible());
    QVERIFY(!credits->isVisible());
    // When the path began at Form1, the source is the main window itself and is rightly visible
    // again.
    if (from != WindowId::Form1)
        QVERIFY(!source->isVisible());
}

void TestAboutCredits::creditsContent()
{
    TestHarness h;
    auto *credits = h.show<Form10>(WindowId::Form10);
    QCOMPARE(credits->windowTitle(), QStringLiteral("Credits"));
    const QList<QPair<QLabel *, QString>> roles{{credits->Label1, QStringLiteral("Author: ")},
                                               {credits->Label2, QStringLiteral("Additional Programmers: ")},
                                               {credits->Label3, QStringLiteral("Additional Helpers: ")},
                                               {credits->Label4, QStringLiteral("Graphics: ")}};
    // The four role lines stand 24 apart, at 16, 40, 64 and 88; the testers' heading checked below
    // follows at the next step, 112.
    int top = 16;
    for (const auto &[label, role] : roles) {
        QVERIFY2(label->text().startsWith(role), qPrintable(label->text()));
        // The label must be longer than its role, so that a role with no name after it fails.
        QVERIFY(label->text().size() > role.size());
        QCOMPARE(label->pos(), QPoint(8, top));
        top += 24;
    }
    QCOMPARE(credits->Label1->text(), QStringLiteral("Author: Runesmith"));
    QCOMPARE(credits->Label5->text(), QStringLiteral("Testers and additional support"));
    QCOMPARE(credits->Label5->pos(), QPoint(72, 112));

    const int lefts[3] = {8, 96, 208};
    // Names fill three columns of ten, downwards first: i = 12 is column 1, row 2, at (96, 168),
    // and i = 29 is column 2, row 9, at (208, 280). `lefts` has three entries, so the loop holds
    // for at most 30 names; more would need another column.
    for (int i = 0; i < Form10::kNameCount; ++i) {
        QLabel *name = credits->findChild<QLabel *>(QStringLiteral("lblName%1").arg(i));
        QVERIFY(name);
        // The label found by object name and the array entry must be the same widget, so names and
        // indexes cannot drift apart.
        QCOMPARE(name, credits->lblName[i]);
        QCOMPARE(name->pos(), QPoint(lefts[i / 10], 136 + 16 * (i % 10)));
    }
    QCOMPARE(credits->lblName[29]->pos(), QPoint(208, 280));

    QCOMPARE(credits->Command1->text(), QStringLiteral("Main Menu"));
    QCOMPARE(credits->Command1->geometry(), QRect(104, 304, 73, 17));
    QCOMPARE(credits->Text1->geometry(), QRect(8, 328, 273, 19));
    QVERIFY(!credits->Text1->isEnabled());
    QVERIFY(credits->Text1->text().contains(QStringLiteral("Runesmith")));
    QVERIFY(menuOutline(credits).isEmpty());
}

// The rules for turning raw registry bytes into text: one closing NUL is dropped if there is one,
// up to 1024 bytes are accepted, and anything longer or absent is a failure with an empty result.
void TestAboutCredits::getKeyValue_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("value");
    QTest::newRow("ends in NUL") << true << QByteArray("C:\\MSInfo\0", 10) << true << QStringLiteral("C:\\MSInfo");
    QTest::newRow("no NUL") << true << QByteArray("C:\\MSInfo") << true << QStringLiteral("C:\\MSInfo");
    // Two NULs at the end leave one in the text, which shows that a single byte is cut off and the
    // text is not ended at the first NUL.
    QTest::newRow("only the last NUL dropped")
        << true << QByteArray("ab\0\0", 4) << true << QStringLiteral("ab") + QChar(0);
    QTest::newRow("a NUL alone") << true << QByteArray("\0", 1) << true << QString();
    QTest::newRow("empty data") << true << QByteArray() << true << QString();
    // The bytes FC, DF and 80 must come out as ü, ß and €. The last one tells Windows-1252 from
    // Latin-1, where 80 is a control character.
    QTest::newRow("ANSI text") << true << QByteArray("C:\\Programme\\Gr\xfc\xdf\x80\0", 18) << true
                               << QString::fromUtf8("C:\\Programme\\Gr\u00FC\u00DF\u20AC");
    // The limit from both sides: 1024 bytes with no NUL still pass whole, and one byte more fails
    // outright instead of being cut short.
    QTest::newRow("fills the buffer") << true << QByteArray(1024, 'a') << true << QString(1024, QLatin1Char('a'));
    QTest::newRow("longer than the buffer") << true << QByteArray(1025, 'a') << false << QString();
    QTest::newRow("absent") << false << QByteArray() << false << QString();
}

void TestAboutCredits::getKeyValue()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, data);
    QFETCH(bool, ok);
    QFETCH(QString, value);
    MemoryRegistry registry;
    // Nothing is inserted for an absent value, because an empty entry is a different case: it
    // succeeds with empty text.
    if (present)
        registry.values.insert(kLocation, data);
    // Starts with text in it, so the rows expecting an empty value prove that the call clears its
    // result, on failure too.
    QString result = QStringLiteral("left over");
    QCOMPARE(platform::GetKeyValue(registry, platform::kToolsLocationKey, platform::kToolsLocationValue, result), ok);
    QCOMPARE(result, value);
}

void TestAboutCredits::startSysInfo_data()
{
    QTest::addColumn<QByteArray>("pathValue");     // null: absent
    QTest::addColumn<QByteArray>("locationValue"); // null: absent
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("started"); // the program asked for, or empty
    QTest::addColumn<bool>("message");

    // A default-constructed QByteArray is null, and the test tells absent from present by
    // isNull(), so an empty but non-null array would not do here.
    const QByteArray none;
    const QString exe = QStringLiteral("C:\\WINDOWS\\MSINFO32.EXE");
    QTest::newRow("first value present") << QByteArray("C:\\Tools\\msinfo32.exe") << none << QStringList() << true
                                         << QStringLiteral("C:\\Tools\\msinfo32.exe") << false;
    QTest::newRow("first value ending in NUL") << QByteArray("C:\\Tools\\msinfo32.exe\0", 22) << none << QStringList()
                                               << true << QStringLiteral("C:\\Tools\\msinfo32.exe") << false;
    QTest::newRow("both present, first wins") << QByteArray("C:\\Tools\\msinfo32.exe") << QByteArray("C:\\WINDOWS")
                                              << QStringList{exe} << true << QStringLiteral("C:\\Tools\\msinfo32.exe")
                                              << false;
    // A first value that was read settles the matter: if its program fails to start, the second is
    // not tried, although its file exists, and the message appears.
    QTest::newRow("first cannot start") << QByteArray("C:\\Tools\\msinfo32.exe") << QByteArray("C:\\WINDOWS")
                                        << QStringList{exe} << false << QStringLiteral("C:\\Tools\\msinfo32.exe")
                                        << true;
    QTest::newRow("only second, program there") << none << QByteArray("C:\\WINDOWS") << QStringList{exe} << true
                                                << exe << false;
    // The 10 characters of the folder and the NUL make 11. The NUL has to be gone before the file
    // name is joined on, or the path would have it in the middle.
    QTest::newRow("only second ending in NUL") << none << QByteArray("C:\\WINDOWS\0", 11) << QStringList{exe} << true
                                               << exe << false;
    // Starting would succeed in this row, so the empty expectation shows that the missing file
    // alone prevents the attempt.
    QTest::newRow("only second, program missing") << none << QByteArray("C:\\WINDOWS") << QStringList() << true
                                                  << QString() << true;
    QTest::newRow("only second, program cannot start") << none << QByteArray("C:\\WINDOWS") << QStringList{exe}
                                                       << false << exe << true;
    QTest::newRow("neither") << none << none << QStringList() << true << QString() << true;
    // 1500 bytes are over the 1024 allowed, so the value is treated as unreadable: alone it leads
    // to the message, and in the next row the second value takes its place.
    QTest::newRow("first too long for the buffer, no second")
        << QByteArray(1500, 'x') << none << QStringList() << true << QString() << true;
    QTest::newRow("first too long, second there")
        << QByteArray(1500, 'x') << QByteArray("C:\\WINDOWS") << QStringList{exe} << true << exe << false;
}

void TestAboutCredits::startSysInfo()
{
    QFETCH(QByteArray, pathValue);
    QFETCH(QByteArray, locationValue);
    QFETCH(QStringList, files);
    QFETCH(bool, starts);
    QFETCH(QString, started);
    QFETCH(bool, message);

    TestHarness h;
    if (!pathValue.isNull())
        h.registry.values.insert(kPath, pathValue);
    if (!locationValue.isNull())
        h.registry.values.insert(kLocation, locationValue);
    h.programs.existingFiles = files;
    h.programs.succeed = starts;

    platform::StartSysInfo(h.services(), nullptr);

    if (started.isEmpty()) {
        QVERIFY(h.programs.started.isEmpty());
    } else {
        // A start that fails is recorded too, so an expected program means "was asked for", not
        // "is running".
        QCOMPARE(h.programs.started.size(), 1);
        QCOMPARE(h.programs.started.first().first, started);
        QCOMPARE(h.programs.started.first().second, QStringList());
    }
    // The text is spelled out here, where another test compares with the constant, so a change to
    // the constant's wording is noticed.
    QCOMPARE(h.messenger.messages,
             message ? QStringList{QStringLiteral("System Information Is Unavailable At This Time")} : QStringList());
    QCOMPARE(h.terminator.ends, 0);
}

void TestAboutCredits::standInRegistry()
{
#ifdef Q_OS_WIN
    QSKIP("the real registry answers on Windows");
#else
    // The stand-in answers the tool's value with the first system information program on PATH.
    QTemporaryDir first, second;
    QVERIFY(first.isValid() && second.isValid());
    // Makes a file that counts as a program by its execute permission; its content is never run,
    // as the test only looks programs up.
    auto makeProgram = [](const QTemporaryDir &dir, const QString &name) {
        const QString path = dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    };
    // The two programs lie in separate folders so that the search path can offer both or only one
    // of them.
    makeProgram(first, QStringLiteral("gnome-system-monitor"));
    makeProgram(second, QStringLiteral("hardinfo"));

    // PATH belongs to the whole process, so its value is kept here and put back after the last
    // lookup.
    const QByteArray savedPath = qgetenv("PATH");
    platform::SystemRegistry registry;
    QString value;

    // The monitor's folder comes first, yet hardinfo is expected: which program is preferred
    // weighs more than the order of the folders.
    qputenv("PATH", first.path().toLocal8Bit() + ':' + second.path().toLocal8Bit());
    QByteArray data;
    QVERIFY(registry.queryValue(platform::kMsinfoKey, platform::kMsinfoPathValue, data));
    // The raw answer carries a closing NUL, as registry strings do, and GetKeyValue then takes it
    // off, so both are checked.
    QCOMPARE(data, second.filePath(QStringLiteral("hardinfo")).toLatin1() + '\0');
    QVERIFY(platform::GetKeyValue(registry, platform::kMsinfoKey, platform::kMsinfoPathValue, value));
    QCOMPARE(value, second.filePath(QStringLiteral("hardinfo")));

    QVERIFY(!registry.queryValue(platform::kToolsLocationKey, platform::kToolsLocationValue, data));
    // `data` still held the path from the query before, so this shows that a failed query empties
    // it.
    QVERIFY(data.isEmpty());
    QVERIFY(!registry.queryValue(platform::kMsinfoKey, QStringLiteral("Other"), data));

    // The same registry object must now give the other program, so PATH has to be searched at each
    // query and the answer not remembered.
    qputenv("PATH", first.path().toLocal8Bit());
    QVERIFY(platform::GetKeyValue(registry, platform::kMsinfoKey, platform::kMsinfoPathValue, value));
    QCOMPARE(value, first.filePath(QStringLiteral("gnome-system-monitor")));

    const QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    QVERIFY(!platform::GetKeyValue(registry, platform::kMsinfoKey, platform::kMsinfoPathValue, value));
    // `value` held the monitor's path until now; with no program to be found, the lookup fails and
    // leaves it empty.
    QVERIFY(value.isEmpty());

    qputenv("PATH", savedPath);
#endif
}

// Creates the application object before the slots run, which initTestCase relies on when it uses
// qApp. The .moc file is included after it because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestAboutCredits)
#include "tst_about_credits.moc"
