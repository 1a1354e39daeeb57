// The command line: --help and --version print their text and end at once, without a
// window and without a window system; anything the program does not know gets one line
// on standard error and exit status 2; Qt's own options still reach Qt, also when written
// with "=".

#include "app/command_line.h"

#include <QProcess>
#include <QTest>

// Checks the command line on two levels. Some tests call the parser and the argument splitter
// directly, while others start the built program through QProcess and look at its exit status,
// standard output and standard error. Most tests come as a pair: a slot ending in _data fills a
// table, and Qt Test runs the slot of the same name once per row, where QFETCH reads the columns
// by name. The process tests share noDisplay(), so that their results do not depend on the desktop
// they run on.
Q_DECLARE_METATYPE(app::CommandLine::Action)

using Action = app::CommandLine::Action;

namespace {

// What the program writes to its standard output or error, a text stream: on Windows each
// line ends in CR LF there.
QByteArray asWritten(QByteArray lines)
{
#ifdef Q_OS_WIN
    // The expected text must come in with bare line feeds: one that already held CR LF would end
    // up with CR CR LF. runeDropsCsv() goes the other way and turns the program's output back to
    // bare line feeds.
    lines.replace("\n", "\r\n");
#endif
    return lines;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void runeDropsRequest_data();
    void runeDropsRequest();
    void runeDropsCsv();
    void theProgramAnswers_data();
    void theProgramAnswers();
    void qtArguments_data();
    void qtArguments();
    void qtOptionsWithEqualsReachQt_data();
    void qtOptionsWithEqualsReachQt();
    void platformWrittenWithEqualsRuns();
};

namespace {

// The environment of a machine without a window system.
QProcessEnvironment noDisplay()
{
    // It starts from a copy of the test's own environment rather than an empty one, so that
    // whatever else the program needs to start, such as library paths, stays in place.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Left set, this variable could pick the platform by itself, and
    // platformWrittenWithEqualsRuns() could pass although the option never reached Qt.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("QT_LOGGING_RULES")); // Qt's own lines on the platform are looked at
    return env;
}

} // namespace

void TestCommandLine::parse_data()
{
    // Each row must stream its values in the order and with the types of these columns. An empty
    // error stands for arguments that were accepted.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing") << QStringList() << Action::Run << QString();
    QTest::newRow("--help") << QStringList{"--help"} << Action::Help << QString();
    QTest::newRow("-h") << QStringList{"-h"} << Action::Help << QString();
    QTest::newRow("--version") << QStringList{"--version"} << Action::Version << QString();
    // The parser has to take "fusion" as the value of -style and go on to -v; read by itself,
    // "fusion" would be an unexpected argument.
    QTest::newRow("-v after a Qt option") << QStringList{"-style", "fusion", "-v"} << Action::Version << QString();
    QTest::newRow("Qt's options") << QStringList{"-platform", "offscreen", "--style=fusion", "-reverse",
                                                 "-qwindowgeometry", "100x100+0+0"}
                                  << Action::Run << QString();
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << Action::Error
                                    << QStringLiteral("unknown option '--frobnicate'");
    QTest::newRow("unknown short option") << QStringList{"-x"} << Action::Error << QStringLiteral("unknown option '-x'");
    // -reverse alone is accepted in the row above of Qt's options; with a value attached the whole
    // argument is unknown, and the message quotes it in full.
    QTest::newRow("a flag given a value") << QStringList{"-reverse=yes"} << Action::Error
                                          << QStringLiteral("unknown option '-reverse=yes'");
    QTest::newRow("Qt option without its value") << QStringList{"-platform"} << Action::Error
                                                  << QStringLiteral("option '-platform' needs a value");
    QTest::newRow("a file name") << QStringList{"Runewords.csv"} << Action::Error
                                 << QStringLiteral("unexpected argument 'Runewords.csv': the program opens no files");
    // A dash with nothing behind it counts as an argument, not as an option, hence the other
    // message.
    QTest::newRow("a lone dash") << QStringList{"-"} << Action::Error
                                 << QStringLiteral("unexpected argument '-': the program opens no files");
    QTest::newRow("Qt's options written with =")
        << QStringList{"-platform=offscreen", "-qwindowtitle=XYZ", "-display=:99", "--qwindowgeometry=10x10"}
        << Action::Run << QString();
    // The error stays one line: what would break it is written as an escape.
    QTest::newRow("a line feed in an option") << QStringList{"--frob\nnicate"} << Action::Error
                                              << QStringLiteral("unknown option '--frob\\nnicate'");
    // The doubled backslashes in the expected text stand for visible characters: the single escape
    // byte 0x1b comes out as the four characters \x1b, and CR LF as \r\n.
    QTest::newRow("CR, tab and escape in a file name")
        << QStringList{QStringLiteral("a\r\nb\tc\x1b[2J")} << Action::Error
        << QStringLiteral("unexpected argument 'a\\r\\nb\\tc\\x1b[2J': the program opens no files");
    // U+2028 breaks a line in Unicode text but lies far above the ASCII control characters, so a
    // check for those alone would let it through.
    QTest::newRow("a line separator") << QStringList{QStringLiteral("-x\u2028y")} << Action::Error
                                      << QStringLiteral("unknown option '-x\\u2028y'");
    // The name is what stands before "=", here "-platform" plus a line feed. That is not the name
    // of Qt's option, so the argument is unknown instead of being taken as -platform with the
    // value x.
    QTest::newRow("a line feed before =") << QStringList{"-platform\n=x"} << Action::Error
                                          << QStringLiteral("unknown option '-platform\\n=x'");
    QTest::newRow("--rune-drops") << QStringList{"--rune-drops", "ber"} << Action::RuneDrops << QString();
    QTest::newRow("--rune-drops without its rune") << QStringList{"--rune-drops"} << Action::Error
                                                  << QStringLiteral("option '--rune-drops' needs a value");
    QTest::newRow("an unknown rune") << QStringList{"--rune-drops=Bear"} << Action::Error
                                     << QStringLiteral("unknown rune 'Bear' for --rune-drops (a rune's name such as "
                                                       "Ber, its number 1-33, or all)");
    QTest::newRow("rune 34") << QStringList{"--rune-drops", "34"} << Action::Error
                             << QStringLiteral("unknown rune '34' for --rune-drops (a rune's name such as Ber, its "
                                               "number 1-33, or all)");
    QTest::newRow("an unknown difficulty") << QStringList{"--rune-drops", "all", "--difficulty", "hard"} << Action::Error
                                           << QStringLiteral("unknown difficulty 'hard' for --difficulty (normal, "
                                                             "nightmare, hell or all)");
    // 0 and 9 are the nearest whole numbers outside the range 1 to 8, one tested in the blank form
    // and the other with "=".
    QTest::newRow("/players 0") << QStringList{"--rune-drops", "all", "--players", "0"} << Action::Error
                                << QStringLiteral("--players takes a whole number from 1 to 8, not '0'");
    QTest::newRow("/players 9") << QStringList{"--rune-drops", "all", "--players=9"} << Action::Error
                                << QStringLiteral("--players takes a whole number from 1 to 8, not '9'");
    QTest::newRow("a party of many") << QStringList{"--rune-drops", "all", "--party", "x"} << Action::Error
                                     << QStringLiteral("--party takes a whole number from 1 to 8, not 'x'");
    // Both numbers are within 1 to 8 by themselves; only the pair is wrong, since 3 > 2. The check
    // therefore needs both values, whatever was given for each.
    QTest::newRow("a party beyond the players") << QStringList{"--rune-drops", "all", "--players", "2", "--party", "3"}
                                                << Action::Error
                                                << QStringLiteral("--party 3 is more than --players 2: the party is "
                                                                  "part of the players");
    QTest::newRow("--players alone") << QStringList{"--players", "3"} << Action::Error
                                     << QStringLiteral("option '--players' needs --rune-drops");
    QTest::newRow("--tables without its folder") << QStringList{"--rune-drops", "all", "--tables"} << Action::Error
                                                 << QStringLiteral("option '--tables' needs a value");
}

void TestCommandLine::runeDropsRequest_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<int>>("runes");
    QTest::addColumn<int>("difficulties");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("party");
    QTest::addColumn<QString>("tables");
    // Rune numbers in ascending order, 1 to 33. The lists are compared element by element, so the
    // parser must deliver "all" in this order too.
    QList<int> all;
    for (int r = 1; r <= 33; ++r)
        all << r;
    // Ber is rune number 30. Without further options the request covers 3 difficulties, 1 player
    // and a party of 1, and the tables path stays empty.
    QTest::newRow("defaults: every difficulty, /players 1, alone") << QStringList{"--rune-drops", "Ber"} << QList<int>{30} << 3 << 1 << 1 << QString();
    QTest::newRow("by number, code and any case") << QStringList{"--rune-drops=r31"} << QList<int>{31} << 3 << 1 << 1 << QString();
    // Names are matched whatever their case, and the blank form and "=" may be mixed in one call.
    // One named difficulty gives a list of size 1.
    QTest::newRow("all, hell, 8 players in 4") << QStringList{"--rune-drops", "ALL", "--difficulty", "Hell", "--players", "8", "--party=4"}
                                            << all << 1 << 8 << 4 << QString();
    // --tables stands before --rune-drops here, so the options that need --rune-drops can only be
    // judged once all arguments are read.
    QTest::newRow("a mod's folder") << QStringList{"--tables", "mod/excel", "--rune-drops", "1", "--difficulty=all"}
                                    << QList<int>{1} << 3 << 1 << 1 << "mod/excel";
}

void TestCommandLine::runeDropsRequest()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<int>, runes);
    QFETCH(int, difficulties);
    QFETCH(int, players);
    QFETCH(int, party);
    QFETCH(QString, tables);
    const app::CommandLine line = app::parseCommandLine(arguments);
    // Compared first, because a failed QCOMPARE leaves the function: a request that was refused
    // shows up here and not as a puzzling difference in the values below.
    QCOMPARE(line.action, Action::RuneDrops);
    QCOMPARE(line.runeDrops.runes, runes);
    // Only the number of difficulties is compared, not which ones they are.
    QCOMPARE(line.runeDrops.difficulties.size(), difficulties);
    QCOMPARE(line.runeDrops.players, players);
    QCOMPARE(line.runeDrops.party, party);
    QCOMPARE(line.runeDrops.tables, tables);
}

// The real program writes the CSV on standard output: a heading, then one line per source and
// rune it can drop, the chance in full; a folder it cannot read is said in one line, status 1.
void TestCommandLine::runeDropsCsv()
{
    QProcess program;
    program.setProcessEnvironment(noDisplay());
    // Players and party get different numbers, 3 and 2, so that columns written in the wrong order
    // would show in the check of each line.
    program.start(QStringLiteral(TAMBERLOW_PROGRAM), {"--rune-drops", "Ist", "--difficulty", "hell", "--players", "3", "--party", "2"});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardError(), QByteArray());
    // Splitting text that ends in a line feed leaves an empty last element: "a\nb\n" gives "a",
    // "b" and "". The next check takes that element off and so proves that the last line was
    // ended.
    QList<QByteArray> lines = program.readAllStandardOutput().replace("\r\n", "\n").split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());
    QCOMPARE(lines.takeFirst(), QByteArray("source id,source name,kind,difficulty,players,party,area id,area name,"
                                           "monster level,treasure class,item code,chance,1-in-N"));
    // The loop below would pass on an empty list, so this floor makes sure there are lines to
    // check.
    QVERIFY(lines.size() > 1000);
    QByteArray countess;
    for (const QByteArray &line : lines) {
        // A plain split at commas works only while no field holds a comma itself. The count of 13
        // matches the heading and must be checked before the fields are indexed.
        const QList<QByteArray> f = line.split(',');
        QCOMPARE(f.size(), 13);
        QCOMPARE(f[3] + ',' + f[4] + ',' + f[5] + ',' + f[10], QByteArray("hell,3,2,r24"));
        QVERIFY(f[11].toDouble() > 0 && f[11].toDouble() <= 1);
        if (f[0] == "The Countess")
            countess = line;
    }
    // If no line matched, countess is still empty and this fails. The prefix ends after the item
    // code, so the chance and the 1-in-N figure are left open.
    QVERIFY(countess.startsWith("The Countess,The Countess,superunique,hell,3,2,Act 1 - Crypt 3 E,Tower Cellar Level 5,82,Countess (H),r24,"));

    // The same QProcess is used again: the first run has ended, its output has been read, and the
    // environment set above still applies.
    program.start(QStringLiteral(TAMBERLOW_PROGRAM), {"--rune-drops", "Ist", "--tables", "no-such-folder"});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    // Reading empties the buffer, so the text is kept for the three conditions and the failure
    // message.
    const QByteArray err = program.readAllStandardError();
    QVERIFY2(err.startsWith("tamberlow: The drop table ") && err.contains("treasureclassex.txt") && err.count('\n') == 1,
             err.constData());
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, error);
    const app::CommandLine line = app::parseCommandLine(arguments);
    QCOMPARE(line.action, action);
    // Compared on success too: an accepted command line must leave the error empty.
    QCOMPARE(line.error, error);
}

void TestCommandLine::theProgramAnswers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    // The expected text comes from helpText() itself, so this row shows that the program prints it
    // unchanged, not that its wording is right.
    QTest::newRow("--help") << QStringList{"--help"} << 0 << app::helpText().toUtf8() << QByteArray();
    // The version is written out here and has to be changed together with the program's own.
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QByteArray("Tamberlow 1.03\n") << QByteArray();
    // The program wraps the parser's error: "tamberlow: " in front, the hint at --help and a line
    // feed behind.
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << QByteArray()
                                    << QByteArray("tamberlow: unknown option '--frobnicate' (see tamberlow --help)\n");
    QTest::newRow("a wrong drop option") << QStringList{"--rune-drops", "all", "--players", "nine"} << 2 << QByteArray()
                                         << QByteArray("tamberlow: --players takes a whole number from 1 to 8, not 'nine' "
                                                       "(see tamberlow --help)\n");
    QTest::newRow("a line feed in an argument")
        << QStringList{"two\nlines"} << 2 << QByteArray()
        << QByteArray("tamberlow: unexpected argument 'two\\nlines': the program opens no files (see tamberlow --help)\n");
}

// The real program, with no window system to open a window on: it must answer and end.
void TestCommandLine::theProgramAnswers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QProcess program;
    program.setProcessEnvironment(noDisplay());
    program.start(QStringLiteral(TAMBERLOW_PROGRAM), arguments);
    // A program that opened a window and waited for its user would run into this time limit.
    QVERIFY(program.waitForFinished(30000));
    // The exit code means something only after a normal exit, so this comes before it.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QCOMPARE(program.readAllStandardOutput(), asWritten(out));
    QCOMPARE(program.readAllStandardError(), asWritten(err));
    // This looks at the expected text, not the output: it holds the table to one line of error in
    // each row without standard output.
    QVERIFY(!out.isEmpty() || err.count('\n') == 1);
}

void TestCommandLine::qtArguments_data()
{
    // Bytes rather than QString, since argv need not be valid UTF-8; the row with \xff\xfe would
    // not survive a conversion to QString and back.
    QTest::addColumn<QByteArrayList>("arguments"); // after the program's name
    QTest::addColumn<QByteArrayList>("forQt");
    QTest::newRow("nothing") << QByteArrayList() << QByteArrayList();
    QTest::newRow("-platform=offscreen") << QByteArrayList{"-platform=offscreen"}
                                         << QByteArrayList{"-platform", "offscreen"};
    QTest::newRow("two dashes") << QByteArrayList{"--platform=offscreen"} << QByteArrayList{"-platform", "offscreen"};
    QTest::newRow("-qwindowtitle=XYZ and -display=:99")
        << QByteArrayList{"-qwindowtitle=XYZ", "-display=:99"} << QByteArrayList{"-qwindowtitle", "XYZ", "-display", ":99"};
    // Only the first "=" separates name and value.
    QTest::newRow("the value holds =") << QByteArrayList{"-qwindowtitle=a=b"} << QByteArrayList{"-qwindowtitle", "a=b"};
    // The empty value must stay as an argument of its own, or Qt would take whatever follows as
    // the window title.
    QTest::newRow("an empty value") << QByteArrayList{"-qwindowtitle="} << QByteArrayList{"-qwindowtitle", ""};
    QTest::newRow("bytes that are no UTF-8") << QByteArrayList{"-qwindowtitle=\xff\xfe"}
                                            << QByteArrayList{"-qwindowtitle", "\xff\xfe"};
    QTest::newRow("-style= as well") << QByteArrayList{"-style=fusion", "-reverse"}
                                     << QByteArrayList{"-style", "fusion", "-reverse"};
    // Left as they are: the blank form, a value that looks like an option, the debugger's
    // option (which Qt takes only with "="), flags.
    QTest::newRow("the blank form") << QByteArrayList{"-platform", "offscreen"} << QByteArrayList{"-platform", "offscreen"};
    // Here "-style=fusion" is the value of -qwindowtitle. Splitting it would change the title and
    // add an option nobody gave.
    QTest::newRow("a title that looks like an option")
        << QByteArrayList{"-qwindowtitle", "-style=fusion"} << QByteArrayList{"-qwindowtitle", "-style=fusion"};
    QTest::newRow("-qmljsdebugger=") << QByteArrayList{"-qmljsdebugger=port:1234"}
                                     << QByteArrayList{"-qmljsdebugger=port:1234"};
    QTest::newRow("a flag") << QByteArrayList{"-reverse"} << QByteArrayList{"-reverse"};
}

void TestCommandLine::qtArguments()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArrayList, forQt);
    arguments.prepend("tamberlow");
    forQt.prepend("tamberlow");
    QCOMPARE(app::qtArguments(arguments), forQt);

    // As QApplication gets them: argc and argv, ending in a null pointer.
    std::vector<char *> argv;
    // The pointers lead into the byte arrays of arguments, so that list must stay unchanged for as
    // long as argv is in use.
    for (QByteArray &a : arguments)
        argv.push_back(a.data());
    app::QtCommandLine line(int(argv.size()), argv.data());
    // The count can grow: "tamberlow" and "-platform=offscreen" are 2 arguments going in and 3
    // coming out.
    QCOMPARE(line.argc(), int(forQt.size()));
    for (int i = 0; i < line.argc(); ++i)
        QCOMPARE(QByteArray(line.argv()[i]), forQt.at(i));
    QCOMPARE(line.argv()[line.argc()], nullptr);
}

void TestCommandLine::qtOptionsWithEqualsReachQt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("the blank form") << QStringList{"-platform", "nosuchplatform"};
    QTest::newRow("-platform=") << QStringList{"-platform=nosuchplatform"};
    QTest::newRow("--platform=") << QStringList{"--platform=nosuchplatform"};
}

// The real program given a platform that does not exist: Qt names it and ends, whichever way
// the option is written.
void TestCommandLine::qtOptionsWithEqualsReachQt()
{
#ifdef Q_OS_WIN
    QSKIP("Qt ends a program without a platform plug-in through abort(), which Windows reports in a dialog");
#endif
    QFETCH(QStringList, arguments);
    QProcess program;
    program.setProcessEnvironment(noDisplay());
    program.start(QStringLiteral(TAMBERLOW_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(30000));
    // Qt may end the program through abort(), which counts as a crash, so either a crash or a
    // status other than 0 is accepted.
    QVERIFY(program.exitStatus() == QProcess::CrashExit || program.exitCode() != 0);
    const QByteArray err = program.readAllStandardError();
    // The name in the message proves that the value arrived; a failure for want of a display alone
    // would not contain it.
    QVERIFY2(err.contains("\"nosuchplatform\""), err.constData());
}

// With no window system, -platform=offscreen is what lets the program run: it opens its
// window there instead of ending at once for want of a display.
void TestCommandLine::platformWrittenWithEqualsRuns()
{
    QProcess program;
    program.setProcessEnvironment(noDisplay());
    program.start(QStringLiteral(TAMBERLOW_PROGRAM), {QStringLiteral("-platform=offscreen"),
                                                      QStringLiteral("-qwindowtitle=XYZ")});
    QVERIFY(program.waitForStarted(30000));
    // Here running out of time is the good result: a program still alive after 2 seconds got past
    // its start. One that ended early fails the test with its own error output.
    const bool ended = program.waitForFinished(2000);
    if (ended)
        QFAIL(program.readAllStandardError().constData());
    // Nobody closes the window, so the program is killed, and the wait makes sure it is gone
    // before the QProcess is destroyed.
    program.kill();
    QVERIFY(program.waitForFinished(30000));
}

// Runs the tests under a QCoreApplication, so the test itself needs no window system either.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
