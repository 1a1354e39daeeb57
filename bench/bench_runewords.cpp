// tamberlow-bench-runewords: the runeword table loader and the finder's "Show Recipes" on the
// largest table the file format allows, measured side by side with the plain reading the
// file format describes (one byte at a time through a stream) in the same run.
//
//   build/bin/tamberlow-bench-runewords [runs]
//
// The table is made of the 99 records of data/Runewords.csv, repeated with fresh numbers and
// names until it holds 32,766 records (the most the table can hold). Since the loader stops
// there by rule, growth is shown with a quarter, a half and the whole of that table.

#include "common/text.h"
#include "runewords/runeword_search.h"
#include "runewords/runeword_table.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstring>
#include <functional>
#include <vector>

using runewords::RunewordRecord;

namespace {

using Clock = std::chrono::steady_clock;

double millis(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The median of `runs` timings of `work`, in milliseconds, after one warm-up run whose time
// goes to `first` (it pays for the first touches of memory).
double median(int runs, const std::function<void()> &work, double *first = nullptr)
{
    std::vector<double> times;
    const auto warm = Clock::now();
    work();
    if (first)
        *first = millis(Clock::now() - warm);
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(millis(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The records of the supplied table, or a made-up one of like size when it is not found.
std::vector<QByteArray> sampleRecords()
{
    std::vector<QByteArray> records;
    QFile f(QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/Runewords.csv"));
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray all = f.readAll();
        const runewords::TableLoad t = runewords::parseRunewordTable(all, f.fileName());
        // Cut the file into its records again: after every 53rd semicolon, up to the CR LF.
        qsizetype start = 0;
        while (start < all.size()) {
            qsizetype pos = start;
            for (int i = 0; i < 53; ++i)
                pos = all.indexOf(';', pos) + 1;
            const qsizetype end = all.indexOf('\r', pos) + 2;
            records.push_back(all.mid(start, end - start));
            start = end;
        }
        if (records.size() == t.records.size())
            return records;
        records.clear();
    }
    QByteArray r = "1;Made Up;Tal + Eth\r\n2 Sockets\r\nBody Armor\r\nRequired Level: 17\r\nPatch 1.09";
    for (int i = 0; i < 12; ++i)
        r += "\r\n+25% Faster Hit Recovery And Some More Text Of A Stat Line";
    r += ";WAHR";
    for (int i = 0; i < 50; ++i)
        r += (i % 7 == 0) ? ";WAHR" : ";FALSCH";
    records.push_back(r + "\r\n");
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

// The reading as the file format describes it: one byte at a time from a stream, each
// field's text grown character by character, the end of the file tested after each record.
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
            r.Runes[n] = isTrue(readField(';'));
        for (int k = 1; k <= 16; ++k)
            r.Kinds[k] = isTrue(readField(';'));
        r.Kinds[17] = isTrue(readField('\r'));
        nextByte();
        table.push_back(std::move(r));
    } while (read < length && table.size() < size_t(runewords::kMaxRecords));
    return table.size();
}

// The least any reading can cost: one pass over the bytes looking for semicolons.
size_t scanSemicolons(const QByteArray &bytes)
{
    size_t count = 0;
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    while ((p = static_cast<const char *>(std::memchr(p, ';', size_t(end - p))))) {
        ++count;
        ++p;
    }
    return count;
}

} // namespace

int main(int argc, char *argv[])
{
#if defined(__GLIBC__)
    // The C library hands big blocks out as fresh mappings or from its heap depending on what
    // was freed before, which made repeated runs differ by a factor of two. With a fixed
    // threshold every run reuses the heap, for the loader and the baseline alike.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTextStream out(stdout);

    QTemporaryDir dir;
    const std::vector<QByteArray> samples = sampleRecords();
    out << "Runeword table loader (" << samples.size() << " sample records, median of " << runs << " runs)\n\n";
    out << qSetFieldWidth(13) << Qt::right << "records" << "bytes" << "loader ms" << "ns/byte" << "byte/byte ms"
        << "ratio" << "memchr ms" << "1st run ms" << qSetFieldWidth(0) << "\n";

    const int full = runewords::kMaxRecords;
    QString fullPath;
    for (int count : {full / 4, full / 2, full}) {
        const QByteArray bytes = makeTable(samples, count);
        const QString path = dir.filePath(QStringLiteral("table%1.csv").arg(count));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
        f.close();
        if (count == full)
            fullPath = path;

        size_t loaded = 0;
        double firstRun = 0;
        const double loader =
            median(runs, [&] { loaded = runewords::readRunewordTable(path).records.size(); }, &firstRun);
        size_t baselineCount = 0;
        const double baseline = median(std::min(runs, 3), [&] { baselineCount = readByteByByte(path); });
        size_t semicolons = 0;
        const double scan = median(runs, [&] { semicolons = scanSemicolons(bytes); });
        if (loaded != size_t(count) || baselineCount != size_t(count) || semicolons < size_t(count) * 53) {
            out << "reading went wrong: " << loaded << " / " << baselineCount << " records\n";
            return 1;
        }
        out << qSetFieldWidth(13) << count << bytes.size() << QString::number(loader, 'f', 1)
            << QString::number(loader * 1e6 / double(bytes.size()), 'f', 2) << QString::number(baseline, 'f', 1)
            << QString::number(baseline / loader, 'f', 1) + QLatin1Char('x') << QString::number(scan, 'f', 2)
            << QString::number(firstRun, 'f', 1) << qSetFieldWidth(0) << "\n";
    }

    // "Show Recipes" with every rune and every item kind ticked: every record matches.
    const runewords::TableLoad table = runewords::readRunewordTable(fullPath);
    runewords::Selection all;
    all.runes.fill(true);
    all.kinds.fill(true);
    QPlainTextEdit box;
    box.setReadOnly(true);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.resize(257, 345);
    box.show();
    QString text;
    const double buildCrLf = median(runs, [&] { text = runewords::matchingRunewordsText(table.records, all); });
    const auto forBox = runewords::LineBreaks::TextBox;
    const double build = median(runs, [&] { text = runewords::matchingRunewordsText(table.records, all, forBox); });
    const double set = median(runs, [&] {
        box.setPlainText(text);
        QCoreApplication::processEvents();
    });
    const double both = median(runs, [&] {
        box.setPlainText(runewords::matchingRunewordsText(table.records, all, forBox));
        QCoreApplication::processEvents();
    });
    out << "\n\"Show Recipes\", all runes and all item kinds ticked, " << table.records.size() << " records, "
        << text.size() << " characters:\n"
        << "  build the text (CR LF)     " << QString::number(buildCrLf, 'f', 1) << " ms\n"
        << "  build the text for the box " << QString::number(build, 'f', 1) << " ms\n"
        << "  set it into the box        " << QString::number(set, 'f', 1) << " ms\n"
        << "  both (what the click costs) " << QString::number(both, 'f', 1) << " ms\n";
    return 0;
}
