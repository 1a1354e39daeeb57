// tamberlow-bench-runewords: the first load of the runeword table and "Show Recipes", each
// measured in a fresh process as a user meets them, side by side with baselines in one run.
//
//   build-rel/bin/tamberlow-bench-runewords [repetitions]      (default 7)
//
// Every figure comes from a child process (this program started again with a mode) that sets
// up what the program has when the finder first loads: the application, the main window shown
// and the finder window made. The child then runs one way of reading the file once:
//   finder      the finder's own load step (Form5::LoadRunewordTable)
//   plain       what a competent developer writes first: readAll, split on ';', a QString per
//               field, the records in a vector
//   bytewise    the reading the file format describes: one byte at a time from a stream, each
//               field grown character by character
//   floor-sse2  the least any reading can cost: read() of the whole file into a fresh buffer
//   floor-count and a vectorised count of its semicolons (SSE2, or std::count), file read included
// Peak memory while loading is the rise of VmHWM over the resident size just before, with the
// high-water mark reset (clear_refs) so that the start's own peak does not hide it.
//
// Tables: data/Runewords.csv as supplied, and its records repeated with fresh numbers and
// names to 8,191 / 16,383 / 32,766 records (1x / 2x / 4x; 32,766 is the most the table holds).
// "Show Recipes": every rune and item kind ticked (every record matches), from the press on the
// caption to the window painted, on the supplied and the largest table; memory after it.

#include "support/child_process.h"
#include "support/process_figures.h"
#include "support/measured_program.h"

#include "app/window_factory.h"
#include "libs/common/text.h"
#include "ui/runewords/finder_window.h"
#include "libs/runewords/runeword_table.h"
#include "ui/shell/application.h"
#include "ui/shell/clickable.h"
#include "ui/shell/image_button.h"
#include "ui/shell/navigation.h"
#include "libs/platform/settings.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using runewords::RunewordRecord;

namespace {

using bench::msSince;
using bench::nowNs;
using bench::procStatusKiB;

using bench::Clock;

// Sets the high-water mark back to the resident size now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void report(const char *key, double value)
{
    std::printf("%s %.3f\n", key, value);
}

// ---- the ways of reading -----------------------------------------------------------------

// One byte at a time from a stream, each field's text grown character by character, the end
// of the file tested after each record.
size_t readByteByByte(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QDataStream in(&file);
    const qint64 length = file.size();
    qint64 read = 0;
    auto nextByte = [&]() -> char {
        qint8 c = 0;
        in >> c;
        ++read;
        return char(c);
    };
    auto readField = [&](char end) {
        QString s;
        char c = nextByte();
        while (c != end && read <= length) {
            s += QChar(text::ansiChar(static_cast<unsigned char>(c)));
            c = nextByte();
        }
        return s;
    };
    auto isTrue = [](const QString &s) { return s.compare(QLatin1String("WAHR"), Qt::CaseInsensitive) == 0; };

    std::vector<RunewordRecord> table;
    do {
        RunewordRecord r;
        r.Number = readField(';').toShort();
        r.Name = readField(';');
        r.RecipeText = readField(';');
        r.Active = isTrue(readField(';'));
        for (int n = 1; n <= 33; ++n)
            r.Runes[size_t(n)] = isTrue(readField(';'));
        for (int k = 1; k <= 16; ++k)
            r.Kinds[size_t(k)] = isTrue(readField(';'));
        r.Kinds[17] = isTrue(readField('\r'));
        nextByte();
        table.push_back(std::move(r));
    } while (read < length && table.size() < size_t(runewords::kMaxRecords));
    return table.size();
}

// readAll, split on ';', a QString per field. The last piece of a record holds its last field,
// the CR LF and the next record's Number, and is cut at the carriage return.
size_t readPlainly(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pieces = file.readAll().split(';');
    std::vector<RunewordRecord> table;
    auto field = [](const QByteArray &bytes) { return text::decodeAnsi(bytes); };
    auto isTrue = [](const QString &s) { return s.compare(QLatin1String("WAHR"), Qt::CaseInsensitive) == 0; };
    QString number = field(pieces.value(0));
    qsizetype i = 1;
    while (i + 53 <= pieces.size() && table.size() < size_t(runewords::kMaxRecords)) {
        RunewordRecord r;
        r.Number = number.trimmed().toShort();
        r.Name = field(pieces[i++]);
        r.RecipeText = field(pieces[i++]);
        r.Active = isTrue(field(pieces[i++]));
        for (int n = 1; n <= 33; ++n)
            r.Runes[size_t(n)] = isTrue(field(pieces[i++]));
        for (int k = 1; k <= 16; ++k)
            r.Kinds[size_t(k)] = isTrue(field(pieces[i++]));
        // The 54th field; a table with the ladder seasons appends four more before the CR LF.
        r.Kinds[17] = isTrue(field(pieces[i].left(pieces[i].indexOf('\r'))));
        while (i + 1 < pieces.size() && !pieces[i].contains('\r'))
            ++i;
        const QByteArray &last = pieces[i++]; // the last field, CR LF, the next Number
        const qsizetype cr = last.indexOf('\r');
        number = field(cr >= 0 ? last.mid(cr + 2) : QByteArray());
        table.push_back(std::move(r));
    }
    return table.size();
}

// The floor: read() into a fresh buffer, then count the semicolons.
template <class Count>
size_t floorRead(const QString &path, Count count)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY);
    if (fd < 0)
        return 0;
    struct stat st {};
    ::fstat(fd, &st);
    char *buffer = static_cast<char *>(std::malloc(size_t(st.st_size) + 1));
    size_t filled = 0;
    while (filled < size_t(st.st_size)) {
        const ssize_t n = ::read(fd, buffer + filled, size_t(st.st_size) - filled);
        if (n <= 0)
            break;
        filled += size_t(n);
    }
    ::close(fd);
    const size_t semicolons = count(buffer, buffer + filled);
    std::free(buffer);
    return semicolons;
}

size_t countBySse2(const char *p, const char *end)
{
    size_t count = 0;
#if defined(__SSE2__)
    const __m128i semicolon = _mm_set1_epi8(';');
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        count += size_t(__builtin_popcount(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, semicolon)))));
    }
#endif
    for (; p < end; ++p)
        count += *p == ';';
    return count;
}

size_t countByStd(const char *p, const char *end)
{
    return size_t(std::count(p, end, ';'));
}

// ---- the children --------------------------------------------------------------------------

void paint(QWidget *window)
{
    const QPixmap picture = window->grab();
    Q_UNUSED(picture);
    QCoreApplication::processEvents();
}

// A press and release of the left button in the middle of a widget.
void click(QWidget *widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

int loadChild(const QString &method, const QString &path, int warmRuns)
{
    MeasuredProgram program;
    program.navigation.start();
    paint(program.navigation.window(WindowId::Form1));
    // The finder as navigation makes it at its first showing, before its load step.
    std::unique_ptr<SectionWindow> window(app::createWindow(WindowId::Form5, program.navigation));
    auto *finder = qobject_cast<Form5 *>(window.get());
    if (!finder)
        return 2;
    finder->Text2->setText(path);

    const qint64 fileBytes = QFileInfo(path).size();
    resetPeak();
    const qint64 rssBefore = procStatusKiB("VmRSS:");
    size_t records = 0;
    const auto once = [&] {
        if (method == QLatin1String("finder")) {
            finder->TableLoaded = false;
            finder->LoadRunewordTable();
            records = size_t(finder->RunewordCount());
        } else if (method == QLatin1String("plain")) {
            records = readPlainly(path);
        } else if (method == QLatin1String("bytewise")) {
            records = readByteByByte(path);
        } else if (method == QLatin1String("floor-sse2")) {
            records = floorRead(path, countBySse2) / 53;
        } else if (method == QLatin1String("floor-count")) {
            records = floorRead(path, countByStd) / 53;
        }
    };
    const qint64 t0 = nowNs();
    once();
    const double first = msSince(t0);
    const qint64 hwm = procStatusKiB("VmHWM:");
    report("first_ms", first);
    report("records", double(records));
    report("peak_rise_kib", double(hwm - rssBefore));
    report("file_kib", double(fileBytes) / 1024.0);
    report("messages", program.messenger.count);
    std::vector<double> warm;
    for (int i = 0; i < warmRuns; ++i) {
        const qint64 t = nowNs();
        once();
        warm.push_back(msSince(t));
    }
    if (!warm.empty()) {
        std::sort(warm.begin(), warm.end());
        report("warm_ms", warm[warm.size() / 2]);
        // The rise of a load once the code and the heap have been used: the data alone.
        resetPeak();
        const qint64 rssWarm = procStatusKiB("VmRSS:");
        once();
        report("warm_rise_kib", double(procStatusKiB("VmHWM:") - rssWarm));
    }
    return 0;
}

int showChild(const QString &folder)
{
    QDir::setCurrent(folder);
    MeasuredProgram program;
    program.navigation.start();
    SectionWindow *mainWindow = program.navigation.window(WindowId::Form1);
    paint(mainWindow);
    program.navigation.goTo(WindowId::Form5, mainWindow);
    auto *finder = qobject_cast<Form5 *>(program.navigation.window(WindowId::Form5));
    if (!finder)
        return 2;
    paint(finder);
    click(finder->cmdAllRunes->label());
    click(finder->cmdAll->label());
    QCoreApplication::processEvents();
    const qint64 hwmBefore = procStatusKiB("VmHWM:");
    const qint64 rssBefore = procStatusKiB("VmRSS:");
    resetPeak();

    const qint64 t0 = nowNs();
    click(finder->cmdShowRecipes->label());
    paint(finder);
    const double pressToPaint = msSince(t0);

    const qint64 hwmShow = procStatusKiB("VmHWM:");
    report("press_to_paint_ms", pressToPaint);
    report("records", finder->RunewordCount());
    report("characters", double(finder->Text1->document()->characterCount()));
    report("rss_before_kib", double(rssBefore));
    report("rss_after_kib", double(procStatusKiB("VmRSS:")));
    report("peak_kib", double(std::max(hwmBefore, hwmShow)));
    report("messages", program.messenger.count);

    // Warm, in the same process, labelled as such: the press alone, then the paint alone.
    const qint64 t1 = nowNs();
    click(finder->cmdShowRecipes->label());
    report("warm_press_ms", msSince(t1));
    const qint64 t2 = nowNs();
    paint(finder);
    report("warm_paint_ms", msSince(t2));
    return 0;
}

// ---- the parent ----------------------------------------------------------------------------

using Figures = QMap<QString, double>;

Figures run(const QStringList &arguments)
{
    QProcess child;
    child.setProcessEnvironment(bench::childEnvironment());
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "child %s failed:\n%s\n", qPrintable(arguments.join(QLatin1Char(' '))),
                     child.readAllStandardError().constData());
        std::exit(1);
    }
    return bench::figuresOf(child.readAllStandardOutput());
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The medians of each figure over `times` fresh children.
Figures medianRun(const QStringList &arguments, int times)
{
    QMap<QString, QList<double>> all;
    for (int i = 0; i < times; ++i) {
        const Figures f = run(arguments);
        for (auto it = f.cbegin(); it != f.cend(); ++it)
            all[it.key()] << it.value();
    }
    Figures out;
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        out.insert(it.key(), median(it.value()));
    return out;
}

// The supplied table's records, one QByteArray each.
std::vector<QByteArray> sampleRecords(const QByteArray &all)
{
    std::vector<QByteArray> records;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype pos = start;
        for (int i = 0; i < 53 && pos >= 0; ++i)
            pos = all.indexOf(';', pos) + 1;
        const qsizetype cr = all.indexOf('\r', pos);
        if (pos <= 0 || cr < 0)
            break;
        records.push_back(all.mid(start, cr + 2 - start));
        start = cr + 2;
    }
    return records;
}

// `count` records, numbered 1 on, each name made unique.
QByteArray makeTable(const std::vector<QByteArray> &samples, int count)
{
    QByteArray out;
    out.reserve(qsizetype(count) * 760);
    for (int i = 0; i < count; ++i) {
        const QByteArray &s = samples[size_t(i) % samples.size()];
        const qsizetype firstSemicolon = s.indexOf(';');
        const qsizetype secondSemicolon = s.indexOf(';', firstSemicolon + 1);
        out += QByteArray::number(i + 1);
        out += s.mid(firstSemicolon, secondSemicolon - firstSemicolon);
        out += ' ';
        out += QByteArray::number(i / qsizetype(samples.size()) + 1);
        out += s.mid(secondSemicolon);
    }
    return out;
}

QString fixed(double v, int decimals = 1)
{
    return QString::number(v, 'f', decimals);
}

int parent(int repetitions)
{
    QTextStream out(stdout);
    QFile supplied(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/Runewords.csv"));
    if (!supplied.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray suppliedBytes = supplied.readAll();
    const std::vector<QByteArray> samples = sampleRecords(suppliedBytes);
    if (samples.empty())
        return 1;

    QTemporaryDir dir;
    struct Table {
        QString label;
        QString folder;
        qint64 bytes;
        int records;
    };
    std::vector<Table> tables;
    const auto add = [&](const QString &label, const QByteArray &bytes, int records) {
        const QString folder = dir.filePath(QStringLiteral("t%1").arg(tables.size()));
        QDir().mkpath(folder);
        QFile f(folder + QStringLiteral("/Runewords.csv"));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            std::exit(1);
        tables.push_back({label, folder, bytes.size(), records});
    };
    add(QStringLiteral("supplied"), suppliedBytes, int(samples.size()));
    for (int count : {8191, 16383, runewords::kMaxRecords})
        add(QStringLiteral("%1").arg(count), makeTable(samples, count), count);

    out << "First load in a fresh process (ms, median of " << repetitions << " processes; "
        << "byte-at-a-time: of " << std::min(repetitions, 3) << ")\n\n";
    out << "| table | records | MB | finder | warm | floor (read + count) | plain reader | byte-at-a-time "
           "| finder / floor | plain / finder | byte-at-a-time / finder | peak rise / file | warm rise / file |\n";
    out << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Table &t : tables) {
        const QString path = t.folder + QStringLiteral("/Runewords.csv");
        const Figures finder = medianRun({QStringLiteral("--load"), QStringLiteral("finder"), path, QStringLiteral("5")},
                                         repetitions);
        const Figures plain = medianRun({QStringLiteral("--load"), QStringLiteral("plain"), path, QStringLiteral("0")},
                                        repetitions);
        const Figures bytewise = medianRun(
            {QStringLiteral("--load"), QStringLiteral("bytewise"), path, QStringLiteral("0")}, std::min(repetitions, 3));
        const Figures sse2 = medianRun(
            {QStringLiteral("--load"), QStringLiteral("floor-sse2"), path, QStringLiteral("0")}, repetitions);
        const Figures count = medianRun(
            {QStringLiteral("--load"), QStringLiteral("floor-count"), path, QStringLiteral("0")}, repetitions);
        if (int(finder.value(QStringLiteral("records"))) != t.records
            || int(plain.value(QStringLiteral("records"))) != t.records
            || int(bytewise.value(QStringLiteral("records"))) != t.records
            || finder.value(QStringLiteral("messages")) != 0) {
            out << "reading went wrong for " << t.label << "\n";
            return 1;
        }
        const double floorMs = std::min(sse2.value(QStringLiteral("first_ms")), count.value(QStringLiteral("first_ms")));
        const double f = finder.value(QStringLiteral("first_ms"));
        const double rise = finder.value(QStringLiteral("peak_rise_kib")) / finder.value(QStringLiteral("file_kib"));
        out << "| " << t.label << " | " << t.records << " | " << fixed(double(t.bytes) / 1e6, 2) << " | " << fixed(f, 2)
            << " | " << fixed(finder.value(QStringLiteral("warm_ms")), 2) << " | " << fixed(floorMs, 2)
            << (sse2.value(QStringLiteral("first_ms")) <= count.value(QStringLiteral("first_ms")) ? " (SSE2)"
                                                                                                 : " (std::count)")
            << " | " << fixed(plain.value(QStringLiteral("first_ms")), 1) << " | "
            << fixed(bytewise.value(QStringLiteral("first_ms")), 0) << " | " << fixed(f / floorMs, 2) << "x | "
            << fixed(plain.value(QStringLiteral("first_ms")) / f, 1) << "x | "
            << fixed(bytewise.value(QStringLiteral("first_ms")) / f, 0) << "x | " << fixed(rise, 2) << "x | "
            << fixed(finder.value(QStringLiteral("warm_rise_kib")) / finder.value(QStringLiteral("file_kib")), 2)
            << "x |\n";
        out.flush();
    }

    out << "\n\"Show Recipes\", every rune and item kind ticked, press to painted (median of " << repetitions
        << " processes)\n\n";
    out << "| table | records | characters shown | press to paint ms | resident before | resident after | "
           "peak of the process |\n";
    out << "|---|---:|---:|---:|---:|---:|---:|\n";
    for (const Table &t : {tables.front(), tables.back()}) {
        const Figures show = medianRun({QStringLiteral("--show"), t.folder}, repetitions);
        out << "| " << t.label << " | " << t.records << " | "
            << QString::number(qint64(show.value(QStringLiteral("characters")))) << " | "
            << fixed(show.value(QStringLiteral("press_to_paint_ms"))) << " | "
            << fixed(show.value(QStringLiteral("rss_before_kib")) / 1024.0) << " MiB | "
            << fixed(show.value(QStringLiteral("rss_after_kib")) / 1024.0) << " MiB | "
            << fixed(show.value(QStringLiteral("peak_kib")) / 1024.0) << " MiB |\n";
        out.flush();
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 2 && std::strncmp(argv[1], "--", 2) == 0) {
        QApplication app(argc, argv);
        application::setUp(app);
        const QString mode = QString::fromLocal8Bit(argv[1]);
        if (mode == QLatin1String("--load") && argc >= 5)
            return loadChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]));
        if (mode == QLatin1String("--show") && argc >= 3)
            return showChild(QString::fromLocal8Bit(argv[2]));
        return 2;
    }
    QCoreApplication app(argc, argv);
    const int repetitions = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 7;
    return parent(repetitions);
}
