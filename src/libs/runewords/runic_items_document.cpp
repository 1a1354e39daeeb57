/*
 * Turns a runeword table into a plain-text listing and into the bytes of its file. Each row
 * becomes an entry of ready-made strings, taken from the recipe text or, failing that, from the
 * record's flags. The entries are sorted by name, laid out as blocks of wrapped lines and joined
 * with CR LF. The file form passes that finished text through the Windows-1252 encoder, so layout
 * works on characters and never on bytes.
 */
#include "libs/runewords/runic_items_document.h"

#include "libs/common/runes.h"
#include "libs/common/text.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace runewords {
namespace {

// The viewer's text box is narrow: lines are kept within this many characters.
constexpr int kWidth = 44;
constexpr int kLabelWidth = 11; // "  Sockets: " and the like, values start after it

// Any field but the name may stay empty; its line is then left out of the block.
struct Entry {
    QString name;
    QString runes;
    QString sockets;
    QString items;
    QString level;
    QString patch;
};

// The first lines of a recipe text as Runewords.csv writes them: the runes ("Tal + Eth"),
// "2 Sockets", the item types, "Required Level: 5", "Patch 1.09". A text written another
// way falls back on the record's flags, whose order is the rune order, not the socketing order.
Entry entryOf(const RunewordTable &table, int row)
{
    Entry e;
    // A name may hold line breaks, and one left in would split the heading above its underline.
    e.name = table.name(row).replace(QLatin1String("\r\n"), QLatin1String(" "));
    const QStringList lines = table.recipeText(row).split(text::kCrLf);
    static const QRegularExpression sockets(QStringLiteral("^(\\d+) Sockets?$"));
    static const QRegularExpression level(QStringLiteral("^Required Level: (\\d+)$"));
    QRegularExpressionMatch s, l;
    // The size test comes first because lines[1] and lines[3] are read right after it. Both
    // patterns must match: "2 Sockets" gives "2" and "Required Level: 5" gives "5"; otherwise
    // nothing is taken from the text.
    if (lines.size() >= 4 && (s = sockets.match(lines[1])).hasMatch() && (l = level.match(lines[3])).hasMatch()) {
        e.runes = lines[0];
        e.sockets = s.captured(1);
        e.items = lines[2];
        e.level = l.captured(1);
        if (lines.size() >= 5 && lines[4].startsWith(QLatin1String("Patch ")))
            e.patch = lines[4].mid(6);
        return e;
    }
    // Level and patch stay empty on this path, since the flags say nothing about them.
    QStringList names, kinds;
    for (int n = 1; n <= runes::kRuneCount; ++n)
        if (table.needsRune(row, n))
            names << runes::name(n);
    for (int k = 1; k <= kItemKindCount; ++k)
        if (table.madeIn(row, k))
            kinds << itemKindText(k);
    e.runes = names.join(QLatin1String(" + "));
    e.sockets = QString::number(names.size());
    e.items = kinds.join(QLatin1Char('/'));
    return e;
}

// "  Label:   value", the value broken after a '/' or a blank when the line grows too long,
// continuation lines indented under the value.
void addLine(QStringList &out, const QString &label, const QString &value)
{
    if (value.isEmpty())
        return;
    QString line = (QStringLiteral("  ") + label + QLatin1Char(':')).leftJustified(kLabelWidth);
    const QString indent(kLabelWidth, QLatin1Char(' '));
    QString rest = value;
    // With an 11-character label, 33 characters of value fit. The search runs backwards from there
    // for the longest piece that fits: a '/' stays at the end of the line, a blank is trimmed
    // away.
    while (line.size() + rest.size() > kWidth) {
        const qsizetype room = kWidth - line.size();
        qsizetype cut = -1;
        for (qsizetype i = std::min(room, rest.size() - 1); i > 0; --i) {
            if (rest[i - 1] == QLatin1Char('/') || rest[i] == QLatin1Char(' ')) {
                cut = i;
                break;
            }
        }
        // A piece without a break point is put out whole, even if too wide; going on would loop
        // forever.
        if (cut <= 0)
            break;
        out << line + rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
        line = indent;
    }
    out << line + rest;
}

} // namespace

QString runicItemsDocument(const RunewordTable &table)
{
    std::vector<Entry> entries;
    entries.reserve(size_t(table.count()));
    for (int row = 0; row < table.count(); ++row)
        entries.push_back(entryOf(table, row));
    // Stable, so names that differ only in letter case keep their table order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });

    QStringList out;
    out << QStringLiteral("ALL RUNIC ITEMS") << QStringLiteral("===============") << QString()
        << QStringLiteral("Every runeword of the game, from A to Z:")
        << QStringLiteral("the runes in the order they go into the")
        << QStringLiteral("sockets, the number of sockets, the items")
        << QStringLiteral("it can be made in and the level it needs.")
        << QString()
        << QStringLiteral("%1 runewords in all.").arg(entries.size()) << QString();
    for (const Entry &e : entries) {
        out << e.name << QString(e.name.size(), QLatin1Char('-'));
        addLine(out, QStringLiteral("Runes"), e.runes);
        addLine(out, QStringLiteral("Sockets"), e.sockets);
        addLine(out, QStringLiteral("Items"), e.items);
        addLine(out, QStringLiteral("Level"), e.level);
        addLine(out, QStringLiteral("Patch"), e.patch);
        // The blank line also follows the last block, so the text ends with two CR LF pairs.
        out << QString();
    }
    return out.join(text::kCrLf) + text::kCrLf;
}

QByteArray runicItemsFile(const RunewordTable &table)
{
    return encodeAnsi(runicItemsDocument(table));
}

QByteArray encodeAnsi(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    // This walks UTF-16 units, so a character stored as a surrogate pair becomes two '?'.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        char byte = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte = char(u);
        } else {
            // Code points 0x80 to 0x9F are not copied as they stand, because the code page has
            // other characters at those bytes; the euro sign U+20AC, for one, is found at 0x80.
            for (int b = 0x80; b <= 0x9F; ++b) {
                if (text::ansiChar(static_cast<unsigned char>(b)) == u) {
                    byte = char(b);
                    break;
                }
            }
        }
        out.append(byte);
    }
    return out;
}

} // namespace runewords
