// The command line: --help and --version print their text and end at once, without a
// window and without a window system; anything the program does not know gets one line
// on standard error and exit status 2; Qt's own options still reach Qt.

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
};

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
}

// The real program, with no window system to open a window on: it must answer and end.
void TestCommandLine::theProgramAnswers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TAMBERLOW_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QCOMPARE(program.readAllStandardOutput(), asWritten(out));
    QCOMPARE(program.readAllStandardError(), asWritten(err));
    QVERIFY(!out.isEmpty() || err.count('\n') == 1);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
