/*
 * Turns the bytes of a semicolon-separated runeword table into compact rows, and turns those rows
 * back into full records. Reading goes from the bounded file read to the parser, which takes one
 * record at a time through a FieldReader and packs its flags into bit masks. Names and recipe
 * texts are moved together at the start of the file's own buffer; a row keeps only an offset and
 * two sizes into it, and text is decoded when asked for. The first record that cannot be read
 * stops the parser: the rows before it are kept, and the problem is worded for the user. Tables
 * built from records in memory use the same row layout, with UTF-8 text.
 */
#include "libs/runewords/runeword_table.h"

#include "libs/platform/bounded_file.h"
#include "libs/common/runes.h"
#include "libs/common/text.h"

#include <QDir>
#include <QLocale>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace runewords {
namespace {

// Kind k is at index k - 1. The order is tied to the file's columns, where field 37 + k is the
// flag of kind k, and to the bare kind numbers in familyHolds, so it cannot be changed on its own.
constexpr std::array<const char *, kItemKindCount> kKindTexts = {
    "Armors", "Helms",   "Swords", "Maces", "Staves",  "Orbs",     "Axes",     "Bows",  "Shields",
    "Spears", "Claws",   "Clubs",  "Daggers", "Hammers", "Polearms", "Scepters", "Wands"};

// A fixed ASCII set, independent of the locale. It decides both what toNumber skips and where the
// content of the whole table ends.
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
    // An empty or blank field ends here, and so does a sign with no digit after it.
    if (i == n)
        return 0;
    long value = 0;
    for (; i < n; ++i) {
        const char c = field[i];
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value never grows beyond 32768 * 10 + 9 = 327689 and cannot
        // overflow, however long the field is. 32768 itself has to pass here because it is the
        // magnitude of -32768; without a minus sign it is turned down by the range test below.
        if (value > 32768)
            return 0;
    }
    if (negative)
        value = -value;
    if (value > 32767)
        return 0;
    return static_cast<qint16>(value);
}

// The English locale is fixed so that 32766 reads "32,766" on every system, as it is spelled in
// the literal messages.
QString grouped(qsizetype n)
{
    return QLocale(QLocale::English).toString(qint64(n));
}

QString quoted(const QString &fileName)
{
    return QStringLiteral("\"") + QDir::toNativeSeparators(fileName) + QStringLiteral("\"");
}

// Names a 1-based field for the error messages. After the four leading fields come runes 1 to 33
// in fields 5 to 37, kinds 1 to 17 in 38 to 54 and the ladder columns in 55 to 58. Field 37 gives
// rune 33, field 38 gives "Armors", and field 58 gives index 58 - 54 - 1 = 3, "NotOffLadder". The
// clamp keeps larger numbers inside the array.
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
    if (field <= 37)
        return QStringLiteral("the flag of the %1 rune").arg(runes::name(field - 4));
    if (field <= kFieldCount)
        return QStringLiteral("the flag of %1").arg(itemKindText(field - 37));
    static constexpr const char *kLadderFields[] = {"FirstLadderSeason", "LastLadderSeason", "NotOnLadder",
                                                    "NotOffLadder"};
    return QString::fromLatin1(kLadderFields[std::clamp(field - kFieldCount - 1, 0, 3)]);
}

// True when a byte lies in 0x80..0x9F. Eight bytes at a time: most files are plain ASCII.
bool holdsAnsiOnlyBytes(QByteArrayView bytes) noexcept
{
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    for (; end - p >= 8; p += 8) {
        quint64 word;
        // Copied rather than read through a cast pointer, since p need not be aligned for a
        // quint64.
        std::memcpy(&word, p, 8);
        // The mask only finds bytes of 0x80 and above. Such a word still needs the look at each
        // byte, because 0xA0 to 0xFF, for example 0xE4, do not count.
        if (!(word & 0x8080808080808080ULL))
            continue;
        for (int i = 0; i < 8; ++i) {
            const auto b = static_cast<unsigned char>(p[i]);
            if (b >= 0x80 && b <= 0x9F)
                return true;
        }
    }
    for (; p < end; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        if (b >= 0x80 && b <= 0x9F)
            return true;
    }
    return false;
}

// How the reading of one record ended. CutShort: the bytes ran out before the field's semicolon or
// carriage return. FewerFields: a flag field ran over a line break. MoreFields: semicolons follow
// field 54, but not as many as the ladder columns need. LineFeedEnd: a line feed turned up before
// the carriage return that closes the last field.
enum class RecordEnd { Read, CutShort, FewerFields, MoreFields, LineFeedEnd };

// The views point into the file's buffer and own nothing. They must be used before the parser
// moves texts over those bytes or gives the buffer away.
struct RecordRead {
    RecordEnd end = RecordEnd::Read;
    int field = 0;               // the field that was cut short or broke the record
    int fields = kFieldCount;    // the fields counted in a record with too many
    QByteArrayView openField;    // a cut-short field's text up to the end of the file
    QByteArrayView name;
    QByteArrayView recipeText;
};

// A short field is scanned once for both bytes; a longer one is worth two memchr calls.
bool holdsLineBreak(QByteArrayView f) noexcept
{
    if (f.size() <= 16)
        return std::any_of(f.begin(), f.end(), [](char c) { return c == '\r' || c == '\n'; });
    return std::memchr(f.data(), '\r', size_t(f.size())) || std::memchr(f.data(), '\n', size_t(f.size()));
}

// A ladder season: a whole number 1..kMaxLadderSeason, blanks around it allowed; 0 for an
// empty field, -1 for anything else.
int toSeason(QByteArrayView field) noexcept
{
    const QByteArrayView t = field.trimmed();
    if (t.isEmpty())
        return 0;
    // The digit test also turns away signs: toNumber would take "+5" as 5. At most three digits
    // are allowed, so "007" is season 7 but "0007" is refused.
    if (t.size() > 3 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    const int season = toNumber(t);
    return season >= 1 && season <= kMaxLadderSeason ? season : -1;
}

// Fields 55 to 58 ("first;last;notOnLadder;notOffLadder"), three semicolons between them.
// Seasons that make no sense leave the record as written.
template <class Entry>
void readLadderColumns(QByteArrayView fields, Entry &entry)
{
    // The caller must have counted exactly three semicolons. With fewer, indexOf would give -1 and
    // the slices below would be out of range.
    std::array<QByteArrayView, 4> part;
    for (int i = 0; i < 3; ++i) {
        const qsizetype semicolon = fields.indexOf(';');
        part[size_t(i)] = fields.first(semicolon);
        fields = fields.sliced(semicolon + 1);
    }
    part[3] = fields;
    const int first = toSeason(part[0]);
    const int last = toSeason(part[1]);
    // Both seasons may be empty, and a first season may stand without a last one. A last season
    // needs a first that is not later: "3;5" and "3;" are accepted, ";5" and "5;3" are not. On a
    // refusal the two flags are dropped as well and kLadderPresent is not set, so the row counts
    // as having no ladder columns.
    if (first < 0 || last < 0 || (last > 0 && (first == 0 || last < first)))
        return;
    entry.firstSeason = quint8(first);
    entry.lastSeason = quint8(last);
    entry.ladderFlags = Entry::kLadderPresent | (IsTrueText(part[2]) ? Entry::kNotOnLadder : 0)
                        | (IsTrueText(part[3]) ? Entry::kNotOffLadder : 0);
}

// A flag field ends at a semicolon and holds "WAHR", "FALSCH" or nothing in any file this
// program or a spreadsheet writes. One that holds a line break took the end of its record
// and the start of the next: the record has fewer fields than it must.
template <class Entry>
RecordRead readRecord(FieldReader &reader, Entry &entry)
{
    // Fills the entry field by field in file order, so after any result but Read it is only partly
    // filled and must be thrown away. The text offset and sizes are not set here; the parser sets
    // them once it has moved the texts.
    RecordRead r;
    QByteArrayView f;
    // f is captured by reference: when ReadField fails it leaves the rest of the file in f, and
    // that becomes openField.
    auto cut = [&](int field) {
        r.end = RecordEnd::CutShort;
        r.field = field;
        r.openField = f;
        return r;
    };
    auto broken = [&](RecordEnd end, int field) {
        r.end = end;
        r.field = field;
        return r;
    };
    if (!reader.ReadField(f))
        return cut(1);
    entry.number = toNumber(f);
    if (!reader.ReadField(f))
        return cut(2);
    r.name = f;
    if (!reader.ReadField(f))
        return cut(3);
    // Neither the name nor the recipe text is checked for line breaks. Only a semicolon ends them,
    // which is what lets a recipe run over several lines.
    r.recipeText = f;
    if (!reader.ReadField(f))
        return cut(4);
    entry.active = IsTrueText(f);
    // Only a field that is not true is searched for a line break; the rune and kind loops below do
    // the same.
    if (!entry.active && holdsLineBreak(f))
        return broken(RecordEnd::FewerFields, 4);
    quint64 runeMask = 0;
    for (int rune = 1; rune <= runes::kRuneCount; ++rune) {
        if (!reader.ReadField(f))
            return cut(4 + rune);
        if (IsTrueText(f))
            runeMask |= runeBit(rune);
        else if (holdsLineBreak(f))
            return broken(RecordEnd::FewerFields, 4 + rune);
    }
    entry.runes = runeMask;
    quint32 kindMask = 0;
    // Stops one kind early: kinds 1 to 16 end at a semicolon, while the flag of kind 17 is the
    // record's last field and ends at the carriage return.
    for (int kind = 1; kind < kItemKindCount; ++kind) {
        if (!reader.ReadField(f))
            return cut(37 + kind);
        if (IsTrueText(f))
            kindMask |= kindBit(kind);
        else if (holdsLineBreak(f))
            return broken(RecordEnd::FewerFields, 37 + kind);
    }
    if (!reader.ReadLastField(f))
        return cut(kFieldCount);
    // Whatever stands before the carriage return arrives as one field. If it is not simply a true
    // flag, it may hold a swallowed line or the ladder columns, so those are looked for first.
    if (!IsTrueText(f)) {
        if (f.contains('\n'))
            return broken(RecordEnd::LineFeedEnd, kFieldCount);
        const qsizetype semicolon = f.indexOf(';');
        if (semicolon >= 0) {
            const QByteArrayView ladder = f.sliced(semicolon + 1);
            // Counts the first semicolon as well as those behind it. For "WAHR;1;5;;" the rest is
            // "1;5;;" with three semicolons: 54 + 1 + 3 = 58 fields, a record with ladder columns.
            r.fields = kFieldCount + 1 + int(std::count(ladder.begin(), ladder.end(), ';'));
            if (r.fields != kFieldCountWithLadder)
                return broken(RecordEnd::MoreFields, kFieldCount);
            readLadderColumns(ladder, entry);
            // Cut back to the flag of kind 17 alone, which is tested next.
            f = f.first(semicolon);
        }
    }
    if (IsTrueText(f))
        kindMask |= kindBit(kItemKindCount);
    entry.kinds = kindMask;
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
    // Kinds 1, 2 and 9 are Armors, Helms and Shields. Every other valid kind is a weapon, and 8,
    // Bows, is the one missile weapon. A kind out of range belongs to no family, not even All.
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
    // The whole text has to match: "wahr" is true, but the same word with a blank beside it is
    // not.
    return text.compare(QLatin1String("WAHR"), Qt::CaseInsensitive) == 0;
}

// Most fields are short flags: a look at the next 64 bytes, 16 at a time, is quicker than a
// call; longer fields go to memchr.
static const char *findByte(const char *from, const char *end, char wanted) noexcept
{
    const char *p = from;
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(wanted);
    for (int i = 0; i < 4 && end - p >= 16; ++i, p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // Bit i of hits stands for byte i of the block, so the lowest set bit is the first match:
        // hits of 0x0120 has bits 5 and 8 set and gives p + 5.
        const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(block, pattern));
        if (hits)
            return p + __builtin_ctz(unsigned(hits));
    }
#else
    for (const char *quick = end - p > 16 ? p + 16 : end; p < quick; ++p)
        if (*p == wanted)
            return p;
#endif
    // A tail under 16 bytes is walked one byte at a time, as a block load there would read past
    // end.
    if (end - p < 16) {
        for (; p < end; ++p)
            if (*p == wanted)
                return p;
        return nullptr;
    }
    return static_cast<const char *>(std::memchr(p, wanted, size_t(end - p)));
}

// The field from `pos` up to the byte `stop`, `pos` left just past it; without one, the rest,
// `pos` left at `end`, and false.
static bool takeField(const char *&pos, const char *end, char stop, QByteArrayView &field) noexcept
{
    // At the end of the data nothing is found, so the field comes out empty and the result is
    // false.
    const char *at = findByte(pos, end, stop);
    if (!at) {
        field = QByteArrayView(pos, end - pos);
        pos = end;
        return false;
    }
    field = QByteArrayView(pos, at - pos);
    pos = at + 1;
    return true;
}

bool FieldReader::ReadField(QByteArrayView &field) noexcept
{
    return takeField(m_pos, m_end, ';', field);
}

bool FieldReader::ReadLastField(QByteArrayView &field) noexcept
{
    if (!takeField(m_pos, m_end, '\r', field))
        return false;
    // A carriage return that is the very last byte still ends the record; there is just nothing
    // left to skip.
    if (m_pos < m_end)
        ++m_pos; // the line feed, skipped unlooked-at
    return true;
}

QString TableLoad::message() const
{
    // Each ending continues the sentence in problem, and "before it" refers to the record named
    // there. A partial load that kept nothing reads the same as a failed one.
    switch (outcome) {
    case Outcome::Complete: return {};
    case Outcome::Failed: return problem + QStringLiteral(" No runewords were loaded.");
    case Outcome::Partial:
        if (kept == 0)
            return problem + QStringLiteral(" No runewords were loaded.");
        if (kept == 1)
            return problem + QStringLiteral(" The one record before it was loaded.");
        return problem + QStringLiteral(" The %1 records before it were loaded.").arg(grouped(kept));
    }
    return {};
}

// --- RunewordRecord and RunewordTable ----------------------------------------------------

quint64 RunewordRecord::runeMask() const noexcept
{
    // Index 0 of Runes is not used, as runes are numbered from 1; the same holds for Kinds below.
    quint64 mask = 0;
    for (int n = 1; n <= runes::kRuneCount; ++n)
        if (Runes[size_t(n)])
            mask |= runeBit(n);
    return mask;
}

quint32 RunewordRecord::kindMask() const noexcept
{
    quint32 mask = 0;
    for (int k = 1; k <= kItemKindCount; ++k)
        if (Kinds[size_t(k)])
            mask |= kindBit(k);
    return mask;
}

bool needsAnsiDecoding(QByteArrayView bytes) noexcept
{
    return holdsAnsiOnlyBytes(bytes);
}

QString RunewordTable::decode(QByteArrayView bytes) const
{
    if (m_encoding == TextEncoding::Utf8)
        return QString::fromUtf8(bytes);
    // Windows-1252 differs from Latin-1 only in 0x80..0x9F: a text without those bytes takes
    // Qt's fast Latin-1 conversion.
    if (!holdsAnsiOnlyBytes(bytes))
        return QString::fromLatin1(bytes);
    return text::decodeAnsi(bytes.data(), bytes.size());
}

RunewordRecord RunewordTable::record(int row) const
{
    // Unpacks one row, the reverse of what fromRecords packs. The texts are decoded anew on each
    // call; decoded() keeps the results.
    RunewordRecord r;
    r.Number = number(row);
    r.Name = name(row);
    r.RecipeText = recipeText(row);
    r.Active = active(row);
    const quint64 needs = runeMask(row);
    for (int n = 1; n <= runes::kRuneCount; ++n)
        r.Runes[size_t(n)] = needs & runeBit(n);
    const quint32 kinds = kindMask(row);
    for (int k = 1; k <= kItemKindCount; ++k)
        r.Kinds[size_t(k)] = kinds & kindBit(k);
    r.Ladder = ladder(row);
    return r;
}

LadderColumns RunewordTable::ladder(int row) const noexcept
{
    // The row is not checked, so it must lie within 0 to count() - 1.
    const Entry &e = m_entries[size_t(row)];
    LadderColumns c;
    c.present = e.ladderFlags & Entry::kLadderPresent;
    c.firstSeason = e.firstSeason;
    c.lastSeason = e.lastSeason;
    c.notOnLadder = e.ladderFlags & Entry::kNotOnLadder;
    c.notOffLadder = e.ladderFlags & Entry::kNotOffLadder;
    return c;
}

int RunewordTable::lastNamedSeason() const noexcept
{
    int last = 0;
    // First seasons count too, because a row may have no last season: one with first 6 and last 0
    // still names season 6. The result is 0 when no row names a season.
    for (const Entry &e : m_entries)
        last = std::max({last, int(e.firstSeason), int(e.lastSeason)});
    return last;
}

const std::vector<RunewordRecord> &RunewordTable::decoded() const
{
    // Built on the first call and kept, so later calls return the same vector without decoding
    // again.
    if (!m_decodedMade) {
        m_decoded.reserve(m_entries.size());
        for (int row = 0; row < count(); ++row)
            m_decoded.push_back(record(row));
        m_decodedMade = true;
    }
    return m_decoded;
}

// Fills a table's private parts for the loader and fromRecords().
struct TableBuilder {
    using Entry = RunewordTable::Entry;
    // These hand out references, so the parser writes straight into the table it will return.
    static QByteArray &text(RunewordTable &t) { return t.m_text; }
    static std::vector<Entry> &entries(RunewordTable &t) { return t.m_entries; }
    static void setEncoding(RunewordTable &t, TextEncoding e) { t.m_encoding = e; }
};

RunewordTable RunewordTable::fromRecords(const std::vector<RunewordRecord> &records)
{
    RunewordTable t;
    // UTF-8 can hold any character of a QString, which an ANSI code page cannot.
    t.m_encoding = TextEncoding::Utf8;
    t.m_entries.reserve(records.size());
    for (const RunewordRecord &r : records) {
        const QByteArray nameUtf8 = r.Name.toUtf8();
        const QByteArray recipeUtf8 = r.RecipeText.toUtf8();
        Entry e;
        e.runes = r.runeMask();
        e.kinds = r.kindMask();
        e.number = r.Number;
        e.active = r.Active;
        if (r.Ladder.present) {
            // Clamped before it is narrowed to a byte, where 300 would otherwise wrap to 44.
            // Unlike the file reader, this does not compare the first season with the last.
            e.firstSeason = quint8(std::clamp(r.Ladder.firstSeason, 0, kMaxLadderSeason));
            e.lastSeason = quint8(std::clamp(r.Ladder.lastSeason, 0, kMaxLadderSeason));
            e.ladderFlags = Entry::kLadderPresent | (r.Ladder.notOnLadder ? Entry::kNotOnLadder : 0)
                            | (r.Ladder.notOffLadder ? Entry::kNotOffLadder : 0);
        }
        // Taken before the texts are appended, so it is where the name begins. The recipe text
        // must follow the name directly, since only one offset is stored for both.
        e.textBegin = quint32(t.m_text.size());
        e.nameSize = quint32(nameUtf8.size());
        e.recipeSize = quint32(recipeUtf8.size());
        t.m_text += nameUtf8;
        t.m_text += recipeUtf8;
        t.m_entries.push_back(e);
    }
    return t;
}

// --- the loader ------------------------------------------------------------------------

namespace {

// The problem of a record that could not be read; `restOfFile` runs from its first byte on.
QString recordProblem(const RecordRead &read, QByteArrayView restOfFile, const QString &fileName,
                      const QString &record)
{
    const QString file = quoted(fileName);
    const QString field = QString::number(read.field);
    // Both arguments go in with a single arg call, and later pieces fill in their own placeholders
    // before being joined on. A file name that contains "%1" is therefore left as it is.
    const QString unreadableFrom = QStringLiteral("The runeword table %1 cannot be read from record %2 on: ").arg(file, record);
    const QString fewerFields = unreadableFrom
                                + QStringLiteral("record %1 has fewer than 54 fields (its line ends inside field %2, %3).")
                                      .arg(record, field, fieldName(read.field));
    switch (read.end) {
    case RecordEnd::Read: return {};
    case RecordEnd::CutShort:
        // Has to come first. In a file with line feeds alone, the last field of the record finds
        // no carriage return and runs to the end of the file, which would otherwise be reported as
        // a file cut short.
        if (read.openField.contains('\n') && !restOfFile.contains('\r'))
            return unreadableFrom + QStringLiteral("records must end with CR LF (a carriage return, then a line "
                                                   "feed), and its lines end with a line feed alone.");
        // Covers the flag fields that end at a semicolon, 4 to 53. Fields 2 and 3 are left out
        // because line breaks are allowed in them.
        if (read.field >= 4 && read.field < kFieldCount && holdsLineBreak(read.openField))
            return fewerFields; // the file ends in a flag field that ran over the end of its line
        // A final record that has its whole last flag but no carriage return after it also ends
        // here.
        if (read.field == kFieldCount)
            return QStringLiteral("The runeword table %1 is cut short in record %2: the file ends before the carriage "
                                  "return that ends the record's last field.")
                .arg(file, record);
        return QStringLiteral("The runeword table %1 is cut short in record %2: the file ends inside field %3 of 54 "
                              "(%4), before its semicolon.")
            .arg(file, record, field, fieldName(read.field));
    case RecordEnd::FewerFields: return fewerFields;
    case RecordEnd::MoreFields:
        // 55 to 57 fields fall in here and 59 or more below; exactly 58 is accepted by readRecord
        // and does not get this far.
        if (read.fields < kFieldCountWithLadder)
            return unreadableFrom + QStringLiteral("record %1 has more than 54 fields (a semicolon follows its last "
                                                   "field, %2) but fewer than the 58 of a record with the ladder "
                                                   "seasons.")
                                        .arg(record, fieldName(kFieldCount));
        return unreadableFrom
               + QStringLiteral("record %1 has more than 58 fields (a semicolon follows its last field, %2).")
                     .arg(record, fieldName(kFieldCountWithLadder));
    case RecordEnd::LineFeedEnd:
        return unreadableFrom + QStringLiteral("records must end with CR LF (a carriage return, then a line feed), "
                                               "and record %1 ends with a line feed alone.")
                                    .arg(record);
    }
    return {};
}

} // namespace

TableLoad parseRunewordTable(QByteArray bytes, const QString &fileName)
{
    TableLoad out;
    const bool utf8 = text::hasUtf8Bom(bytes);
    // Only used to explain a NUL byte further down; the byte order mark alone does not stop the
    // load.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    TableBuilder::setEncoding(out.records, utf8 ? TextEncoding::Utf8 : TextEncoding::Ansi);
    // The buffer is written in place below (each record's texts moved down to the end of the
    // previous one's), so it must be this table's own.
    char *const base = bytes.data();
    const QByteArrayView all = QByteArrayView(base, bytes.size()).sliced(utf8 ? 3 : 0);

    // Blank lines and white space after the last record are not a record.
    qsizetype contentEnd = all.size();
    while (contentEnd > 0 && isBlank(all[contentEnd - 1]))
        --contentEnd;
    if (contentEnd == 0) {
        out.outcome = TableLoad::Outcome::Failed;
        out.problem = QStringLiteral("The runeword table %1 is empty.").arg(quoted(fileName));
        return out;
    }

    std::vector<TableBuilder::Entry> &entries = TableBuilder::entries(out.records);
    // A record takes at least 54 bytes: enough room for every record the file can hold.
    // Pages of the reserve that stay unused are never touched, so cost no memory.
    entries.reserve(size_t(std::min<qsizetype>(kMaxRecords, all.size() / kFieldCount + 1)));

    // Counted from base, not from `all`, so the gathered texts also overwrite a UTF-8 byte order
    // mark.
    qsizetype kept = 0; // bytes of names and texts gathered at the start of the buffer
    // Must be the last step before returning: it shrinks the buffer and moves it into the table,
    // after which `all`, the reader and the views of the record no longer point at valid text.
    // Problems are therefore worded before it is called.
    const auto finish = [&](TableLoad::Outcome outcome) {
        out.outcome = outcome;
        out.kept = int(entries.size());
        bytes.truncate(kept);
        bytes.squeeze(); // gives the pages of the rest back
        TableBuilder::text(out.records) = std::move(bytes);
    };

    // Reads all the bytes, not just those up to contentEnd: the carriage return of the last record
    // is itself blank and lies beyond contentEnd, yet ReadLastField needs it. contentEnd only
    // decides whether another record starts.
    FieldReader reader(all);
    while (reader.offset() < contentEnd) {
        const qsizetype recordNumber = qsizetype(entries.size()) + 1;
        // Tested only when more content follows, so a table of exactly 32,766 records still loads
        // as Complete.
        if (recordNumber > kMaxRecords) {
            out.problem = QStringLiteral("The runeword table %1 holds more than 32,766 records, the most it can hold; "
                                         "reading stopped at record %2.")
                              .arg(quoted(fileName), grouped(recordNumber));
            finish(TableLoad::Outcome::Partial);
            return out;
        }
        const qsizetype start = reader.offset();
        TableBuilder::Entry entry;
        const RecordRead read = readRecord(reader, entry);
        // Looked for in the record just read, while its bytes are still in the cache.
        const bool holdsNul = std::memchr(all.data() + start, 0, size_t(reader.offset() - start)) != nullptr;
        const QString record = grouped(recordNumber);
        // Comes before the record's own problem. UTF-16 text is full of NUL bytes ("1;" may be
        // stored as 31 00 3B 00) and usually breaks the record too, but the NUL is the more useful
        // thing to report.
        if (holdsNul) {
            out.problem = QStringLiteral("The runeword table %1 holds a NUL byte in record %2, so it is not a text "
                                         "file in the ANSI code page%3.")
                              .arg(quoted(fileName), record,
                                   utf16 ? QStringLiteral(" (it was saved as UTF-16)") : QString());
            finish(TableLoad::Outcome::Partial);
            return out;
        }
        if (read.end != RecordEnd::Read) {
            out.problem = recordProblem(read, all.sliced(start), fileName, record);
            finish(TableLoad::Outcome::Partial);
            return out;
        }
        // The name and the recipe text go down to the end of the texts kept so far; the bytes
        // there have all been read already.
        const qsizetype nameSize = read.name.size();
        const qsizetype recipeSize = read.recipeText.size();
        // The target never passes the source, because the kept texts are shorter than the bytes
        // already read. The name goes first and ends before the recipe text begins, so it cannot
        // overwrite it. For a file starting "1;Abc;Text;" the name moves from 2 to 0 and the text
        // from 6 to 3; kept becomes 7, the next record's textBegin. The ranges may overlap, hence
        // memmove.
        char *const to = base + kept;
        if (to != read.name.data())
            std::memmove(to, read.name.data(), size_t(nameSize));
        std::memmove(to + nameSize, read.recipeText.data(), size_t(recipeSize));
        // Offsets and sizes are 32 bits wide, so kMaxFileBytes has to stay below 4 GiB.
        entry.textBegin = quint32(kept);
        entry.nameSize = quint32(nameSize);
        entry.recipeSize = quint32(recipeSize);
        kept += nameSize + recipeSize;
        entries.push_back(entry);
    }
    finish(TableLoad::Outcome::Complete);
    return out;
}

TableLoad readRunewordTable(const QString &path)
{
    TableLoad out;
    // Set in advance, so each early return below only has to fill in the problem.
    out.outcome = TableLoad::Outcome::Failed;
    const QString name = quoted(path);
    if (path.isEmpty()) {
        out.problem = QStringLiteral("No runeword table was named.");
        return out;
    }
    using Outcome = files::BoundedRead::Outcome;
    files::BoundedRead file = files::readBoundedFile(path, kMaxFileBytes);
    const QString cannot = QStringLiteral("The runeword table %1 cannot be read: ").arg(name);
    switch (file.outcome) {
    case Outcome::Read: break;
    case Outcome::Absent: out.problem = cannot + QStringLiteral("the file does not exist."); return out;
    case Outcome::Folder: out.problem = cannot + QStringLiteral("it is a folder, not a file."); return out;
    case Outcome::NotOrdinary: out.problem = cannot + QStringLiteral("it is not an ordinary file."); return out;
    // The full stop is added here, so the error text is expected without one.
    case Outcome::Failed: out.problem = cannot + file.error + u'.'; return out;
    case Outcome::TooLarge:
        // The larger of the two values is shown, so the size in the message is never below the
        // limit, whatever size was reported.
        out.problem = cannot + QStringLiteral("at %1 MB it is far larger than any runeword table (at most %2 MB).")
                                   .arg(QString::number(std::max(file.size, kMaxFileBytes + 1) / (1024 * 1024)),
                                        QString::number(kMaxFileBytes / (1024 * 1024)));
        return out;
    }
    // The path only serves the messages from here on. The bytes are moved in, so the parser can
    // work in this buffer without copying the file.
    return parseRunewordTable(std::move(file.bytes), path);
}

} // namespace runewords
