/*
 * Writes drop chances as CSV text to a device, one line per source and rune with a chance above
 * zero. The writer picks the sources, asks the engine for all 33 rune chances of each, and builds
 * the cells shared by that source's lines once. Lines gather as UTF-8 in a buffer that goes out in
 * large pieces, so a failed write can leave partial output behind.
 */
#include "libs/drops/drop_csv.h"

#include <charconv>
#include <cmath>

namespace drops {
namespace {

// A field as CSV writes it: in quotes, its quotes doubled, when it holds a comma, a quote or a
// line end.
QString field(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString out = text;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// The shortest text that reads back as the same double.
QString roundTrip(double value)
{
    char buffer[32];
    // to_chars adds no terminating zero, so the length comes from the end pointer it returns.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString runeCode(int rune)
{
    // Padded to two digits, so 7 gives "r07", the form the engine matches.
    return QStringLiteral("r%1").arg(rune, 2, 10, QLatin1Char('0'));
}

} // namespace

QString csvHeading()
{
    return QStringLiteral("source id,source name,kind,difficulty,players,party,area id,area name,monster level,"
                          "treasure class,item code,chance,1-in-N");
}

bool writeDropsCsv(QIODevice &out, const DropEngine &engine, const CsvRequest &request)
{
    const QList<DropSource> &sources = engine.sources();
    QList<int> order = request.sourceIndexes;
    if (order.isEmpty()) {
        order.reserve(sources.size());
        for (int i = 0; i < sources.size(); ++i)
            order.append(i);
    }
    // Held to the engine's own limits, so the printed columns match the chances: players 3 with
    // party 5 is written as 3 and 3.
    const int players = std::clamp(request.players, 1, kMaxPlayers);
    const int party = std::clamp(request.party, 1, players);
    QByteArray chunk = (csvHeading() + QLatin1Char('\n')).toUtf8();
    for (const int index : order) {
        if (index < 0 || index >= sources.size() || !request.difficulties.contains(sources[index].difficulty))
            continue;
        const DropSource &s = sources[index];
        const std::array<double, 33> chances = engine.runeChances(index, players, party);
        const QString head = QStringList{field(s.id), field(s.name), kindText(s.kind), difficultyText(s.difficulty),
                                         QString::number(players), QString::number(party), field(s.areaId),
                                         field(s.areaName), QString::number(s.monsterLevel), field(s.treasureClass)}
                                 .join(QLatin1Char(','));
        for (const int rune : request.runes) {
            // Rune n sits at index n - 1; skipping zero chances also keeps 1.0 / chance from
            // dividing by zero.
            if (rune < 1 || rune > 33 || !(chances[size_t(rune - 1)] > 0))
                continue;
            const double chance = chances[size_t(rune - 1)];
            chunk += (head + QLatin1Char(',') + runeCode(rune) + QLatin1Char(',') + roundTrip(chance)
                      + QLatin1Char(',') + roundTrip(1.0 / chance) + QLatin1Char('\n')).toUtf8();
        }
        // Checked after a whole source, so a chunk may pass 65536 bytes.
        if (chunk.size() >= 1 << 16) {
            if (out.write(chunk) != chunk.size())
                return false;
            chunk.clear();
        }
    }
    // Sends the remainder, which includes the heading when no source matched.
    return out.write(chunk) == chunk.size();
}

} // namespace drops
