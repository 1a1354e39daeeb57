// Arbitrary bytes as a folder of drop tables: the input holds the files one after another,
// each ended by a line "\x01" (treasureclassex.txt, monstats.txt, superuniques.txt, levels.txt,
// placements.tsv, names-levels.tsv, names-monsters.tsv; a file not reached is absent). Seeded
// with the shipped tables so written.
//
// Checked: the loader ends and either refuses the folder with one line naming a file, or
// gives sources whose chances are numbers from 0 to 1 at every /players, and no more likely
// at /players 1 than with more players (a lowered NoDrop never lowers a chance).

#include "fuzz_input.h"

#include "libs/drops/drop_engine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>

using fuzzinput::check;

namespace {

const char *const kFiles[] = {"treasureclassex.txt", "monstats.txt", "superuniques.txt", "levels.txt",
                              "placements.tsv", "names-levels.tsv", "names-monsters.tsv"};

void writeFolder(const QString &folder, const QByteArray &bytes)
{
    qsizetype from = 0;
    for (const char *name : kFiles) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        QFile::remove(path);
        if (from > bytes.size())
            continue;
        qsizetype end = bytes.indexOf("\n\x01\n", from);
        if (end < 0)
            end = bytes.size();
        QFile f(path);
        check(f.open(QIODevice::WriteOnly), "cannot write the folder");
        f.write(bytes.constData() + from, end - from);
        from = end + 3;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    check(dir.isValid(), "no folder");
    writeFolder(dir.path(), QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const drops::DropTablesLoad load = drops::loadDropTables(dir.path(), {});
    if (!load.tables) {
        check(load.error.startsWith(QLatin1String("The drop table")), "a refusal that names no table");
        check(!load.error.contains(QLatin1Char('\n')), "a refusal of more than one line");
        return 0;
    }
    check(load.error.isEmpty(), "an error with tables");
    const drops::DropEngine engine(load.tables);
    const int count = int(engine.sources().size());
    for (int i = 0; i < count && i < 256; ++i) {
        const drops::DropSource &s = engine.sources()[i];
        check(!s.treasureClass.isEmpty(), "a source without a treasure class");
        check(s.kind != drops::SourceKind::Minion || (s.leader >= 0 && s.leader < i), "a minion without its leader");
        const auto alone = engine.runeChances(i, 1, 1);
        const auto crowd = engine.runeChances(i, 8, 8);
        for (size_t r = 0; r < alone.size(); ++r) {
            check(alone[r] >= 0 && alone[r] <= 1 && crowd[r] >= 0 && crowd[r] <= 1, "a chance out of 0..1");
            check(crowd[r] >= alone[r] * (1 - 1e-12), "more players made a rune rarer");
        }
        check(engine.chance(i, u"r01", 3, 2) == engine.runeChances(i, 3, 2)[0], "two ways to one chance differ");
        const double gold = engine.chance(i, u"gld", 1, 1);
        check(gold >= 0 && gold <= 1, "an item's chance out of 0..1");
    }
    return 0;
}
