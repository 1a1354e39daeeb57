// tamberlow-bench-drops: the drop engine on the shipped Resurrected 3.2 tables, in a fresh
// process, beside a plain reading of the same files and the floor, in one run.
//
//   build-rel/bin/tamberlow-bench-drops [repetitions]      (default 50)
//
// The child (this program started again with --child N) measures:
//   load       loadDropTables: reading the four tables (and names, placements) and building
//              the sources and the treasure-class graph; first in the fresh process, then the
//              median of N; beside it the plain reading one writes first (readAll, split into
//              lines and on tabs, a QString per field) of the four tables, and the floor (read()
//              of the four files and a count of their line feeds)
//   engine     making the DropEngine: every rune's chance for every TC and NoDrop setting
//   query      what the window does when the rune, difficulty or /players changes: the chance
//              of one rune for every source of one difficulty; p50 and p95 over random choices
//   table      the 33 runes for every source at every difficulty and each /players 1..8

#include "support/child_process.h"
#include "support/process_figures.h"

#include "libs/drops/drop_engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using bench::msSince;
using bench::nowNs;

const QString kFolder = QStringLiteral(TAMBERLOW_SOURCE_DIR "/data/drops/resurrected-3.2");
const char *const kTables[] = {"treasureclassex.txt", "monstats.txt", "superuniques.txt", "levels.txt"};

double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    const size_t at = std::min(v.size() - 1, size_t(double(v.size()) * q));
    std::nth_element(v.begin(), v.begin() + qsizetype(at), v.end());
    return v[at];
}

// `read(file)` for each of the four tables, its results added.
template<typename Read>
qsizetype eachTable(Read read)
{
    qsizetype total = 0;
    for (const char *name : kTables) {
        QFile f(kFolder + QLatin1Char('/') + QLatin1String(name));
        if (!f.open(QIODevice::ReadOnly))
            std::exit(1);
        total += read(f);
    }
    return total;
}

qsizetype plainRead()
{
    return eachTable([](QFile &f) {
        qsizetype fields = 0;
        for (const QByteArray &line : f.readAll().split('\n'))
            for (const QByteArray &field : line.split('\t'))
                fields += QString::fromUtf8(field).size() >= 0;
        return fields;
    });
}

qsizetype floorRead()
{
    return eachTable([](QFile &f) { return f.read(f.size()).count('\n'); });
}

template<typename F>
double medianMs(int repetitions, F work)
{
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        const qint64 start = nowNs();
        work();
        times.push_back(msSince(start));
    }
    return quantile(times, 0.5);
}

int runChild(int repetitions)
{
    qint64 start = nowNs();
    drops::DropTablesLoad load = drops::loadDropTables(kFolder, {});
    std::printf("load_first_ms %.3f\n", msSince(start));
    if (!load.tables)
        return 1;
    std::printf("load_ms %.3f\n", medianMs(repetitions, [] { drops::loadDropTables(kFolder, {}); }));
    std::printf("plain_ms %.3f\n", medianMs(repetitions, [] { plainRead(); }));
    std::printf("floor_ms %.3f\n", medianMs(repetitions, [] { floorRead(); }));
    std::printf("engine_ms %.3f\n", medianMs(std::max(1, repetitions / 5), [&] { drops::DropEngine e(load.tables); }));
    const drops::DropEngine engine(load.tables);
    const QList<drops::DropSource> &sources = engine.sources();
    std::printf("sources %d\n", int(sources.size()));

    std::vector<double> queries;
    volatile double sink = 0;
    QRandomGenerator random(29);
    for (int i = 0; i < 2000; ++i) {
        const int rune = random.bounded(1, 34);
        const auto difficulty = drops::Difficulty(random.bounded(3));
        const int players = random.bounded(1, 9);
        const QString code = QStringLiteral("r%1").arg(rune, 2, 10, QLatin1Char('0'));
        const qint64 t = nowNs();
        for (int s = 0; s < sources.size(); ++s)
            if (sources[s].difficulty == difficulty)
                sink = sink + engine.chance(s, code, players, 1);
        queries.push_back(msSince(t));
    }
    std::printf("query_p50_ms %.4f\nquery_p95_ms %.4f\n", quantile(queries, 0.5), quantile(queries, 0.95));

    start = nowNs();
    for (int players = 1; players <= drops::kMaxPlayers; ++players)
        for (int s = 0; s < sources.size(); ++s)
            for (const double c : engine.runeChances(s, players, 1))
                sink = sink + c;
    std::printf("table_ms %.3f\n", msSince(start));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return runChild(std::max(1, atoi(argv[2])));
    QCoreApplication app(argc, argv);
    const int repetitions = argc >= 2 ? std::max(1, atoi(argv[1])) : 50;
    QProcess child;
    child.setProcessEnvironment(bench::childEnvironment());
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QString::number(repetitions)});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::fprintf(stderr, "the child failed: %s\n", child.readAllStandardError().constData());
        return 1;
    }
    const QMap<QString, double> f = bench::figuresOf(child.readAllStandardOutput());
    std::printf("Drop engine, Resurrected 3.2 tables, %d sources (fresh process; medians of %d)\n",
                int(f.value("sources")), repetitions);
    std::printf("  load (read + graph)  first %8.2f ms   then %8.2f ms\n", f.value("load_first_ms"), f.value("load_ms"));
    std::printf("  plain read of the 4  %8.2f ms   (load / plain %.2fx)\n", f.value("plain_ms"),
                f.value("load_ms") / f.value("plain_ms"));
    std::printf("  floor (bytes, lines) %8.2f ms   (load / floor %.1fx)\n", f.value("floor_ms"),
                f.value("load_ms") / f.value("floor_ms"));
    std::printf("  engine (precompute)  %8.2f ms\n", f.value("engine_ms"));
    std::printf("  one query            p50 %.3f ms   p95 %.3f ms   (a 60 Hz frame: 16.7 ms)\n",
                f.value("query_p50_ms"), f.value("query_p95_ms"));
    std::printf("  whole table          %8.2f ms   (33 runes x every source x 3 difficulties x 8 players)\n",
                f.value("table_ms"));
    return 0;
}
