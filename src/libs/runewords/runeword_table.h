#pragma once
// The runeword table: one record per runeword of Runewords.csv, and its loader.
//
// File format: no header, no quoting. A record is 54 fields; fields 1 to 53 end with a
// semicolon, field 54 ends with a carriage return and the one byte after it (the line
// feed) is skipped unlooked-at. Fields 1 to 53 may hold line breaks. Field order: Number,
// Name, RecipeText, Active, the flags of runes 1 to 33, the flags of item kinds 1 to 17.
// A flag is true when its whole text is "WAHR" in any letter case. Text is Windows-1252,
// or UTF-8 when the file starts with a UTF-8 byte-order mark.
//
// A record may carry four fields more, the game's ladder columns: 58 fields, the last four
// FirstLadderSeason; LastLadderSeason; NotOnLadder; NotOffLadder (field 54 then ends with a
// semicolon and field 58 with the carriage return). A season is a whole number 1..255 or
// empty; the two others are flags. A record without them (every record of an older table)
// is taken as written: its text alone says where it is made. Seasons that are no such
// number, a last season without a first or before it, also leave the record as written.
//
// The table keeps the bytes of the names and recipe texts as the file holds them, one after
// another in one buffer, and decodes a text only when it is asked for; the flags of a record
// are two bit masks, so that a search tests a record with one AND per mask.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>
#include <vector>

namespace runewords {

inline constexpr int kItemKindCount = 17;
inline constexpr int kFieldCount = 54;
inline constexpr int kFieldCountWithLadder = 58;
inline constexpr int kMaxLadderSeason = 255;

// The ladder columns of a record, as the game's runeword table has them.
struct LadderColumns {
    bool present = false;      // the record carries them; false: the record is taken as written
    int firstSeason = 0;       // the first ladder season in which the word is ladder only; 0: none
    int lastSeason = 0;        // the last one; 0: none (ladder only from firstSeason on)
    bool notOnLadder = false;  // once its ladder-only seasons are over (or always) not made on ladder
    bool notOffLadder = false; // the same off ladder

    bool operator==(const LadderColumns &) const = default;
};

// The count of the table is a 16-bit signed number that runs one past the last record,
// so the table holds at most 32,766 records.
inline constexpr int kMaxRecords = 32766;

// Files larger than this are refused without being read. The largest table of realistic
// records (32,766 of them) takes 23.5 MB; the limit leaves room for longer texts while
// keeping every table the finder accepts quick to show in full.
inline constexpr qint64 kMaxFileBytes = qint64(64) * 1024 * 1024;

// Text of item kind 1..17 ("Armors" ... "Wands"); empty outside that range.
QString itemKindText(int kind);

// The item kinds of the type buttons.
enum class ItemFamily { All, Armor, Weapon, MeleeWeapon, MissileWeapon };
bool familyHolds(ItemFamily family, int kind) noexcept;

// Bit n of a rune mask stands for rune number n (1..33), bit k of an item-kind mask for
// item kind k (1..17); bit 0 is never set.
constexpr quint64 runeBit(int rune) noexcept { return quint64(1) << rune; }
constexpr quint32 kindBit(int kind) noexcept { return quint32(1) << kind; }
inline constexpr quint64 kAllRunes = ((quint64(1) << 34) - 1) & ~quint64(1);
inline constexpr quint32 kAllKinds = ((quint32(1) << 18) - 1) & ~quint32(1);

// One runeword, decoded: what RunewordTable::record() gives.
struct RunewordRecord {
    qint16 Number = 0;
    QString Name;
    QString RecipeText;
    bool Active = false;
    std::array<bool, 34> Runes{}; // indexed by rune number 1..33; [0] unused
    std::array<bool, 18> Kinds{}; // indexed by item kind 1..17; [0] unused
    LadderColumns Ladder;

    quint64 runeMask() const noexcept;
    quint32 kindMask() const noexcept;
};

enum class TextEncoding : quint8 { Ansi, Utf8 };

// True when Windows-1252 bytes hold one of 0x80..0x9F, the only range in which the code page
// differs from Latin-1.
bool needsAnsiDecoding(QByteArrayView bytes) noexcept;

// The records of a table in file order; `row` counts from 0 to count() - 1.
class RunewordTable {
public:
    RunewordTable() = default;

    int count() const noexcept { return int(m_entries.size()); }
    bool isEmpty() const noexcept { return m_entries.empty(); }

    qint16 number(int row) const noexcept { return m_entries[size_t(row)].number; }
    QString name(int row) const { return decode(nameBytes(row)); }
    QString recipeText(int row) const { return decode(recipeTextBytes(row)); }
    bool active(int row) const noexcept { return m_entries[size_t(row)].active; }
    quint64 runeMask(int row) const noexcept { return m_entries[size_t(row)].runes; }
    quint32 kindMask(int row) const noexcept { return m_entries[size_t(row)].kinds; }
    bool needsRune(int row, int rune) const noexcept { return runeMask(row) & runeBit(rune); }
    bool madeIn(int row, int kind) const noexcept { return kindMask(row) & kindBit(kind); }
    LadderColumns ladder(int row) const noexcept;
    // The highest ladder season any record names; 0 when none does.
    int lastNamedSeason() const noexcept;

    // The bytes of a record's texts as the file holds them, in encoding().
    QByteArrayView nameBytes(int row) const noexcept
    {
        const Entry &e = m_entries[size_t(row)];
        return QByteArrayView(m_text.constData() + e.textBegin, e.nameSize);
    }
    QByteArrayView recipeTextBytes(int row) const noexcept
    {
        const Entry &e = m_entries[size_t(row)];
        return QByteArrayView(m_text.constData() + e.textBegin + e.nameSize, e.recipeSize);
    }
    TextEncoding encoding() const noexcept { return m_encoding; }
    QString decode(QByteArrayView bytes) const;

    // The record decoded.
    RunewordRecord record(int row) const;

    // A table of the given records (texts kept as UTF-8), for code that makes one in memory.
    static RunewordTable fromRecords(const std::vector<RunewordRecord> &records);

    // Bytes held: the texts and the per-record entries.
    qsizetype bytesHeld() const noexcept
    {
        return m_text.capacity() + qsizetype(m_entries.capacity() * sizeof(Entry));
    }

    // Every record decoded, made at the first call and kept with the table: a view for tests
    // and tools that read records as a vector (`table[i].Name`, `for (const RunewordRecord &r :
    // table)`). It holds every text decoded, so the program's own paths use the accessors above.
    const std::vector<RunewordRecord> &decoded() const;
    size_t size() const noexcept { return m_entries.size(); }
    bool empty() const noexcept { return m_entries.empty(); }
    const RunewordRecord &operator[](size_t row) const { return decoded()[row]; }
    const RunewordRecord &front() const { return decoded().front(); }
    const RunewordRecord &back() const { return decoded().back(); }
    std::vector<RunewordRecord>::const_iterator begin() const { return decoded().begin(); }
    std::vector<RunewordRecord>::const_iterator end() const { return decoded().end(); }

private:
    friend struct TableBuilder;

    // 32 bytes a record; the texts of a record lie one after the other in m_text.
    struct Entry {
        quint64 runes = 0;
        quint32 textBegin = 0; // the name, then directly the recipe text
        quint32 nameSize = 0;
        quint32 recipeSize = 0;
        quint32 kinds = 0;
        qint16 number = 0;
        bool active = false;
        quint8 firstSeason = 0;
        quint8 lastSeason = 0;
        quint8 ladderFlags = 0; // kLadderPresent | kNotOnLadder | kNotOffLadder

        static constexpr quint8 kLadderPresent = 1, kNotOnLadder = 2, kNotOffLadder = 4;
    };

    QByteArray m_text;
    std::vector<Entry> m_entries;
    TextEncoding m_encoding = TextEncoding::Ansi;
    mutable std::vector<RunewordRecord> m_decoded; // see decoded()
    mutable bool m_decodedMade = false;
};

// True when the text is "WAHR" without regard to letter case.
inline bool IsTrueText(QByteArrayView text) noexcept
{
    if (text.size() != 4)
        return false;
    // Clearing bit 5 turns small ASCII letters into capitals; "WAHR" has no other letter case.
    return (text[0] & ~0x20) == 'W' && (text[1] & ~0x20) == 'A' && (text[2] & ~0x20) == 'H'
           && (text[3] & ~0x20) == 'R';
}
bool IsTrueText(const QString &text) noexcept;

// Reads the fields of a record from a buffer, never past its end.
class FieldReader {
public:
    explicit FieldReader(QByteArrayView bytes) : m_begin(bytes.data()), m_pos(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    // The next field that ends at a semicolon. False when the end of the buffer comes first;
    // the reader then stands at the end.
    bool ReadField(QByteArrayView &field) noexcept;

    // The last field of a record, which ends at a carriage return; the byte after the
    // carriage return is skipped. False when no carriage return comes.
    bool ReadLastField(QByteArrayView &field) noexcept;

    qsizetype offset() const noexcept { return m_pos - m_begin; }
    qsizetype remaining() const noexcept { return m_end - m_pos; }
    const char *position() const noexcept { return m_pos; }
    void skip(qsizetype n) noexcept { m_pos += (n < remaining() ? n : remaining()); }

private:
    const char *m_begin;
    const char *m_pos;
    const char *m_end;
};

struct TableLoad {
    enum class Outcome {
        Complete, // every record of the file was read
        Partial,  // the records before a fault were read; `problem` says which record and why
        Failed,   // nothing could be read; `problem` says why
    };

    RunewordTable records;
    Outcome outcome = Outcome::Complete;
    QString problem; // names the file and, for a bad record, its number and the fault
    int kept = 0;    // the number of records read, also once `records` has been moved away

    bool complete() const noexcept { return outcome == Outcome::Complete; }

    // The one message for the user after the program's own load: the problem and what was kept.
    // Empty for a complete load.
    QString message() const;
};

// Parses the bytes of a whole file. `fileName` is only used in the problem text. The table
// takes over the buffer: pass it with std::move to spare a copy.
TableLoad parseRunewordTable(QByteArray bytes, const QString &fileName);

// Reads the file in one go (never creating it) and parses it.
TableLoad readRunewordTable(const QString &path);

} // namespace runewords
