/*
 * Loads the runeword table from disk into records. readRunewordTable checks the path and size and
 * reads the bytes, parseRunewordTable walks through them with a FieldReader, and readRecord takes
 * the fields of one record. The reader's position is the parsing state they share, so fields have
 * to be read in file order. Fields are views into the byte buffer, which must stay alive while
 * parsing; the decoded strings are copies. The first fault ends the parse, and the records read
 * before it are kept.
 */
#include "runewords/runeword_table.h"

#include "common/runes.h"
#include "common/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace runewords {
namespace {

// Kind k stands at index k - 1. The order must agree with the order of the kind flags in the file
// and with the kind numbers used in familyHolds.
constexpr std::array<const char *, kItemKindCount> kKindTexts = {
    "Armors", "Helms",   "Swords", "Maces", "Staves",  "Orbs",     "Axes",     "Bows",  "Shields",
    "Spears", "Claws",   "Clubs",  "Daggers", "Hammers", "Polearms", "Scepters", "Wands"};

bool isBlank(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// A whole decimal number within -32768..32767, blanks around it allowed; anything else is 0.
qint16 toNumber(QByteArrayView field) noexcept
{
    qsizetype i = 0, n = field.size();
    while (i < n && isBlank(field[i]))
        ++i;
    while (n > i && isBlank(field[n - 1]))
        --n;
    bool negative = false;
    if (i < n && (field[i] == '-' || field[i] == '+')) {
        negative = field[i] == '-';
        ++i;
    }
    // An empty field, a blank one and a lone sign all end here.
    if (i == n)
        return 0;
    long value = 0;
    for (; i < n; ++i) {
        const char c = field[i];
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
        // Stopping as soon as the limit is passed keeps a long run of digits from overflowing
        // value. 32768 itself must get through, because with a minus sign it is valid.
        if (value > 32768)
            return 0;
    }
    if (negative)
        value = -value;
    // Only 32768 without a minus sign can be caught here: "32768" becomes 0, while "-32768" is
    // kept.
    if (value > 32767)
        return 0;
    return static_cast<qint16>(value);
}

QString grouped(qsizetype n)
{
    // The fixed English locale gives "32,766" whatever the user's own settings are, matching the
    // number written out in the message texts.
    return QLocale(QLocale::English).toString(qint64(n));
}

QString quoted(const QString &fileName)
{
    return QStringLiteral("\"") + QDir::toNativeSeparators(fileName) + QStringLiteral("\"");
}

QString fieldName(int field)
{
    if (field == 1)
        return QStringLiteral("Number");
    if (field == 2)
        return QStringLiteral("Name");
    if (field == 3)
        return QStringLiteral("RecipeText");
    if (field == 4)
        return QStringLiteral("Active");
    // Fields 5 to 37 are runes 1 to 33, and fields 38 to 54 are kinds 1 to 17. Field 40 is
    // therefore kind 3, "Swords".
    if (field <= 37)
        return QStringLiteral("the flag of the %1 rune").arg(runes::name(field - 4));
    return QStringLiteral("the flag of %1").arg(itemKindText(field - 37));
}

// True when a byte lies in 0x80..0x9F. Eight bytes at a time: most files are plain ASCII.
bool holdsAnsiOnlyBytes(QByteArrayView bytes) noexcept
{
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    for (; end - p >= 8; p += 8) {
        quint64 word;
        // Copied rather than read through a cast pointer, since p need not be aligned for a 64-bit
        // read.
        std::memcpy(&word, p, 8);
        // The mask tests the top bit of eight bytes at once. A hit only says that some byte is
        // 0x80 or above; 0xE4, for example, is outside the wanted range, so the eight are then
        // checked singly.
        if (!(word & 0x8080808080808080ULL))
            continue;
        for (int i = 0; i < 8; ++i) {
            const auto b = static_cast<unsigned char>(p[i]);
            if (b >= 0x80 && b <= 0x9F)
                return true;
        }
    }
    // The up to seven bytes left over after the last whole block.
    for (; p < end; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        if (b >= 0x80 && b <= 0x9F)
            return true;
    }
    return false;
}

enum class RecordEnd { Read, CutShort };

struct RecordRead {
    RecordEnd end = RecordEnd::Read;
    int field = 0;               // the field that was cut short
    // A view into the parsed buffer, valid only as long as that buffer.
    QByteArrayView openField;    // its text up to the end of the file
};

// Reads the 54 fields in file order and stops at the first one without its end mark. The record is
// then only partly filled, and the caller must not keep it.
template <class Decode>
RecordRead readRecord(FieldReader &reader, RunewordRecord &record, Decode decode)
{
    RecordRead r;
    QByteArrayView f;
    // f is captured by reference, so at the time of the call it holds the text of the field that
    // has just failed.
    auto cut = [&](int field) {
        r.end = RecordEnd::CutShort;
        r.field = field;
        r.openField = f;
        return r;
    };
    if (!reader.ReadField(f))
        return cut(1);
    record.Number = toNumber(f);
    if (!reader.ReadField(f))
        return cut(2);
    record.Name = decode(f);
    if (!reader.ReadField(f))
        return cut(3);
    record.RecipeText = decode(f);
    if (!reader.ReadField(f))
        return cut(4);
    record.Active = IsTrueText(f);
    for (int rune = 1; rune <= runes::kRuneCount; ++rune) {
        if (!reader.ReadField(f))
            return cut(4 + rune);
        record.Runes[rune] = IsTrueText(f);
    }
    // Stops at kind 16: the flag of kind 17 is field 54, which ends at a carriage return and not
    // at a semicolon, so it is read by ReadLastField below.
    for (int kind = 1; kind < kItemKindCount; ++kind) {
        if (!reader.ReadField(f))
            return cut(37 + kind);
        record.Kinds[kind] = IsTrueText(f);
    }
    if (!reader.ReadLastField(f))
        return cut(kFieldCount);
    record.Kinds[kItemKindCount] = IsTrueText(f);
    return r;
}

} // namespace

QString itemKindText(int kind)
{
    if (kind < 1 || kind > kItemKindCount)
        return {};
    return QString::fromLatin1(kKindTexts[kind - 1]);
}

bool familyHolds(ItemFamily family, int kind) noexcept
{
    if (kind < 1 || kind > kItemKindCount)
        return false;
    // Armors, Helms and Shields count as armor and every other kind as a weapon. Kind 8, Bows, is
    // the one missile weapon, so kind 3 belongs to Weapon and MeleeWeapon but not to
    // MissileWeapon.
    const bool armor = kind == 1 || kind == 2 || kind == 9;
    switch (family) {
    case ItemFamily::All: return true;
    case ItemFamily::Armor: return armor;
    case ItemFamily::Weapon: return !armor;
    case ItemFamily::MeleeWeapon: return !armor && kind != 8;
    case ItemFamily::MissileWeapon: return kind == 8;
    }
    return false;
}

bool IsTrueText(const QString &text) noexcept
{
    return text.compare(QLatin1String("WAHR"), Qt::CaseInsensitive) == 0;
}

// Most fields are short flags: a look at the next 64 bytes, 16 at a time, is quicker than a
// call; longer fields go to memchr.
static const char *findByte(const char *from, const char *end, char wanted) noexcept
{
    const char *p = from;
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(wanted);
    // A block is loaded only when 16 bytes are left, because the load would otherwise read past
    // the end.
    for (int i = 0; i < 4 && end - p >= 16; ++i, p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(block, pattern));
        // Bit n of hits stands for byte n of the block, so the lowest set bit is the first match:
        // bits 3 and 5 set give p + 3. The test for zero must come first, as __builtin_ctz is
        // undefined for 0.
        if (hits)
            return p + __builtin_ctz(unsigned(hits));
    }
#else
    for (const char *quick = end - p > 16 ? p + 16 : end; p < quick; ++p)
        if (*p == wanted)
            return p;
#endif
    // A short remainder is searched byte by byte, and an empty one gives null at once.
    if (end - p < 16) {
        for (; p < end; ++p)
            if (*p == wanted)
                return p;
        return nullptr;
    }
    // p already stands behind the bytes looked at above, so none is searched twice.
    return static_cast<const char *>(std::memchr(p, wanted, size_t(end - p)));
}

bool FieldReader::ReadField(QByteArrayView &field) noexcept
{
    const char *semicolon = findByte(m_pos, m_end, ';');
    if (!semicolon) {
        // On failure the field receives everything up to the end, which parseRunewordTable uses to
        // find out what is wrong with the file.
        field = QByteArrayView(m_pos, m_end - m_pos);
        m_pos = m_end;
        return false;
    }
    field = QByteArrayView(m_pos, semicolon - m_pos);
    m_pos = semicolon + 1;
    return true;
}

bool FieldReader::ReadLastField(QByteArrayView &field) noexcept
{
    // Only a carriage return ends this field, so a semicolon or a lone line feed before it becomes
    // part of its text.
    const char *cr = findByte(m_pos, m_end, '\r');
    if (!cr) {
        field = QByteArrayView(m_pos, m_end - m_pos);
        m_pos = m_end;
        return false;
    }
    field = QByteArrayView(m_pos, cr - m_pos);
    m_pos = cr + 1;
    // A carriage return may be the very last byte of the buffer; the test keeps m_pos from passing
    // m_end.
    if (m_pos < m_end)
        ++m_pos; // the line feed, skipped unlooked-at
    return true;
}

QString TableLoad::message() const
{
    switch (outcome) {
    case Outcome::Complete: return {};
    case Outcome::Failed: return problem + QStringLiteral(" No runewords were loaded.");
    case Outcome::Partial:
        if (records.empty())
            return problem + QStringLiteral(" No runewords were loaded.");
        if (records.size() == 1)
            return problem + QStringLiteral(" The one record before it was loaded.");
        return problem + QStringLiteral(" The %1 records before it were loaded.").arg(grouped(qsizetype(records.size())));
    }
    return {};
}

TableLoad parseRunewordTable(const QByteArray &bytes, const QString &fileName)
{
    TableLoad out;
    const bool utf8 = text::hasUtf8Bom(bytes);
    // Offsets from here on count from behind the byte-order mark, which would otherwise become
    // part of the first field.
    const QByteArrayView all = QByteArrayView(bytes).sliced(utf8 ? 3 : 0);

    // Blank lines and white space after the last record are not a record.
    qsizetype contentEnd = all.size();
    while (contentEnd > 0 && isBlank(all[contentEnd - 1]))
        --contentEnd;
    if (contentEnd == 0) {
        out.outcome = TableLoad::Outcome::Failed;
        out.problem = QStringLiteral("The runeword table %1 is empty.").arg(quoted(fileName));
        return out;
    }

    // Windows-1252 differs from Latin-1 only in 0x80..0x9F; a text without those bytes takes
    // Qt's fast Latin-1 conversion. Each field is checked while its bytes are in the cache.
    const auto decode = [utf8](QByteArrayView f) {
        if (utf8)
            return QString::fromUtf8(f);
        if (!holdsAnsiOnlyBytes(f))
            return QString::fromLatin1(f);
        return text::decodeAnsi(f.data(), f.size());
    };

    // Realistic records run to a few hundred bytes; reserving avoids most regrowth.
    out.records.reserve(size_t(std::min<qsizetype>(kMaxRecords, all.size() / 256 + 1)));

    // The reader gets all the bytes, not just those up to contentEnd: the carriage return that
    // ends the last record is itself trimmed as a blank there. contentEnd only decides whether
    // another record begins.
    FieldReader reader(all);
    while (reader.offset() < contentEnd) {
        const qsizetype recordNumber = qsizetype(out.records.size()) + 1;
        // Tested before reading, so 32,766 records are kept and the next one is not parsed.
        if (recordNumber > kMaxRecords) {
            out.outcome = TableLoad::Outcome::Partial;
            out.problem = QStringLiteral("The runeword table %1 holds more than 32,766 records, the most it can hold; "
                                         "reading stopped at record %2.")
                              .arg(quoted(fileName), grouped(recordNumber));
            return out;
        }
        const qsizetype start = reader.offset();
        RunewordRecord record;
        const RecordRead read = readRecord(reader, record, decode);
        // Looked for in the record just read, while its bytes are still in the cache.
        const bool holdsNul = std::memchr(all.data() + start, 0, size_t(reader.offset() - start)) != nullptr;
        // This comes before the test for a cut record, so a file that has both faults is reported
        // as not being text.
        if (holdsNul) {
            out.outcome = TableLoad::Outcome::Partial;
            const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
            out.problem = QStringLiteral("The runeword table %1 holds a NUL byte in record %2, so it is not a text "
                                         "file in the ANSI code page%3.")
                              .arg(quoted(fileName), grouped(recordNumber),
                                   utf16 ? QStringLiteral(" (it was saved as UTF-16)") : QString());
            return out;
        }
        if (read.end == RecordEnd::CutShort) {
            out.outcome = TableLoad::Outcome::Partial;
            const QByteArrayView rest = all.sliced(start);
            // In a file with bare line feeds, the search for the first record's closing carriage
            // return runs to the end of the file, so the open field holds the line feeds. Both
            // tests are needed, because a line feed alone may be an ordinary line break inside a
            // field.
            if (read.openField.contains('\n') && !rest.contains('\r')) {
                out.problem = QStringLiteral("The runeword table %1 cannot be read from record %2 on: records must "
                                             "end with CR LF (a carriage return, then a line feed), and its lines "
                                             "end with a line feed alone.")
                                  .arg(quoted(fileName), grouped(recordNumber));
            } else if (read.field == kFieldCount) {
                out.problem = QStringLiteral("The runeword table %1 is cut short in record %2: the file ends before "
                                             "the carriage return that ends the record's last field.")
                                  .arg(quoted(fileName), grouped(recordNumber));
            } else {
                out.problem = QStringLiteral("The runeword table %1 is cut short in record %2: the file ends inside "
                                             "field %3 of 54 (%4), before its semicolon.")
                                  .arg(quoted(fileName), grouped(recordNumber), QString::number(read.field),
                                       fieldName(read.field));
            }
            return out;
        }
        out.records.push_back(std::move(record));
    }
    return out;
}

TableLoad readRunewordTable(const QString &path)
{
    TableLoad out;
    // Set in advance, so that each early return below only has to fill in the problem. A
    // successful read returns the parser's own result instead.
    out.outcome = TableLoad::Outcome::Failed;
    const QString name = quoted(path);
    if (path.isEmpty()) {
        out.problem = QStringLiteral("No runeword table was named.");
        return out;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        out.problem = QStringLiteral("The runeword table %1 cannot be read: the file does not exist.").arg(name);
        return out;
    }
    if (info.isDir()) {
        out.problem = QStringLiteral("The runeword table %1 cannot be read: it is a folder, not a file.").arg(name);
        return out;
    }
    if (!info.isFile()) {
        out.problem = QStringLiteral("The runeword table %1 cannot be read: it is not an ordinary file.").arg(name);
        return out;
    }
    QFile file(path);
    // ReadOnly never creates the file. Unbuffered: the bytes go straight into one buffer
    // of the file's size, with no copy through Qt's own buffer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        out.problem = QStringLiteral("The runeword table %1 cannot be read: %2.").arg(name, file.errorString());
        return out;
    }
    const qint64 size = file.size();
    // Checked before the buffer is allocated. The message gives whole megabytes, rounded down.
    if (size > kMaxFileBytes) {
        out.problem = QStringLiteral("The runeword table %1 cannot be read: at %2 MB it is far larger than any "
                                     "runeword table (at most 256 MB).")
                          .arg(name, QString::number(size / (1024 * 1024)));
        return out;
    }
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qint64 filled = 0;
    // One read may deliver fewer bytes than asked for, so reading goes on behind what has already
    // arrived.
    while (filled < size) {
        const qint64 n = file.read(bytes.data() + filled, size - filled);
        if (n < 0) {
            out.problem = QStringLiteral("The runeword table %1 cannot be read: %2.").arg(name, file.errorString());
            return out;
        }
        if (n == 0)
            break; // the file became shorter meanwhile: what was read is the file
        filled += n;
    }
    // Cuts off the part of the buffer that was never filled: with a size of 1000 and 600 bytes
    // read, 600 remain. Without this, uninitialized bytes would be parsed.
    bytes.truncate(qsizetype(filled));
    file.close();
    // A file of size 0 also gets here and is reported as empty by the parser.
    return parseRunewordTable(bytes, path);
}

} // namespace runewords
