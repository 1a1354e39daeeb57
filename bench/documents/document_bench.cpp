// How long a document window takes to show the first time when its document is as hard as
// the size limit allows: one line without a blank, one line of words, nothing but line
// ends, many short lines; 256 KB to 16 MB. Each figure is a fresh process that starts as
// the program does (main window shown), then opens the document window through navigation
// (created, load step run, shown, painted). Beside it, in the same run:
//   floor     reading the file's bytes and counting its line ends (what any program must do)
//   baseline  the first code one would write: the whole text into the box as one piece,
//             line ends made LF (what the program did before it bounded its lines);
//             stopped after a time limit
//
//   bench_documents [repetitions] [window]     (default 3, Form8)

#include "support/child_process.h"
#include "support/measured_program.h"

#include "app/window_factory.h"
#include "ui/shell/application.h"
#include "ui/shell/navigation.h"
#include "libs/platform/settings.h"
#include "ui/shell/section_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBaselineLimitMs = 20000;
constexpr double kGoalMs = 1000;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

const char *const kShapes[] = {"one line, no blank", "one line of words", "only line ends", "lines of 60"};

QByteArray document(int shape, qsizetype size)
{
    QByteArray bytes(size, shape == 2 ? '\n' : 'x');
    if (shape == 1)
        for (qsizetype i = 6; i < size; i += 7)
            bytes[i] = ' ';
    if (shape == 3)
        for (qsizetype i = 60; i + 1 < size; i += 62) {
            bytes[i] = '\r';
            bytes[i + 1] = '\n';
        }
    return bytes;
}

QString fileOf(const QString &window)
{
    if (window == QLatin1String("Form2"))
        return QStringLiteral("RunicInfo.box");
    if (window == QLatin1String("Form4"))
        return QStringLiteral("AllRunicItems.box");
    return QStringLiteral("Help.txt");
}

qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The program's way: main window, then the document window through navigation, painted.
int showWindow(int argc, char *argv[], const QString &window)
{
    QApplication app(argc, argv);
    application::setUp(app);
    MeasuredProgram program;
    Navigation &navigation = program.navigation;
    navigation.start();
    (void)navigation.window(WindowId::Form1)->grab();
    const WindowId id = window == QLatin1String("Form2")   ? WindowId::Form2
                        : window == QLatin1String("Form4") ? WindowId::Form4
                                                           : WindowId::Form8;
    const auto t0 = Clock::now();
    navigation.goTo(id, navigation.window(WindowId::Form1));
    (void)navigation.window(id)->grab();
    QCoreApplication::processEvents();
    std::printf("ms %.3f\nkib %lld\n", msSince(t0), static_cast<long long>(peakKiB()));
    return 0;
}

// The plain way: the whole text into a box of the same size as one piece.
int showBaseline(int argc, char *argv[], const QString &window)
{
    QApplication app(argc, argv);
    application::setUp(app);
    const auto t0 = Clock::now();
    QFile file(fileOf(window));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QString text = QString::fromLatin1(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QPlainTextEdit box;
    box.resize(window == QLatin1String("Form8") ? 505 : 257, 329);
    box.setReadOnly(true);
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.setPlainText(text);
    box.show();
    (void)box.grab();
    QCoreApplication::processEvents();
    std::printf("ms %.3f\n", msSince(t0));
    return 0;
}

QMap<QString, double> runChild(const QStringList &arguments, const QString &folder, int limitMs, bool *timedOut)
{
    QProcess child;
    child.setProcessEnvironment(bench::childEnvironment());
    child.setWorkingDirectory(folder);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    *timedOut = false;
    if (!child.waitForFinished(limitMs)) {
        child.kill();
        child.waitForFinished();
        *timedOut = true;
        return {};
    }
    QMap<QString, double> figures;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            figures.insert(QString::fromLatin1(parts[0]), parts[1].toDouble());
    }
    return figures;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// Reading the bytes and counting the line ends: the least any program must do.
double floorMs(const QString &path)
{
    const auto t0 = Clock::now();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    volatile qsizetype lines = bytes.count('\n');
    (void)lines;
    return msSince(t0);
}

int runParent(int repetitions, const QString &window)
{
    QTextStream out(stdout);
    out << "First showing of " << window << " with a document of each shape and size (ms, median of "
        << repetitions << " fresh processes; goal under " << kGoalMs << " ms)\n\n";
    out << "| document | size | program ms | peak MiB | floor ms | baseline ms | program vs baseline | goal |\n";
    out << "|---|---:|---:|---:|---:|---:|---:|:---:|\n";
    QTemporaryDir dir;
    bool allMet = true;
    for (int shape = 0; shape < 4; ++shape) {
        bool baselineGaveUp = false;
        for (qsizetype size : {qsizetype(256) * 1024, qsizetype(1024) * 1024, qsizetype(4) * 1024 * 1024,
                               qsizetype(16) * 1024 * 1024}) {
            const QString path = QDir(dir.path()).filePath(fileOf(window));
            {
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(document(shape, size)) != size)
                    return 1;
            }
            QList<double> program, peaks, floors;
            for (int r = 0; r < repetitions; ++r) {
                bool timedOut = false;
                const auto f = runChild({QStringLiteral("--show"), window}, dir.path(), 120000, &timedOut);
                program << (timedOut ? 120000 : f.value(QStringLiteral("ms")));
                peaks << f.value(QStringLiteral("kib")) / 1024.0;
                floors << floorMs(path);
            }
            QString baseline = QStringLiteral("-");
            QString ratio = QStringLiteral("-");
            if (!baselineGaveUp) {
                bool timedOut = false;
                const auto f = runChild({QStringLiteral("--baseline"), window}, dir.path(), kBaselineLimitMs, &timedOut);
                if (timedOut) {
                    baselineGaveUp = true; // larger ones of this shape take longer still
                    baseline = QStringLiteral("> %1").arg(kBaselineLimitMs);
                    ratio = QStringLiteral("> %1x").arg(kBaselineLimitMs / median(program), 0, 'f', 0);
                } else {
                    const double b = f.value(QStringLiteral("ms"));
                    baseline = QString::number(b, 'f', 0);
                    ratio = QStringLiteral("%1x").arg(b / median(program), 0, 'f', 1);
                }
            } else {
                baseline = QStringLiteral("not run");
            }
            const bool met = median(program) < kGoalMs;
            allMet = allMet && met;
            out << "| " << kShapes[shape] << " | " << size / 1024 << " KB | " << QString::number(median(program), 'f', 0)
                << " | " << QString::number(median(peaks), 'f', 0) << " | " << QString::number(median(floors), 'f', 1)
                << " | " << baseline << " | " << ratio << " | " << (met ? "yes" : "no") << " |\n";
            out.flush();
        }
    }
    out << (allMet ? "\nAll goals met.\n" : "\nSome goals missed.\n");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 3 && QByteArray(argv[1]) == "--show")
        return showWindow(argc, argv, QString::fromLatin1(argv[2]));
    if (argc >= 3 && QByteArray(argv[1]) == "--baseline")
        return showBaseline(argc, argv, QString::fromLatin1(argv[2]));
    QCoreApplication app(argc, argv);
    const int repetitions = argc >= 2 ? std::max(1, atoi(argv[1])) : 3;
    const QString window = argc >= 3 ? QString::fromLatin1(argv[2]) : QStringLiteral("Form8");
    return runParent(repetitions, window);
}
