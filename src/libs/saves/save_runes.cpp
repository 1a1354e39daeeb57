#include "libs/saves/save_runes.h"

#include "libs/platform/bounded_file.h"
#include "libs/saves/item_tables.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace saves {
namespace {

// The item stream is read least significant bit first; a field's first bit is its lowest.
// Reading past the end gives zeros and marks the reader failed, so a caller checks once.
class BitReader {
public:
    BitReader(QByteArrayView bytes, qsizetype bytePos)
        : data_(reinterpret_cast<const std::uint8_t *>(bytes.data())), end_(qint64(bytes.size()) * 8),
          pos_(qint64(bytePos) * 8)
    {
    }

    std::uint32_t read(int width)
    {
        if (width <= 0)
            return 0;
        if (failed_ || width > 32 || end_ - pos_ < width) {
            failed_ = true;
            pos_ = end_;
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i, ++pos_)
            value |= std::uint32_t((data_[pos_ >> 3] >> (pos_ & 7)) & 1u) << i;
        return value;
    }

    // The next `width` bits (at most 32) without moving on; bits past the end read as 0.
    std::uint32_t peek(int width) const
    {
        std::uint32_t value = 0;
        for (int i = 0; i < width && pos_ + i < end_; ++i)
            value |= std::uint32_t((data_[(pos_ + i) >> 3] >> ((pos_ + i) & 7)) & 1u) << i;
        return value;
    }

    void skip(int width)
    {
        while (width > 0 && !failed_) {
            const int step = width > 32 ? 32 : width;
            read(step);
            width -= step;
        }
    }

    bool failed() const { return failed_; }
    // The byte after the last one read from; the next item starts there.
    qsizetype nextByte() const { return qsizetype((pos_ + 7) / 8); }

private:
    const std::uint8_t *data_;
    qint64 end_;
    qint64 pos_;
    bool failed_ = false;
};

// The Resurrected game stores item codes with a fixed prefix code, one character at a time;
// each entry is the bits in the order they are read.
struct HuffmanEntry {
    char c;
    const char *bits;
};
constexpr HuffmanEntry kHuffman[] = {
    {' ', "10"},       {'0', "11111011"}, {'1', "1111100"},  {'2', "001100"},    {'3', "1101101"},
    {'4', "11111010"}, {'5', "00010110"}, {'6', "1101111"},  {'7', "01111"},     {'8', "000100"},
    {'9', "01110"},    {'a', "11110"},    {'b', "0101"},     {'c', "01000"},     {'d', "110001"},
    {'e', "110000"},   {'f', "010011"},   {'g', "11010"},    {'h', "00011"},     {'i', "1111110"},
    {'j', "000101110"}, {'k', "010010"},  {'l', "11101"},    {'m', "01101"},     {'n', "001101"},
    {'o', "1111111"},  {'p', "11001"},    {'q', "11011001"}, {'r', "11100"},     {'s', "0010"},
    {'t', "01100"},    {'u', "00001"},    {'v', "1101110"},  {'w', "00000"},     {'x', "00111"},
    {'y', "0001010"},  {'z', "11011000"},
};
constexpr int kLongestHuffman = 9;

// For every 9 bits as read (the first bit lowest), the character they start with and its
// length; length 0 where no entry matches.
struct HuffmanHit {
    char c = 0;
    int length = 0;
};
using HuffmanTable = std::array<HuffmanHit, 1 << kLongestHuffman>;

const HuffmanTable &huffmanTable()
{
    static const HuffmanTable table = [] {
        HuffmanTable t{};
        for (const HuffmanEntry &e : kHuffman) {
            const int length = int(std::string_view(e.bits).size());
            int value = 0;
            for (int i = 0; i < length; ++i)
                value |= (e.bits[i] == '1' ? 1 : 0) << i;
            for (int rest = 0; rest < (1 << (kLongestHuffman - length)); ++rest)
                t[size_t(value | (rest << length))] = {e.c, length};
        }
        return t;
    }();
    return table;
}

// One character, or 0 when the bits match no entry.
char readHuffman(BitReader &bits)
{
    const HuffmanHit hit = huffmanTable()[bits.peek(kLongestHuffman)];
    if (hit.length == 0)
        return 0;
    bits.skip(hit.length);
    return bits.failed() ? 0 : hit.c;
}

// Fields that pack the next stats' values in with them, with no ids of their own.
int packedFollowers(int statId)
{
    switch (statId) {
    case 17: case 48: case 50: case 52: return 1;
    case 54: case 57: return 2;
    default: return 0;
    }
}

// The rune number of an item code "r01".."r33", or 0.
int runeOf(std::string_view code)
{
    if (code.size() != 3 || code[0] != 'r' || code[1] < '0' || code[1] > '9' || code[2] < '0' || code[2] > '9')
        return 0;
    const int n = (code[1] - '0') * 10 + (code[2] - '0');
    return n >= 1 && n <= runes::kRuneCount ? n : 0;
}

// Quest items of the Resurrected game store the difficulty they belong to in their header.
bool isQuestItem(std::string_view code)
{
    static constexpr std::string_view kQuest[] = {
        "ass", "bbb", "bey", "bkd", "bks", "d33", "dhn", "g33", "g34", "hdm", "hfh", "hst", "ice", "j34",
        "leg", "mbr", "msf", "mss", "qbr", "qey", "qf1", "qf2", "qhr", "std", "tr1", "tr2", "vip", "xyz",
    };
    for (std::string_view q : kQuest) {
        if (q == code)
            return true;
    }
    return false;
}

quint32 u32At(QByteArrayView b, qsizetype at)
{
    return quint32(std::uint8_t(b[at])) | quint32(std::uint8_t(b[at + 1])) << 8 |
           quint32(std::uint8_t(b[at + 2])) << 16 | quint32(std::uint8_t(b[at + 3])) << 24;
}

quint32 u16At(QByteArrayView b, qsizetype at)
{
    return quint32(std::uint8_t(b[at])) | quint32(std::uint8_t(b[at + 1])) << 8;
}

bool hasAt(QByteArrayView b, qsizetype at, std::string_view text)
{
    return at >= 0 && at <= b.size() && b.size() - at >= qsizetype(text.size()) &&
           std::string_view(b.data() + at, text.size()) == text;
}

// The game's own check over the whole file, with its checksum field taken as zero.
quint32 characterChecksum(QByteArrayView b)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        const quint32 byte = (i >= 12 && i < 16) ? 0 : std::uint8_t(b[i]);
        sum = ((sum << 1) | (sum >> 31)) + byte;
    }
    return sum;
}

const QString kEndsInside = QStringLiteral("it ends in the middle of its items");
const QString kListMissing = QStringLiteral("an item list is not where it should be");

constexpr int kInSocket = 6;

// What places the items of one list are in, for the counts.
enum class Place { Ordinary, MaterialTab };

// Since version 105 an unidentified unique or set item may end with the monster and time of
// its finding, for the Chronicle. Items found before that version have no such data, and
// nothing in the item says which it is: each such item is read first without it, and where
// that leaves the file unreadable, the last one met before the fault is read with it.
struct ChronicleChoices {
    QSet<int> withData; // which of those items, in the order met, have the data
    int met = 0;        // how many of them the last reading met
    qsizetype reached = 0; // the byte after the last item the last reading read whole
};

// Reads item lists in one version's layout and counts the runes in them.
class ItemScanner {
public:
    ItemScanner(QByteArrayView bytes, int version, UnknownItems unknown, ChronicleChoices *chronicle = nullptr)
        : bytes_(bytes), version_(version), classic_(version <= 96), unknown_(unknown), chronicle_(chronicle)
    {
    }

    // The list starting with "JM" at `pos`; on success `pos` is just past it.
    bool list(qsizetype &pos, Place place)
    {
        if (!hasAt(bytes_, pos, "JM") || bytes_.size() - pos < 4)
            return fail(kListMissing);
        const int count = int(u16At(bytes_, pos + 2));
        pos += 4;
        for (int i = 0; i < count; ++i) {
            if (!item(pos, 0, place))
                return false;
        }
        return true;
    }

    // One item and the items in its sockets, starting at byte `pos`.
    bool item(qsizetype &pos, int depth, Place place)
    {
        if (classic_) {
            if (!hasAt(bytes_, pos, "JM"))
                return fail(pos >= bytes_.size() ? kEndsInside
                                                 : QStringLiteral("an item does not start where the one before it ends"));
            pos += 2;
        }
        BitReader bits(bytes_, pos);
        const std::uint32_t flags = bits.read(32);
        const bool identified = flags & (1u << 4);
        const bool socketed = flags & (1u << 11);
        const bool ear = flags & (1u << 16);
        const bool simple = flags & (1u << 21);
        const bool personalized = flags & (1u << 24);
        const bool runeword = flags & (1u << 26);
        bits.skip(classic_ ? 10 : 3); // item version
        const int location = int(bits.read(3));
        bits.skip(4 + 4 + 4 + 3); // slot, column, row, panel
        if (bits.failed())
            return fail(kEndsInside);
        // Location 6 is a socket: the children of an item, and nothing else, are there.
        if ((location == kInSocket) != (depth > 0))
            return fail(QStringLiteral("an item is not where the items before it put it"));

        // The material tab holds stacks of simple items only.
        if (place == Place::MaterialTab && (ear || !simple))
            return fail(QStringLiteral("its material tab holds an item that cannot be there"));
        if (ear) {
            if (depth > 0)
                return fail(QStringLiteral("an item in a socket cannot be read"));
            bits.skip(3); // class
            const std::uint32_t level = bits.read(7);
            if (!readEarName(bits) || level < 1 || level > 99)
                return fail(bits.failed() ? kEndsInside : QStringLiteral("an ear in it cannot be read"));
            return finish(bits, pos);
        }

        char code[4];
        std::string_view name;
        if (!readCode(bits, code, name) || !knownCode(name, simple))
            return false;

        int children = 0;
        if (!classic_ && isQuestItem(name)) {
            bits.skip(statWidths(356, version_).saveBits); // the quest's difficulty
            children = int(bits.read(1));
        } else {
            children = int(bits.read(classic_ || !simple ? 3 : 1));
        }

        bool counted = false; // the item carries a count of its own
        int count = 0;
        if (simple) {
            if (version_ >= 105 && bits.read(1)) {
                counted = true;
                count = int(bits.read(8));
            }
        } else if (!extended(bits, name, identified, socketed, personalized, runeword)) {
            return false;
        }
        if (!finish(bits, pos))
            return false;

        if (children > 0 && depth > 0)
            return fail(QStringLiteral("an item in a socket has items in sockets of its own"));
        if (children > 0 && simple)
            return fail(QStringLiteral("an item without sockets holds socketed items"));
        for (int i = 0; i < children; ++i) {
            if (!item(pos, depth + 1, place))
                return false;
        }

        if (const int rune = runeOf(name)) {
            if (depth > 0)
                ++socketed_[size_t(rune)];
            else if (place == Place::MaterialTab && counted)
                loose_[size_t(rune)] += count;
            else
                ++loose_[size_t(rune)];
        }
        if (chronicle_)
            chronicle_->reached = std::max(chronicle_->reached, pos);
        return true;
    }

    bool fail(const QString &why)
    {
        if (fault_.isEmpty())
            fault_ = why;
        return false;
    }

    const QString &fault() const { return fault_; }
    int steppedOver() const { return steppedOver_; }

    // The same reading, counts so far included, over the first part of the bytes.
    ItemScanner within(QByteArrayView part) const
    {
        ItemScanner copy = *this;
        copy.bytes_ = part;
        return copy;
    }
    const SaveRuneCounts &loose() const { return loose_; }
    const SaveRuneCounts &socketed() const { return socketed_; }

private:
    // The four characters of an item's code; `name` is the code without its trailing blanks.
    bool readCode(BitReader &bits, char (&code)[4], std::string_view &name)
    {
        for (char &c : code) {
            c = classic_ ? char(bits.read(8)) : readHuffman(bits);
            if (bits.failed())
                return fail(kEndsInside);
            const bool valid = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
                               (classic_ && c >= 'A' && c <= 'Z');
            if (!valid)
                return fail(QStringLiteral("an item's code cannot be read"));
        }
        name = std::string_view(code, 4);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        return true;
    }

    // Without a checksum (a shared stash, a PlugY stash), a damaged code is told only by being
    // no item's code, or by being stored as no item of that code is: read as some other item,
    // it would take a rune away unseen.
    bool knownCode(std::string_view name, bool simple)
    {
        const ItemClass kind = itemClass(name);
        if (!kind.known) {
            if (unknown_ == UnknownItems::StepOver) {
                ++steppedOver_;
                return true;
            }
            return fail(QStringLiteral("it holds an item whose code (%1) no item of the game has")
                            .arg(QString::fromLatin1(name.data(), qsizetype(name.size()))));
        }
        if (simple && kind.neverSimple && !isQuestItem(name))
            return fail(QStringLiteral("an item is stored as no item of its code (%1) is")
                            .arg(QString::fromLatin1(name.data(), qsizetype(name.size()))));
        return true;
    }

    bool finish(const BitReader &bits, qsizetype &pos)
    {
        if (bits.failed())
            return fail(kEndsInside);
        pos = bits.nextByte();
        return true;
    }

    // A name of at most 16 characters ending in a 0.
    bool skipName(BitReader &bits, int charBits)
    {
        for (int i = 0; i < 16; ++i) {
            if (bits.read(charBits) == 0)
                return !bits.failed() || fail(kEndsInside);
        }
        return fail(QStringLiteral("a name in it does not end"));
    }

    // A character's name: 2 to 15 letters, dashes and underscores, ending in a 0.
    static bool readEarName(BitReader &bits)
    {
        for (int i = 0; i < 16; ++i) {
            const char c = char(bits.read(7));
            if (c == 0)
                return i >= 2 && !bits.failed();
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_'))
                return false;
        }
        return false;
    }

    bool statList(BitReader &bits)
    {
        for (;;) {
            const int id = int(bits.read(9));
            if (bits.failed())
                return fail(kEndsInside);
            if (id == 0x1FF)
                return true;
            for (int k = 0; k <= packedFollowers(id); ++k) {
                const StatWidths w = statWidths(id + k, version_);
                if (w.saveBits == 0)
                    return fail(QStringLiteral("an item holds a property this program does not know (%1)").arg(id));
                bits.skip(w.saveParamBits + w.saveBits);
            }
        }
    }

    // The fields of an item that is more than its code, up to the last of its properties.
    bool extended(BitReader &bits, std::string_view code, bool identified, bool socketed, bool personalized,
                  bool runeword)
    {
        bits.skip(32 + 7); // id, item level
        const int quality = int(bits.read(4));
        if (bits.read(1))
            bits.skip(3); // picture
        if (bits.read(1))
            bits.skip(11); // class-specific affix
        switch (quality) {
        case 1: case 3: bits.skip(3); break;      // low quality, superior
        case 2: break;                            // normal
        case 4: bits.skip(11 + 11); break;        // magic prefix and suffix
        case 5: case 7: bits.skip(12); break;     // set, unique
        case 6: case 8:                           // rare, crafted
            bits.skip(8 + 8);
            for (int i = 0; i < 6; ++i) {
                if (bits.read(1))
                    bits.skip(11);
            }
            break;
        default:
            return fail(bits.failed() ? kEndsInside : QStringLiteral("an item's quality cannot be read"));
        }
        if (runeword)
            bits.skip(12 + 4);
        if (personalized && !skipName(bits, version_ >= 98 ? 8 : 7))
            return false;
        const ItemClass kind = itemClass(code);
        if (kind.tome)
            bits.skip(5);
        bits.skip(1);
        if (kind.armour)
            bits.skip(statWidths(31, version_).saveBits);
        if (kind.armour || kind.weapon) {
            if (bits.read(statWidths(73, version_).saveBits) > 0)
                bits.skip(statWidths(72, version_).saveBits);
        }
        if (version_ >= 105)
            bits.skip(1);
        if (kind.stackable)
            bits.skip(9);
        if (socketed)
            bits.skip(4);
        const std::uint32_t setLists = quality == 5 ? bits.read(5) : 0;
        if (!statList(bits))
            return false;
        for (int i = 0; i < 5; ++i) {
            if ((setLists & (1u << i)) && !statList(bits))
                return false;
        }
        if (runeword && !statList(bits))
            return false;
        if (version_ >= 105 && !identified && (quality == 5 || quality == 7) && chronicle_) {
            if (chronicle_->withData.contains(chronicle_->met++))
                bits.skip(16 + 32 + 4);
        }
        // Since version 105 every item ends with a flag and, when it is set, a count.
        if (version_ >= 105 && bits.read(1))
            bits.skip(8);
        return !bits.failed() || fail(kEndsInside);
    }

    QByteArrayView bytes_;
    int version_;
    bool classic_;
    UnknownItems unknown_;
    ChronicleChoices *chronicle_;
    int steppedOver_ = 0;
    SaveRuneCounts loose_{};
    SaveRuneCounts socketed_{};
    QString fault_;
};

SaveRunes result(SaveRunes::Outcome outcome, SaveKind kind, qint64 version, const QString &message,
                 const QString &reason)
{
    SaveRunes r;
    r.outcome = outcome;
    r.kind = kind;
    r.version = version;
    r.message = message;
    r.reason = reason;
    return r;
}

SaveRunes unreadable(SaveKind kind, qint64 version, const QString &why)
{
    return result(SaveRunes::Outcome::Unreadable, kind, version, why, why);
}

SaveRunes damaged(SaveKind kind, qint64 version, const QString &why)
{
    return result(SaveRunes::Outcome::Unreadable, kind, version,
                  QStringLiteral("this save could not be read: %1").arg(why), why);
}

SaveRunes unsupported(SaveKind kind, qint64 version)
{
    return result(SaveRunes::Outcome::UnsupportedVersion, kind, version,
                  QStringLiteral("this save's version (%1) is not one this program reads").arg(version),
                  QStringLiteral("its version (%1) is not one this program reads").arg(version));
}

SaveRunes counted(SaveKind kind, qint64 version, const ItemScanner &items)
{
    SaveRunes r = result(SaveRunes::Outcome::Read, kind, version, QString(), QString());
    r.loose = items.loose();
    r.socketed = items.socketed();
    r.steppedOver = items.steppedOver();
    return r;
}

// Where the character's stat block starts, after the fixed header.
constexpr qsizetype kStatsAt = 765;
constexpr qsizetype kStatsAt105 = 833;
// The skills block between "if" and the first item list.
constexpr qsizetype kSkillsBytes = 30;

SaveRunes readCharacter(QByteArrayView b, UnknownItems unknown, ChronicleChoices &chronicle)
{
    const SaveKind kind = SaveKind::Character;
    const qint64 version = u32At(b, 4);
    if (version != 96 && version != 97 && version != 99 && version != 105)
        return unsupported(kind, version);
    if (b.size() < 16 || u32At(b, 8) != quint32(b.size()))
        return damaged(kind, version, QStringLiteral("its length is not the one it records"));
    if (u32At(b, 12) != characterChecksum(b))
        return damaged(kind, version, QStringLiteral("its checksum does not match its contents"));

    qsizetype pos = version >= 105 ? kStatsAt105 : kStatsAt;
    if (!hasAt(b, pos, "gf"))
        return damaged(kind, version, QStringLiteral("its character statistics are not where they should be"));
    {
        BitReader bits(b, pos + 2);
        for (;;) {
            const int id = int(bits.read(9));
            if (bits.failed())
                return damaged(kind, version, kEndsInside);
            if (id == 0x1FF)
                break;
            const int width = statWidths(id, version).characterBits;
            if (width == 0)
                return damaged(kind, version, QStringLiteral("its character statistics cannot be read"));
            bits.skip(width);
        }
        pos = bits.nextByte();
    }
    if (!hasAt(b, pos, "if"))
        return damaged(kind, version, QStringLiteral("its skills are not where they should be"));
    pos += 2 + kSkillsBytes;

    ItemScanner items(b, int(version), unknown, &chronicle);
    if (!items.list(pos, Place::Ordinary))
        return damaged(kind, version, items.fault());
    // The corpses: each has 12 bytes of its own and then its items.
    if (!hasAt(b, pos, "JM") || b.size() - pos < 4)
        return damaged(kind, version, kListMissing);
    const int corpses = int(u16At(b, pos + 2));
    pos += 4;
    for (int i = 0; i < corpses; ++i) {
        if (b.size() - pos < 12)
            return damaged(kind, version, kEndsInside);
        pos += 12;
        if (!items.list(pos, Place::Ordinary))
            return damaged(kind, version, items.fault());
    }
    // A classic character of the original game ends here; the expansion's go on with the
    // mercenary's items, if one is hired, and the Iron Golem's item. Since version 105 every
    // character has those parts, one of the original game too.
    const bool expansion = version >= 105 || (std::uint8_t(b[36]) & 0x20);
    if (pos == b.size() && !expansion)
        return counted(kind, version, items);
    if (!hasAt(b, pos, "jf"))
        return damaged(kind, version, kListMissing);
    pos += 2;
    if (hasAt(b, pos, "JM") && !items.list(pos, Place::Ordinary))
        return damaged(kind, version, items.fault());
    if (!hasAt(b, pos, "kf") || b.size() - pos < 3)
        return damaged(kind, version, kListMissing);
    const int golem = std::uint8_t(b[pos + 2]);
    pos += 3;
    if (golem > 1)
        return damaged(kind, version, QStringLiteral("its Iron Golem cannot be read"));
    if (golem == 1 && !items.item(pos, 0, Place::Ordinary))
        return damaged(kind, version, items.fault());
    // Since version 105 a Warlock's bound demon may follow; it holds no items.
    if (pos == b.size() || (version >= 105 && hasAt(b, pos + 2, "lf")))
        return counted(kind, version, items);
    return damaged(kind, version, QStringLiteral("it goes on after its last item list"));
}

// The shared stash: sections of a 64-byte header and an item list each.
constexpr qsizetype kSectionHeader = 64;

SaveRunes readSharedStash(QByteArrayView b, UnknownItems unknown, ChronicleChoices &chronicle)
{
    const SaveKind kind = SaveKind::SharedStash;
    if (b.size() < 12)
        return damaged(kind, 0, kEndsInside);
    const qint64 version = u32At(b, 8);
    if (version != 99 && version != 105)
        return unsupported(kind, version);
    ItemScanner items(b, int(version), unknown, &chronicle);
    qsizetype pos = 0;
    int sections = 0;
    int lastSection = 0;
    bool modern = false;
    while (pos < b.size()) {
        const bool startsTab =
            b.size() - pos >= kSectionHeader && u32At(b, pos) == 0xAA55AA55u && u32At(b, pos + 8) == version;
        // After the Chronicle, or the three tabs of a stash without one (which a stash of
        // version 105 may be followed by more of), the game writes nothing.
        const bool whole = modern ? lastSection == 2 : sections == 3 && (version < 105 || !startsTab);
        if (whole)
            return damaged(kind, version, QStringLiteral("it goes on after its last tab"));
        if (b.size() - pos < kSectionHeader)
            return damaged(kind, version, kEndsInside);
        if (!startsTab)
            return damaged(kind, version, QStringLiteral("a tab does not start where the one before it ends"));
        const qint64 length = u32At(b, pos + 16);
        if (length < kSectionHeader || length > b.size() - pos)
            return damaged(kind, version, QStringLiteral("a tab's length is wrong"));
        const qsizetype end = pos + qsizetype(length);
        // 0 a tab of items, 1 the material tab of stacked entries, 2 the Chronicle (no items).
        const int section = version >= 105 ? std::uint8_t(b[pos + 20]) : 0;
        if (section > 2)
            return damaged(kind, version, QStringLiteral("it has a tab of a kind this program does not know"));
        const QString overrun = QStringLiteral("a tab's items do not end where the tab does");
        if (section == 2) {
            // The Chronicle starts with a mark of its own; a tab of items whose kind byte
            // was changed would otherwise be stepped over with its runes.
            if (length > kSectionHeader && !hasAt(b, pos + kSectionHeader, "\xC0\xED\xEA\xC0"))
                return damaged(kind, version, QStringLiteral("a tab marked as the Chronicle holds something else"));
        } else {
            // The items are read within their tab, so a count too large for it is told as such.
            ItemScanner tab = items.within(b.first(end));
            qsizetype at = pos + kSectionHeader;
            const bool read = tab.list(at, section == 1 ? Place::MaterialTab : Place::Ordinary);
            if (!read)
                return damaged(kind, version, tab.fault() == kEndsInside ? overrun : tab.fault());
            if (at != end)
                return damaged(kind, version, overrun);
            items = tab;
        }
        pos = end;
        ++sections;
        lastSection = section;
        modern = modern || section != 0;
    }
    // Nothing marks a stash's last tab, so a stash cut short between two tabs is told by
    // what the game always writes: three tabs of items, or tabs that end with the Chronicle.
    if (modern ? lastSection != 2 : sections != 3)
        return damaged(kind, version, QStringLiteral("it does not have the tabs a shared stash has"));
    return counted(kind, version, items);
}

// PlugY's stash pages: "ST", four bytes of flags in the newer files, a name ending in a 0,
// then the page's items in the classic layout. Whether the flags are there is not marked,
// so both readings are tried; only one can account for every byte of a real file.
bool readPages(QByteArrayView b, qsizetype pos, quint32 pages, bool pageFlags, ItemScanner &items)
{
    for (quint32 i = 0; i < pages; ++i) {
        if (!hasAt(b, pos, "ST"))
            return items.fail(pos >= b.size() ? kEndsInside
                                              : QStringLiteral("a page does not start where the one before it ends"));
        pos += 2 + (pageFlags ? 4 : 0);
        while (pos < b.size() && b[pos] != '\0')
            ++pos;
        if (pos >= b.size())
            return items.fail(kEndsInside);
        ++pos;
        if (!items.list(pos, Place::Ordinary))
            return false;
    }
    return pos == b.size() || items.fail(QStringLiteral("it goes on after its last page"));
}

SaveRunes readPlugy(QByteArrayView b, SaveKind kind, UnknownItems unknown)
{
    const bool shared = kind == SaveKind::PlugyShared;
    if (b.size() < 6)
        return damaged(kind, 0, kEndsInside);
    const char hi = b[4], lo = b[5];
    const bool digits = hi >= '0' && hi <= '9' && lo >= '0' && lo <= '9';
    const int version = digits ? (hi - '0') * 10 + (lo - '0') : int(u16At(b, 4));
    if (!digits || (shared ? (version != 1 && version != 2) : version != 1))
        return unsupported(kind, version);
    // After the version: the shared gold (shared version 2) or four unused bytes (personal).
    qsizetype pos = 6 + ((shared && version == 2) || !shared ? 4 : 0);
    if (b.size() - pos < 4)
        return damaged(kind, version, kEndsInside);
    const quint32 pages = u32At(b, pos);
    pos += 4;
    // Every page takes at least "ST", a name's 0 and an empty list.
    if (pages > quint32((b.size() - pos) / 7))
        return damaged(kind, version, QStringLiteral("it counts more pages than it holds"));
    ItemScanner withFlags(b, 96, unknown);
    if (readPages(b, pos, pages, true, withFlags))
        return counted(kind, version, withFlags);
    ItemScanner withoutFlags(b, 96, unknown);
    if (readPages(b, pos, pages, false, withoutFlags))
        return counted(kind, version, withoutFlags);
    return damaged(kind, version, withFlags.fault());
}

// Reads a file of the Resurrected game, trying the Chronicle data on the items that may have
// it, one at a time, while a reading fails after meeting one. A stash may hold hundreds of
// such items, all with the data; each new reading marks one more, and the readings again
// stop at 64 MiB, so a hostile file costs a bounded time. When none reads the file, the
// reading that read the most items says why: it is the one that met the real fault.
SaveRunes withChronicleChoices(QByteArrayView b, UnknownItems unknown,
                               SaveRunes (*read)(QByteArrayView, UnknownItems, ChronicleChoices &))
{
    ChronicleChoices choices;
    SaveRunes r = read(b, unknown, choices);
    SaveRunes furthest = r;
    qsizetype furthestReached = choices.reached;
    constexpr qint64 kMaxBytesAgain = 64 * 1024 * 1024;
    for (qint64 retry = 1; r.outcome == SaveRunes::Outcome::Unreadable && retry * b.size() <= kMaxBytesAgain;
         ++retry) {
        // Misread bits can look like one more such item before the reading fails; then the
        // one to try is the last one met that is still read without the data.
        int last = choices.met - 1;
        while (last >= 0 && choices.withData.contains(last))
            --last;
        if (last < 0)
            break;
        choices.withData.insert(last);
        choices.met = 0;
        choices.reached = 0;
        r = read(b, unknown, choices);
        if (!r.ok() && choices.reached > furthestReached) {
            furthest = r;
            furthestReached = choices.reached;
        }
    }
    return r.ok() ? r : furthest;
}

} // namespace

SaveRunes readSaveRunes(QByteArrayView bytes, UnknownItems unknown)
{
    if (bytes.size() > kMaxSaveBytes)
        return unreadable(SaveKind::Unknown, 0, QStringLiteral("the file is larger than any save"));
    if (bytes.size() >= 8 && u32At(bytes, 0) == 0xAA55AA55u) {
        // The shared stash's sections start the same way; its version sits at 8, not 4.
        const quint32 second = u32At(bytes, 4);
        if (second <= 2)
            return withChronicleChoices(bytes, unknown, readSharedStash);
        return withChronicleChoices(bytes, unknown, readCharacter);
    }
    if (hasAt(bytes, 0, std::string_view("SSS\0", 4)))
        return readPlugy(bytes, SaveKind::PlugyShared, unknown);
    if (hasAt(bytes, 0, "CSTM"))
        return readPlugy(bytes, SaveKind::PlugyPersonal, unknown);
    return result(SaveRunes::Outcome::Unreadable, SaveKind::Unknown, 0,
                  QStringLiteral("this file is not a Diablo II save this program knows"),
                  QStringLiteral("it is not a Diablo II save this program knows"));
}

SaveFileBytes readSaveFileBytes(const QString &path)
{
    using Outcome = files::BoundedRead::Outcome;
    // A named pipe or a device would block the read or never end; a save is a plain file.
    files::BoundedRead file = files::readBoundedFile(path, kMaxSaveBytes);
    SaveFileBytes result;
    switch (file.outcome) {
    case Outcome::Read:
        result.ok = true;
        result.bytes = std::move(file.bytes);
        break;
    case Outcome::Absent: result.message = QStringLiteral("the file was not found"); break;
    case Outcome::Folder:
    case Outcome::NotOrdinary: result.message = QStringLiteral("it is not a plain file"); break;
    case Outcome::TooLarge: result.message = QStringLiteral("the file is larger than any save"); break;
    case Outcome::Failed: result.message = file.error; break;
    }
    return result;
}

bool isModSave(const QString &path)
{
    // A folder named "mods" with a folder in it, anywhere above the file. Split by hand: a
    // path of either system may be met on the other (a Wine prefix, a remembered list).
    QString spelled = path;
    QStringList parts = spelled.replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    parts.removeLast(); // the file's own name
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i].compare(QLatin1String("mods"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

SaveRunes readSaveFile(const QString &path)
{
    const SaveFileBytes file = readSaveFileBytes(path);
    if (!file.ok)
        return unreadable(SaveKind::Unknown, 0, file.message);
    return readSaveRunes(file.bytes, isModSave(path) ? UnknownItems::StepOver : UnknownItems::Refuse);
}

} // namespace saves
