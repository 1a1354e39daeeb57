// The command line: --help and --version print their text and end at once, without a
// window and without a window system; anything the program does not know gets one line
// on standard error and exit status 2; Qt's own options still reach Qt, also when written
// with "=".

#include "app/command_line.h"

#include <QProcess>
#include <QTest>

Q_DECLARE_METATYPE(app::CommandLine::Action)

using Action = app::CommandLine::Action;

namespace {

// What the program writes to its standard output or error, a text stream: on Windows each
// line ends in CR LF there.
QByteArray asWritten(QByteArray lines)
{
#ifdef Q_OS_WIN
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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("QT_LOGGING_RULES")); // Qt's own lines on the platform are looked at
    return env;
}

} // namespace

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing") << QStringList() << Action::Run << QString();
    QTest::newRow("--help") << QStringList{"--help"} << Action::Help << QString();
    QTest::newRow("-h") << QStringList{"-h"} << Action::Help << QString();
    QTest::newRow("--version") << QStringList{"--version"} << Action::Version << QString();
    QTest::newRow("-v after a Qt option") << QStringList{"-style", "fusion", "-v"} << Action::Version << QString();
    QTest::newRow("Qt's options") << QStringList{"-platform", "offscreen", "--style=fusion", "-reverse",
                                                 "-qwindowgeometry", "100x100+0+0"}
                                  << Action::Run << QString();
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << Action::Error
                                    << QStringLiteral("unknown option '--frobnicate'");
    QTest::newRow("unknown short option") << QStringList{"-x"} << Action::Error << QStringLiteral("unknown option '-x'");
    QTest::newRow("a flag given a value") << QStringList{"-reverse=yes"} << Action::Error
                                          << QStringLiteral("unknown option '-reverse=yes'");
    QTest::newRow("Qt option without its value") << QStringList{"-platform"} << Action::Error
                                                  << QStringLiteral("option '-platform' needs a value");
    QTest::newRow("a file name") << QStringList{"Runewords.csv"} << Action::Error
                                 << QStringLiteral("unexpected argument 'Runewords.csv': the program opens no files");
    QTest::newRow("a lone dash") << QStringList{"-"} << Action::Error
                                 << QStringLiteral("unexpected argument '-': the program opens no files");
    QTest::newRow("Qt's options written with =")
        << QStringList{"-platform=offscreen", "-qwindowtitle=XYZ", "-display=:99", "--qwindowgeometry=10x10"}
        << Action::Run << QString();
    // The error stays one line: what would break it is written as an escape.
    QTest::newRow("a line feed in an option") << QStringList{"--frob\nnicate"} << Action::Error
                                              << QStringLiteral("unknown option '--frob\\nnicate'");
    QTest::newRow("CR, tab and escape in a file name")
        << QStringList{QStringLiteral("a\r\nb\tc\x1b[2J")} << Action::Error
        << QStringLiteral("unexpected argument 'a\\r\\nb\\tc\\x1b[2J': the program opens no files");
    QTest::newRow("a line separator") << QStringList{QStringLiteral("-x\u2028y")} << Action::Error
                                      << QStringLiteral("unknown option '-x\\u2028y'");
    QTest::newRow("a line feed before =") << QStringList{"-platform\n=x"} << Action::Error
                                          << QStringLiteral("unknown option '-platform\\n=x'");
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, error);
    const app::CommandLine line = app::parseCommandLine(arguments);
    QCOMPARE(line.action, action);
    QCOMPARE(line.error, error);
}

void TestCommandLine::theProgramAnswers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << app::helpText().toUtf8() << QByteArray();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QByteArray("Tamberlow 1.03\n") << QByteArray();
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << QByteArray()
                                    << QByteArray("tamberlow: unknown option '--frobnicate' (see tamberlow --help)\n");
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
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QCOMPARE(program.readAllStandardOutput(), asWritten(out));
    QCOMPARE(program.readAllStandardError(), asWritten(err));
    QVERIFY(!out.isEmpty() || err.count('\n') == 1);
}

void TestCommandLine::qtArguments_data()
{
    QTest::addColumn<QByteArrayList>("arguments"); // after the program's name
    QTest::addColumn<QByteArrayList>("forQt");
    QTest::newRow("nothing") << QByteArrayList() << QByteArrayList();
    QTest::newRow("-platform=offscreen") << QByteArrayList{"-platform=offscreen"}
                                         << QByteArrayList{"-platform", "offscreen"};
    QTest::newRow("two dashes") << QByteArrayList{"--platform=offscreen"} << QByteArrayList{"-platform", "offscreen"};
    QTest::newRow("-qwindowtitle=XYZ and -display=:99")
        << QByteArrayList{"-qwindowtitle=XYZ", "-display=:99"} << QByteArrayList{"-qwindowtitle", "XYZ", "-display", ":99"};
    QTest::newRow("the value holds =") << QByteArrayList{"-qwindowtitle=a=b"} << QByteArrayList{"-qwindowtitle", "a=b"};
    QTest::newRow("an empty value") << QByteArrayList{"-qwindowtitle="} << QByteArrayList{"-qwindowtitle", ""};
    QTest::newRow("bytes that are no UTF-8") << QByteArrayList{"-qwindowtitle=\xff\xfe"}
                                            << QByteArrayList{"-qwindowtitle", "\xff\xfe"};
    QTest::newRow("-style= as well") << QByteArrayList{"-style=fusion", "-reverse"}
                                     << QByteArrayList{"-style", "fusion", "-reverse"};
    // Left as they are: the blank form, a value that looks like an option, the debugger's
    // option (which Qt takes only with "="), flags.
    QTest::newRow("the blank form") << QByteArrayList{"-platform", "offscreen"} << QByteArrayList{"-platform", "offscreen"};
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
    for (QByteArray &a : arguments)
        argv.push_back(a.data());
    app::QtCommandLine line(int(argv.size()), argv.data());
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
    QVERIFY(program.exitStatus() == QProcess::CrashExit || program.exitCode() != 0);
    const QByteArray err = program.readAllStandardError();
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
    const bool ended = program.waitForFinished(2000);
    if (ended)
        QFAIL(program.readAllStandardError().constData());
    program.kill();
    QVERIFY(program.waitForFinished(30000));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
