// How long each window takes to show the first time, how long the program takes from its
// start to its main window shown, and how much memory it holds at its peak once every
// window has been shown.
//
// Every figure comes from a fresh process (this program started again with a mode), so
// that one window's first showing does not profit from another's warm caches:
//   --start           process start to the main window shown and painted
//   --window <name>   the main window shown as at start, then the first showing of <name>
//                     (created through navigation, its load step run, shown, painted)
//   --all             every window shown once in turn; then the peak memory
// Without a mode it runs those children and prints the table. Windows are painted
// offscreen with QWidget::grab; messages go to a counting stand-in, so nothing blocks.
//
//   bench_windows [repetitions]      (default 7)

#include "support/child_process.h"
#include "support/process_figures.h"
#include "support/measured_program.h"

#include "ui/shell/application.h"
#include "app/window_factory.h"
#include "ui/shell/navigation.h"
#include "libs/platform/settings.h"
#include "ui/shell/section_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QPixmap>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace {

using bench::msSince;
using bench::nowNs;
using bench::procStatusKiB;

using bench::Clock;

constexpr double kWindowGoalMs = 50;
constexpr double kStartGoalMs = 200;

std::optional<WindowId> windowNamed(const QString &name)
{
    const auto id = std::find_if(kAllWindows.cbegin(), kAllWindows.cend(),
                                 [&](WindowId candidate) { return windowName(candidate) == name; });
    return id == kAllWindows.cend() ? std::nullopt : std::optional<WindowId>(*id);
}

// Paints the window as the screen would and lets the events it posted run.
void paint(QWidget *window)
{
    const QPixmap picture = window->grab();
    Q_UNUSED(picture);
    QCoreApplication::processEvents();
}

void report(const char *key, double value)
{
    std::printf("%s %.3f\n", key, value);
}

// The main window shown, as at the program's start.
SectionWindow *startProgram(MeasuredProgram &program)
{
    program.navigation.start();
    SectionWindow *mainWindow = program.navigation.window(WindowId::Form1);
    paint(mainWindow);
    return mainWindow;
}

// The first showing of `id`, coming from `from`: milliseconds to create, load and show it,
// then to paint it.
std::pair<double, double> firstShowing(MeasuredProgram &program, WindowId id, QWidget *from)
{
    const qint64 t0 = nowNs();
    program.navigation.goTo(id, from);
    const double shown = msSince(t0);
    const qint64 t1 = nowNs();
    paint(program.navigation.window(id));
    return {shown, msSince(t1)};
}

// `arguments`: the mode and, for --window, the window's name.
int runChild(int argc, char *argv[], const QStringList &arguments)
{
    const qint64 mainAt = nowNs();
    const QString mode = arguments.value(0);
    const QString argument = arguments.value(1);
    QApplication app(argc, argv);
    const qint64 appAt = nowNs();
    application::setUp(app);
    MeasuredProgram program;
    std::printf("main_at_ns %lld\napp_at_ns %lld\n", static_cast<long long>(mainAt), static_cast<long long>(appAt));

    if (mode == QLatin1String("--start-finder")) {
        // As a user goes: the main window, then the finder from its button.
        SectionWindow *mainWindow = startProgram(program);
        firstShowing(program, WindowId::Form5, mainWindow);
        std::printf("shown_at_ns %lld\n", static_cast<long long>(nowNs()));
        report("hwm_kib", static_cast<double>(procStatusKiB("VmHWM:")));
        return 0;
    }
    if (mode == QLatin1String("--start")) {
        startProgram(program);
        std::printf("shown_at_ns %lld\n", static_cast<long long>(nowNs()));
        report("hwm_kib", static_cast<double>(procStatusKiB("VmHWM:")));
        return 0;
    }
    if (mode == QLatin1String("--window")) {
        const std::optional<WindowId> id = windowNamed(argument);
        if (!id)
            return 2;
        if (*id == WindowId::Form1) {
            const qint64 t0 = nowNs();
            program.navigation.start();
            const double shown = msSince(t0);
            const qint64 t1 = nowNs();
            paint(program.navigation.window(WindowId::Form1));
            report("show_ms", shown);
            report("paint_ms", msSince(t1));
        } else {
            SectionWindow *mainWindow = startProgram(program);
            const auto [shown, painted] = firstShowing(program, *id, mainWindow);
            report("show_ms", shown);
            report("paint_ms", painted);
        }
        report("messages", program.messenger.count);
        return 0;
    }
    if (mode == QLatin1String("--all")) {
        QWidget *current = startProgram(program);
        report("hwm_start_kib", static_cast<double>(procStatusKiB("VmHWM:")));
        for (WindowId id : kAllWindows) {
            if (id == WindowId::Form1)
                continue;
            const auto [shown, painted] = firstShowing(program, id, current);
            report(qPrintable(QStringLiteral("seq_") + windowName(id)), shown + painted);
            current = program.navigation.window(id);
        }
        report("hwm_all_kib", static_cast<double>(procStatusKiB("VmHWM:")));
        report("rss_all_kib", static_cast<double>(procStatusKiB("VmRSS:")));
        int alive = 0, visible = 0;
        for (WindowId id : kAllWindows) {
            if (SectionWindow *w = program.navigation.window(id)) {
                ++alive;
                visible += w->isVisible() ? 1 : 0;
            }
        }
        report("windows_alive", alive);
        report("windows_visible", visible);
        report("messages", program.messenger.count);
        return 0;
    }
    return 2;
}

// ---- the parent: runs the children and prints the table ----

using Figures = QMap<QString, double>;

// Runs this program in `arguments`' mode (or `program` instead); `startNs` is when it was
// asked to start.
Figures runMode(const QStringList &arguments, qint64 *startNs = nullptr, const QString &program = QString())
{
    QProcess child;
    child.setProcessEnvironment(bench::childEnvironment());
    if (startNs)
        *startNs = nowNs();
    child.start(program.isEmpty() ? QCoreApplication::applicationFilePath() : program, arguments);
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        // The platform's chatter is shown only when something went wrong.
        std::fprintf(stderr, "bench_windows %s failed:\n%s\n", qPrintable(arguments.join(QLatin1Char(' '))),
                     child.readAllStandardError().constData());
        std::exit(1);
    }
    return bench::figuresOf(child.readAllStandardOutput());
}

struct Spread {
    double median = 0;
    double worst = 0;
};

Spread spread(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.last()};
}

QString ms(double value)
{
    return QString::number(value, 'f', 1);
}

QString mib(double kib)
{
    return QString::number(kib / 1024.0, 'f', 1) + QStringLiteral(" MiB");
}

int runParent(int repetitions)
{
    QTextStream out(stdout);

    // The program's start, from asking for the process to its main window painted.
    QList<double> starts;
    QList<double> startPeaks;
    for (int i = 0; i < repetitions; ++i) {
        qint64 t0 = 0;
        const Figures f = runMode({QStringLiteral("--start")}, &t0);
        starts << static_cast<double>(static_cast<qint64>(f.value(QStringLiteral("shown_at_ns"))) - t0) / 1e6;
        startPeaks << f.value(QStringLiteral("hwm_kib"));
    }

    // The same against the floor: a minimal Qt Widgets program built with the same flags, and
    // the way on to the finder. Taken in turns, so that a slow moment of the machine falls on all.
    const QString minimal = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_minimal_qt");
    // And the floor for the finder: its controls in Qt's stock widgets, after the same first window.
    const QString finderFloor = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_finder_floor");
    QList<double> minimalStarts, programStarts, finderStarts, finderFloorStarts;
    // Where the time goes: to main() (the process made, the libraries loaded and relocated),
    // making the QApplication (the platform plugin), and from there to the window painted.
    QList<double> phases[3][3];
    const auto startTime = [](const Figures &f, qint64 t0) {
        return static_cast<double>(static_cast<qint64>(f.value(QStringLiteral("shown_at_ns"))) - t0) / 1e6;
    };
    const auto notePhases = [&phases](int column, const Figures &f, qint64 t0) {
        const qint64 mainAt = static_cast<qint64>(f.value(QStringLiteral("main_at_ns")));
        const qint64 appAt = static_cast<qint64>(f.value(QStringLiteral("app_at_ns")));
        const qint64 shownAt = static_cast<qint64>(f.value(QStringLiteral("shown_at_ns")));
        phases[0][column] << static_cast<double>(mainAt - t0) / 1e6;
        phases[1][column] << static_cast<double>(appAt - mainAt) / 1e6;
        phases[2][column] << static_cast<double>(shownAt - appAt) / 1e6;
    };
    for (int i = 0; i < repetitions; ++i) {
        qint64 t0 = 0;
        Figures f = runMode({}, &t0, minimal);
        minimalStarts << startTime(f, t0);
        notePhases(0, f, t0);
        f = runMode({QStringLiteral("--start")}, &t0);
        programStarts << startTime(f, t0);
        notePhases(1, f, t0);
        f = runMode({QStringLiteral("--start-finder")}, &t0);
        finderStarts << startTime(f, t0);
        notePhases(2, f, t0);
        f = runMode({}, &t0, finderFloor);
        finderFloorStarts << startTime(f, t0);
    }

    const Figures all = runMode({QStringLiteral("--all")});

    out << "First showing of each window (ms; median and worst of " << repetitions
        << " fresh processes; goal under " << kWindowGoalMs << " ms)\n\n";
    out << "| Window     | create+load+show | paint | first showing | worst | in one run | messages | goal |\n";
    out << "|------------|-----------------:|------:|--------------:|------:|-----------:|---------:|:----:|\n";
    bool allMet = true;
    for (WindowId id : kAllWindows) {
        const QString name = windowName(id);
        QList<double> shows, paints, totals;
        double messages = 0;
        for (int i = 0; i < repetitions; ++i) {
            const Figures f = runMode({QStringLiteral("--window"), name});
            shows << f.value(QStringLiteral("show_ms"));
            paints << f.value(QStringLiteral("paint_ms"));
            totals << shows.last() + paints.last();
            messages = f.value(QStringLiteral("messages"));
        }
        const Spread total = spread(totals);
        const bool met = total.median < kWindowGoalMs;
        allMet = allMet && met;
        const QString inRun = id == WindowId::Form1 ? QStringLiteral("-") : ms(all.value(QStringLiteral("seq_") + name));
        out << "| " << name.leftJustified(10) << " | " << ms(spread(shows).median).rightJustified(16) << " | "
            << ms(spread(paints).median).rightJustified(5) << " | " << ms(total.median).rightJustified(13) << " | "
            << ms(total.worst).rightJustified(5) << " | " << inRun.rightJustified(10) << " | "
            << QString::number(messages).rightJustified(8) << " | " << (met ? " yes" : "  no") << " |\n";
    }

    const Spread start = spread(starts);
    const bool startMet = start.median < kStartGoalMs;
    out << "\nProgram start to main window shown (ms; goal under " << kStartGoalMs << " ms)\n\n";
    out << "| median | worst | goal |\n|-------:|------:|:----:|\n";
    out << "| " << ms(start.median).rightJustified(6) << " | " << ms(start.worst).rightJustified(5) << " | "
        << (startMet ? " yes" : "  no") << " |\n";

    const double floorMs = spread(minimalStarts).median;
    const double mainMs = spread(programStarts).median;
    const double finderMs = spread(finderStarts).median;
    const double finderFloorMs = spread(finderFloorStarts).median;
    const bool ratiosMet = mainMs <= 1.2 * floorMs && finderMs <= 1.3 * floorMs;
    const auto ratio = [](double value, double base) { return QString::number(value / base, 'f', 2) + QLatin1Char('x'); };
    out << "\nStart to painted against a minimal Qt Widgets program (ms, median of " << repetitions
        << " fresh processes taken in turns; goals 1.2x and 1.3x); \"finder in stock widgets\": the same first\n"
           "window, then the finder's controls in Qt's stock widgets (no fitting, plain pixmaps)\n\n";
    out << "| minimal Qt program | to main window | ratio | to finder | ratio | finder in stock widgets | ratio | "
           "to finder / stock widgets |\n";
    out << "|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    out << "| " << ms(floorMs) << " | " << ms(mainMs) << " | " << ratio(mainMs, floorMs) << " | " << ms(finderMs) << " | "
        << ratio(finderMs, floorMs) << " | " << ms(finderFloorMs) << " | " << ratio(finderFloorMs, floorMs) << " | "
        << ratio(finderMs, finderFloorMs) << " |\n";
    out << "\nThe same in parts (ms, medians)\n\n";
    out << "| part | minimal Qt program | to main window | to finder |\n|---|---:|---:|---:|\n";
    const char *const partNames[3] = {"process start to main()", "QApplication made", "then to painted"};
    for (int part = 0; part < 3; ++part) {
        out << "| " << partNames[part];
        for (int column = 0; column < 3; ++column)
            out << " | " << ms(spread(phases[part][column]).median);
        out << " |\n";
    }

    out << "\nMemory (VmHWM, peak resident set)\n\n";
    out << "| after start | after every window shown once | resident then | windows alive / visible |\n";
    out << "|------------:|------------------------------:|--------------:|------------------------:|\n";
    out << "| " << mib(spread(startPeaks).median).rightJustified(11) << " | "
        << mib(all.value(QStringLiteral("hwm_all_kib"))).rightJustified(29) << " | "
        << mib(all.value(QStringLiteral("rss_all_kib"))).rightJustified(13) << " | "
        << (QString::number(all.value(QStringLiteral("windows_alive"))) + QStringLiteral(" / ")
            + QString::number(all.value(QStringLiteral("windows_visible"))))
               .rightJustified(23)
        << " |\n";
    out << "\n\"in one run\": shown in turn after the others in one process (warm caches); "
           "\"messages\": boxes a window asked for (missing data files).\n";
    out << (allMet && startMet && ratiosMet ? "All goals met.\n" : "Some goals missed.\n");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 2 && argv[1][0] == '-' && argv[1][1] == '-')
        return runChild(argc, argv,
                        {QString::fromLocal8Bit(argv[1]), argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString()});

    QCoreApplication app(argc, argv);
    const int repetitions = argc >= 2 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    return runParent(repetitions);
}
