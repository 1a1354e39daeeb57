// tamberlow-bench-bases: the item bases table and the matching of runewords to bases, each
// table size in a fresh process, side by side with a plain baseline and the floor in one run.
//
//   build-rel/bin/tamberlow-bench-bases [repetitions]      (default 200)
//
// The child (this program started again with --child N) makes a runeword table of N records
// from the supplied data/Runewords.csv (its records repeated, each name made unique) and reads
// data/Bases.csv, then measures:
//   load        the first reading of Bases.csv (readBaseTable); the plain reading one writes
//               first (readAll, split into lines and on ';', a QString per field, numbers by
//               toInt); the floor (read() of the file and a count of its semicolons)
//   needs       wordNeeds() over every record: what the window does once per table load
//   words       the words a base in hand carries (wordsFor), every base at every socket count
//               of 1 to 6 in turn, the median of one call: what a keystroke in the Base filter
//               costs; the plain baseline reads each record's item line and sockets again and
//               compares type names as texts (QStringList::contains); the floor is a count
//               of the words of that many sockets in a packed array of one byte per word
//   bases       the bases of one word (basesFor), every word in turn, the median of one call:
//               what selecting a word costs

#include "support/child_process.h"
#include "support/process_figures.h"

#include "libs/bases/base_matching.h"
#include "libs/bases/item_bases.h"
#include "libs/runewords/runeword_table.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using bench::msSince;
using bench::nowNs;

const QString kRunewords = QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/Runewords.csv");
const QString kBases = QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/Bases.csv");

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + qsizetype(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The supplied records repeated to `count`, a number after each repeated name.
runewords::RunewordTable tableOf(int count)
{
    const runewords::TableLoad load = runewords::readRunewordTable(kRunewords);
    std::vector<runewords::RunewordRecord> records;
    records.reserve(size_t(count));
    for (int i = 0; i < count && !load.records.empty(); ++i) {
        runewords::RunewordRecord r = load.records.record(i % load.records.count());
        if (i >= load.records.count())
            r.Name += QStringLiteral(" %1").arg(i / load.records.count() + 1);
        records.push_back(std::move(r));
    }
    return runewords::RunewordTable::fromRecords(records);
}

// The reading one writes first: every line split into QStrings, the numbers through toInt.
int plainLoad(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    struct Plain {
        QStringList fields;
        int itemLevel = 0, sockets = 0;
    };
    std::vector<Plain> out;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        Plain p;
        p.fields = lines[i].split(QLatin1Char(';'));
        if (p.fields.size() != bases::kColumnCount)
            break;
        p.itemLevel = p.fields[7].toInt();
        p.sockets = p.fields[11].toInt();
        out.push_back(std::move(p));
    }
    return int(out.size());
}

int floorLoad(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 0;
    const QByteArray bytes = f.readAll();
    return int(std::count(bytes.begin(), bytes.end(), ';'));
}

// The plain matching: each record's text read again, its item line's names compared as texts
// with the base's type tree through a table of names.
struct PlainMatcher {
    QHash<QString, QString> codeOf{{"Weapons", "weap"},          {"Melee Weapons", "mele"}, {"Missile Weapons", "miss"},
                                   {"Body Armor", "tors"},       {"Helms", "helm"},         {"Shields", "shld"},
                                   {"Paladin Shields", "ashd"},  {"Shrunken Heads", "head"}, {"Grimoires", "grim"},
                                   {"Swords", "swor"},           {"Maces", "mace"},         {"Staves", "staf"},
                                   {"Orbs", "orb"},              {"Axes", "axe"},           {"Bows", "miss"},
                                   {"Spears", "spea"},           {"Claws", "h2h"},          {"Clubs", "club"},
                                   {"Daggers", "knif"},          {"Hammers", "hamm"},       {"Polearms", "pole"},
                                   {"Scepters", "scep"},         {"Wands", "wand"}};

    bool carries(const runewords::RunewordTable &t, int row, const bases::ItemBase &b, int sockets) const
    {
        if (!(t.kindMask(row) & runewords::kindBit(b.kind)))
            return false;
        const QStringList lines = t.recipeText(row).split(QStringLiteral("\r\n"));
        if (lines.size() < 3 || lines[1].section(QLatin1Char(' '), 0, 0).toInt() != sockets)
            return false;
        for (const QString &part : lines[2].split(QLatin1Char('/'))) {
            const qsizetype open = part.indexOf(QStringLiteral(" (not "));
            const QString type = open < 0 ? part : part.left(open);
            if (!b.typeTree.contains(codeOf.value(type)))
                continue;
            bool excluded = false;
            if (open >= 0)
                for (const QString &not_ : part.mid(open + 6).chopped(1).split(QStringLiteral(", ")))
                    excluded = excluded || b.typeTree.contains(codeOf.value(not_));
            if (!excluded)
                return true;
        }
        return false;
    }
};

int runChild(int count, int repetitions)
{
    // Load: floor, program, plain; the file is in the page cache for all three after the first.
    qint64 t = nowNs();
    const int semicolons = floorLoad(kBases);
    const double floorMs = msSince(t);
    t = nowNs();
    const bases::BaseLoad load = bases::readBaseTable(kBases);
    const double loadMs = msSince(t);
    t = nowNs();
    const int plainCount = plainLoad(kBases);
    const double plainMs = msSince(t);
    if (!load.complete() || plainCount != load.bases.count() || semicolons == 0)
        return 3;
    std::printf("load %.4f\nload_plain %.4f\nload_floor %.4f\nbases %d\n", loadMs, plainMs, floorMs, load.bases.count());

    const runewords::RunewordTable table = tableOf(count);
    t = nowNs();
    const std::vector<bases::WordNeeds> needs = bases::wordNeeds(table);
    std::printf("needs %.3f\nwords %d\n", msSince(t), table.count());

    // The floor's input: one byte per word, its socket count, packed.
    std::vector<std::uint8_t> socketCounts;
    for (const bases::WordNeeds &w : needs)
        socketCounts.push_back(std::uint8_t(w.sockets));

    // A base in hand: every base and socket count in turn, `repetitions` calls in all.
    const bases::BaseTable &bt = load.bases;
    std::vector<bool> carries;
    std::vector<double> program, plain, floor;
    const PlainMatcher matcher;
    long checksum = 0;
    for (int i = 0; i < repetitions; ++i) {
        const bases::ItemBase &b = bt.at((i * 37) % bt.count());
        const int sockets = 1 + i % bases::kMaxSockets;
        // The plain matching first: it reads every text and so leaves the cache cold; the floor
        // and the program then run on a warm cache, the floor once untimed to warm it.
        t = nowNs();
        int plainFound = 0;
        for (int row = 0; row < table.count(); ++row)
            plainFound += matcher.carries(table, row, b, sockets);
        plain.push_back(msSince(t) * 1000);
        int same = 0;
        for (int pass = 0; pass < 2; ++pass) {
            t = nowNs();
            same = int(std::count(socketCounts.begin(), socketCounts.end(), std::uint8_t(sockets)));
        }
        floor.push_back(msSince(t) * 1000);
        t = nowNs();
        const int found = bases::wordsFor(needs, b, sockets, carries);
        program.push_back(msSince(t) * 1000);
        checksum += found + same;
        if (sockets <= b.maxSockets() && plainFound != found) {
            std::fprintf(stderr, "the plain matching differs for %s, %d sockets: %d against %d\n", qPrintable(b.name),
                         sockets, plainFound, found);
            return 4;
        }
    }
    std::printf("words_for %.2f\nwords_for_plain %.2f\nwords_for_floor %.2f\n", median(program), median(plain),
                median(floor));

    // A word selected: its bases.
    std::vector<bases::BaseMatch> matches;
    std::vector<double> perWord;
    for (int i = 0; i < repetitions; ++i) {
        t = nowNs();
        bases::basesFor(needs[size_t((i * 101) % needs.size())], bt, matches);
        perWord.push_back(msSince(t) * 1000);
        checksum += long(matches.size());
    }
    std::printf("bases_for %.2f\nchecksum %ld\n", median(perWord), checksum);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 4 && QByteArray(argv[1]) == "--child")
        return runChild(std::max(1, atoi(argv[2])), std::max(1, atoi(argv[3])));

    QCoreApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const int full = runewords::kMaxRecords;
    const QList<int> sizes = {99, full / 4, full / 2, full};
    QMap<int, QMap<QString, double>> results;
    for (int count : sizes) {
        QProcess child;
        child.setProcessEnvironment(bench::childEnvironment());
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QString::number(count), QString::number(repetitions)});
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            std::fprintf(stderr, "the child for %d words failed: %s\n", count, child.readAllStandardError().constData());
            return 1;
        }
        results.insert(count, bench::figuresOf(child.readAllStandardOutput()));
    }

    QTextStream out(stdout);
    const QMap<QString, double> &first = results.first();
    out << "Bases table (" << int(first.value("bases")) << " bases), first reading in a fresh process (ms): program "
        << QString::number(first.value("load"), 'f', 3) << ", plain " << QString::number(first.value("load_plain"), 'f', 3)
        << ", floor " << QString::number(first.value("load_floor"), 'f', 3) << "\n\n";
    out << "Matching, one fresh process per table size (median of " << repetitions << " calls; microseconds unless said)\n\n";
    out << "| words | needs, once per load (ms) | words for a base in hand | plain | floor | plain / program | "
           "program / floor | bases for a word |\n|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (int count : sizes) {
        const QMap<QString, double> &r = results[count];
        out << "| " << count << " | " << QString::number(r.value("needs"), 'f', 2) << " | "
            << QString::number(r.value("words_for"), 'f', 1) << " | " << QString::number(r.value("words_for_plain"), 'f', 0)
            << " | " << QString::number(r.value("words_for_floor"), 'f', 1) << " | "
            << QString::number(r.value("words_for_plain") / std::max(0.001, r.value("words_for")), 'f', 0) << "x | "
            << QString::number(r.value("words_for") / std::max(0.001, r.value("words_for_floor")), 'f', 1) << "x | "
            << QString::number(r.value("bases_for"), 'f', 1) << " |\n";
    }
    return 0;
}
