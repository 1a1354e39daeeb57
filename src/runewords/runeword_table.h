#pragma once
// The runeword table: one record per runeword of Runewords.csv, and its loader.
//
// File format: no header, no quoting. A record is 54 fields; fields 1 to 53 end with a
// semicolon, field 54 ends with a carriage return and the one byte after it (the line
// feed) is skipped unlooked-at. Fields 1 to 53 may hold line breaks. Field order: Number,
// Name, RecipeText, Active, the flags of runes 1 to 33, the flags of item kinds 1 to 17.
// A flag is true when its whole text is "WAHR" in any letter case. Text is Windows-1252,
// or UTF-8 when the file starts with a UTF-8 byte-order mark.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

namespace runewords {

inline constexpr int kItemKindCount = 17;
inline constexpr int kFieldCount = 54;

// The count of the table is a 16-bit signed number that runs one past the last record,
// so the table holds at most 32,766 records.
inline constexpr int kMaxRecords = 32766;

// Text of item kind 1..17 ("Armors" ... "Wands"); empty outside that range.
QString itemKindText(int kind);

// The item kinds of the type buttons.
enum class ItemFamily { All, Armor, Weapon, MeleeWeapon, MissileWeapon };
bool familyHolds(ItemFamily family, int kind) noexcept;

struct RunewordRecord {
    qint16 Number = 0;
    QString Name;
    QString RecipeText;
    bool Active = false;
    std::array<bool, 34> Runes{}; // indexed by rune number 1..33; [0] unused
    std::array<bool, 18> Kinds{}; // indexed by item kind 1..17; [0] unused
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

    std::vector<RunewordRecord> records;
    Outcome outcome = Outcome::Complete;
    QString problem; // names the file and, for a bad record, its number and the fault

    bool complete() const noexcept { return outcome == Outcome::Complete; }

    // The one message for the user after the program's own load: the problem and what was kept.
    // Empty for a complete load.
    QString message() const;
};

// Parses the bytes of a whole file. `fileName` is only used in the problem text.
TableLoad parseRunewordTable(const QByteArray &bytes, const QString &fileName);

// Reads the file in one go (never creating it) and parses it.
TableLoad readRunewordTable(const QString &path);

// Files larger than this are refused without being read: a table of 32,766 records of
// several kilobytes each is still far smaller.
inline constexpr qint64 kMaxFileBytes = qint64(256) * 1024 * 1024;

} // namespace runewords
