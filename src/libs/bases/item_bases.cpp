/*
 * Loads the table of item bases from a semicolon-separated file and answers questions about a
 * base's type, name and sockets. readBaseTable() fetches the bytes within a size bound and hands
 * them to parseBaseTable(), which checks the header and then takes one record per line:
 * splitFields() cuts it, and readBase() checks and converts the fields through a RecordReader. The
 * first bad record ends the reading; the bases before it are kept and the fault is reported as
 * Partial. Faults in the file or its header give Failed and no bases.
 */
#include "libs/bases/item_bases.h"

#include "libs/platform/bounded_file.h"
#include "libs/common/text.h"
#include "libs/runewords/runeword_search.h"
#include "libs/runewords/runeword_table.h"

#include <QDir>

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace bases {

// Same order as the Column enum below, because a field is found by its position. headerProblem()
// joins these names into the first line it expects, and faults quote them, so a change here
// changes the file format.
const std::array<const char *, kColumnCount> kColumns = {
    "Name",          "Code",           "Type",       "Kind",         "Class",           "TypeTree",
    "Tier",          "ItemLevel",      "RequiredLevel", "RequiredStrength", "RequiredDexterity", "Sockets",
    "InvSize",       "TypeSocketCaps", "Ethereal",   "ClassOnly",    "ExpansionOnly",   "Defense",
    "Block",         "Damage1h",       "Damage2h",   "DamageThrown"};

namespace {

// Positions in a record and in kColumns; a new column must go in at the same place in both.
// TierColumn has the longer name because a plain Tier would clash with the type Tier.
enum Column {
    Name, Code, Type, Kind, Class, TypeTree, TierColumn, ItemLevel, RequiredLevel, RequiredStrength,
    RequiredDexterity, Sockets, InvSize, TypeSocketCaps, Ethereal, ClassOnly, ExpansionOnly, Defense,
    Block, Damage1h, Damage2h, DamageThrown
};

// The codes of the game's item-type tree under weapons and armor, one bit each.
constexpr std::array<const char *, 53> kTypeCodes = {
    "weap", "mele", "miss", "thro", "comb", "blde", "blun", "sppl", "rod",  "swor", "mace",
    "staf", "orb",  "axe",  "taxe", "bow",  "abow", "xbow", "spea", "aspe", "jave", "ajav",
    "h2h",  "h2h2", "club", "knif", "tkni", "hamm", "pole", "scep", "wand", "armo", "tors",
    "helm", "circ", "pelt", "phlm", "shld", "shie", "ashd", "head", "grim", "seco", "clas",
    "amaz", "assn", "barb", "drui", "necr", "pala", "sorc", "warl", "tpot"};

// The pieces of `s` between the separators.
QList<QByteArrayView> splitView(QByteArrayView s, char sep)
{
    // n separators give n + 1 pieces, empty ones included, and an empty text gives one empty
    // piece. Callers rely on that to catch doubled separators. The pieces are views into `s`.
    QList<QByteArrayView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            parts.append(s.sliced(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

QString quoted(const QString &fileName)
{
    return QStringLiteral("\"") + QDir::toNativeSeparators(fileName) + QStringLiteral("\"");
}

// Plain digits only: no sign, blank or decimal point. Leading zeros pass, so "007" is 7.
std::optional<int> wholeNumber(QByteArrayView s, int lowest, int highest)
{
    // Six digits reach 999999 at most, so the sum below cannot overflow an int. A `highest` above
    // that could not be reached.
    if (s.isEmpty() || s.size() > 6)
        return std::nullopt;
    int value = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// Typed access to the fields of one record. Each check returns false on a bad field and leaves a
// message in fault(), so callers can chain checks with || and stop at the first fault. Columns are
// looked up without a bounds check: the record must have been found to have kColumnCount fields.
class RecordReader {
public:
    // The fields are held by reference and are themselves views into the file's bytes, so both
    // must outlive the reader.
    RecordReader(const std::vector<QByteArrayView> &fields, bool utf8) : m_fields(fields), m_utf8(utf8) {}

    QString text(int column) const
    {
        const QByteArrayView f = m_fields[size_t(column)];
        // The byte order mark at the start of the file decides the encoding for all records alike.
        return m_utf8 ? QString::fromUtf8(f) : text::decodeAnsi(f.data(), f.size());
    }
    QByteArrayView raw(int column) const { return m_fields[size_t(column)]; }

    // `out` is set only when the number is good; on a fault it keeps its value.
    bool number(int column, int lowest, int highest, int &out)
    {
        const std::optional<int> n = wholeNumber(raw(column), lowest, highest);
        if (!n)
            return fail(column, QStringLiteral("a whole number from %1 to %2").arg(lowest).arg(highest));
        out = *n;
        return true;
    }

    bool flag(int column, bool &out)
    {
        const QByteArrayView f = raw(column);
        // A text that is neither true nor FALSCH is a fault rather than a silent false, so a
        // misspelt flag does not slip through.
        out = runewords::IsTrueText(f);
        if (out || f.compare("FALSCH", Qt::CaseInsensitive) == 0)
            return true;
        return fail(column, QStringLiteral("WAHR or FALSCH"));
    }

    // "min-max" with min <= max, or empty.
    bool range(int column, Range &out)
    {
        const QByteArrayView f = raw(column);
        // Empty is valid and leaves `out` untouched, so the caller's Range keeps the values it
        // came with.
        if (f.isEmpty())
            return true;
        const qsizetype dash = f.indexOf('-');
        // The dash must have something before it. "-5" fails here, "3-" fails on the empty second
        // number, and "3-7-9" fails because "7-9" is not all digits.
        const std::optional<int> lo = dash > 0 ? wholeNumber(f.first(dash), 0, 99999) : std::nullopt;
        const std::optional<int> hi = dash > 0 ? wholeNumber(f.sliced(dash + 1), 0, 99999) : std::nullopt;
        if (!lo || !hi || *lo > *hi)
            return fail(column, QStringLiteral("empty or a range \"min-max\" of whole numbers"));
        out = Range{*lo, *hi, true};
        return true;
    }

    // "a<sep>b<sep>..." of `count` whole numbers from lowest to highest.
    bool numbers(int column, char sep, int count, int lowest, int highest, int *out, const QString &shape)
    {
        const QList<QByteArrayView> parts = splitView(raw(column), sep);
        // The count is checked before anything is written, so `out` needs room for `count` numbers
        // and no more.
        if (parts.size() != count)
            return fail(column, shape);
        for (int i = 0; i < count; ++i) {
            const std::optional<int> n = wholeNumber(parts[i], lowest, highest);
            if (!n)
                return fail(column, shape);
            // Written as it goes: "3/4/x" has stored 3 and 4 by the time it fails. Callers must
            // discard the target after a fault.
            out[i] = *n;
        }
        return true;
    }

    // Returns false in every case, so that a check can report and leave in one statement.
    bool fail(int column, const QString &wanted)
    {
        QString value = text(column);
        // Keeps a runaway field from filling the message.
        if (value.size() > 40)
            value = value.left(40) + QStringLiteral("...");
        // All three texts go into a single arg() call, which replaces the markers in one pass.
        // Chained calls would take a "%2" inside the file's own text for a marker.
        m_fault = QStringLiteral("its %1 must be %2, and it reads \"%3\"").arg(QLatin1String(kColumns[size_t(column)]), wanted, value);
        return false;
    }
    // For faults that do not fit the "must be ..., and it reads ..." form of fail().
    bool failWith(const QString &what)
    {
        m_fault = what;
        return false;
    }
    const QString &fault() const { return m_fault; }

private:
    const std::vector<QByteArrayView> &m_fields;
    bool m_utf8;
    QString m_fault;
};

// The text must match a kind's name exactly, letter case included. Kinds count from 1, which
// leaves 0 free for no match.
int kindOf(const QString &text)
{
    for (int k = 1; k <= runewords::kItemKindCount; ++k)
        if (runewords::itemKindText(k) == text)
            return k;
    return 0;
}

// ASCII ranges spelled out, so the answer does not depend on the locale and a byte of 0x80 or more
// is refused.
bool isCodeChar(char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Fills `b` until the first fault and may leave it half filled, so the caller drops it on false.
// `b` must come in fresh: the type codes are appended and their bits are added to what is there.
bool readBase(RecordReader &r, ItemBase &b)
{
    b.name = r.text(Name);
    if (b.name.trimmed().isEmpty())
        return r.failWith(QStringLiteral("its Name is empty"));
    b.code = r.text(Code);
    b.type = r.text(Type);
    b.kind = kindOf(r.text(Kind));
    if (b.kind == 0)
        return r.fail(Kind, QStringLiteral("one of the 17 item kinds, \"Armors\" to \"Wands\""));
    b.className = r.text(Class);

    const QList<QByteArrayView> codes = splitView(r.raw(TypeTree), ' ');
    for (QByteArrayView c : codes) {
        // The empty-piece test is what enforces a single blank: "weap  mele" splits into three
        // pieces with an empty one in the middle.
        if (c.isEmpty() || c.size() > 4 || !std::all_of(c.begin(), c.end(), isCodeChar))
            return r.fail(TypeTree, QStringLiteral("item-type codes of 1 to 4 letters or digits, one blank between them"));
        b.typeTree << QString::fromLatin1(c);
        // A code that kTypeCodes lacks is no fault. It stays in typeTree but sets no bit, so
        // matching by mask does not see it.
        if (const int bit = typeCodeBit(c); bit >= 0)
            b.typeMask |= quint64(1) << bit;
    }
    // value(0) gives an empty string for an empty list, where an index would be out of range.
    if (b.typeTree.value(0) != b.type)
        return r.failWith(QStringLiteral("its TypeTree must start with its Type \"%1\"").arg(b.type));

    const QByteArrayView tier = r.raw(TierColumn);
    // The tier is compared byte for byte, so "normal" is a fault.
    if (tier == "Normal")
        b.tier = Tier::Normal;
    else if (tier == "Exceptional")
        b.tier = Tier::Exceptional;
    else if (tier == "Elite")
        b.tier = Tier::Elite;
    else
        return r.fail(TierColumn, QStringLiteral("Normal, Exceptional or Elite"));

    int size[2] = {};
    // The || chain stops at the first failing column, so the fault names that one and is not
    // overwritten by a later check.
    if (!r.number(ItemLevel, 1, kMaxItemLevel, b.itemLevel) || !r.number(RequiredLevel, 0, kMaxItemLevel, b.requiredLevel)
        || !r.number(RequiredStrength, 0, 9999, b.requiredStrength)
        || !r.number(RequiredDexterity, 0, 9999, b.requiredDexterity) || !r.number(Sockets, 0, kMaxSockets, b.ownSockets)
        || !r.numbers(InvSize, 'x', 2, 1, 10, size, QStringLiteral("width x height, as \"2x3\""))
        || !r.numbers(TypeSocketCaps, '/', 3, 0, kMaxSockets, b.typeCaps.data(),
                      QStringLiteral("three socket counts, as \"3/4/6\"")))
        return false;
    // InvSize is width first: "2x3" gives width 2 and height 3, and socketLimitInRange()
    // multiplies them into the cells the item covers.
    b.invWidth = size[0];
    b.invHeight = size[1];
    b.classOnly = r.text(ClassOnly);
    if (!r.flag(Ethereal, b.canBeEthereal) || !r.flag(ExpansionOnly, b.expansionOnly) || !r.range(Defense, b.defense))
        return false;
    // Block may be empty, and then keeps its initial value; number() on its own would refuse the
    // empty field.
    if (!r.raw(Block).isEmpty() && !r.number(Block, 0, 100, b.block))
        return false;
    return r.range(Damage1h, b.damage1h) && r.range(Damage2h, b.damage2h) && r.range(DamageThrown, b.damageThrown);
}

// The first byte below 0x20 other than a tab, or -1.
qsizetype controlByte(QByteArrayView line) noexcept
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        // Without the cast, a char that is signed would make bytes from 0x80 up negative, and
        // accented letters would count as control characters.
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 && c != '\t')
            return i;
    }
    return -1;
}

} // namespace

QString tierText(Tier tier)
{
    switch (tier) {
    case Tier::Normal: return QStringLiteral("Normal");
    case Tier::Exceptional: return QStringLiteral("Exceptional");
    case Tier::Elite: return QStringLiteral("Elite");
    }
    // Reached only by a value outside the three tiers. With no default label, a compiler can warn
    // when a new tier lacks its case.
    return {};
}

QString Range::text() const
{
    return present ? QStringLiteral("%1-%2").arg(min).arg(max) : QString();
}

// The bit is the code's place in kTypeCodes, 0 to 52, so the mask fits a quint64; beyond 64 codes
// the callers' shifts would be undefined. Base masks and word masks both come from here, so they
// agree whatever the order. Letter case counts.
int typeCodeBit(QByteArrayView code) noexcept
{
    for (size_t i = 0; i < kTypeCodes.size(); ++i)
        if (code == kTypeCodes[i])
            return int(i);
    return -1;
}

int ItemBase::socketLimitInRange(int range) const noexcept
{
    if (range < 0 || range >= int(typeCaps.size()))
        return 0;
    // The tightest of three limits wins: the base's own sockets, its type's cap for the range, and
    // the cells it covers. With 6 own sockets, caps 3/4/6 and a size of 2x2, range 0 gives 3 and
    // range 2 gives 4.
    return std::min({ownSockets, typeCaps[size_t(range)], invWidth * invHeight});
}

int ItemBase::socketLimit(int level) const noexcept
{
    // An item cannot be below its base's level, so a lower `level` is answered as if it were that
    // level: 10 asked of a base of level 30 counts as 30.
    level = std::max(level, itemLevel);
    int range = 0;
    // Walks to the last range whose start is not above the level, which needs the starts in
    // ascending order. A level below the second start stays in range 0.
    while (range + 1 < int(kSocketRangeStart.size()) && level >= kSocketRangeStart[size_t(range) + 1])
        ++range;
    return socketLimitInRange(range);
}

int ItemBase::maxSockets() const noexcept
{
    int most = 0;
    // The limit changes only where a range starts, so these levels cover all others. Ranges below
    // the base's own level are no trap, because socketLimit() raises the level first.
    for (int start : kSocketRangeStart)
        most = std::max(most, socketLimit(start));
    return most;
}

namespace {

// The two names are the same, letter case and apostrophes aside, as in the runeword search:
// "jareds stone", and one typed with a typographic apostrophe, name Jared's Stone.
bool sameName(QStringView a, QStringView b) noexcept
{
    qsizetype i = 0;
    qsizetype j = 0;
    for (;;) {
        // Apostrophes are skipped on each side by itself. In "Jared's Stone" against "jareds
        // stone" the first index steps over position 5, and s meets s again.
        while (i < a.size() && runewords::isApostrophe(a[i].unicode()))
            ++i;
        while (j < b.size() && runewords::isApostrophe(b[j].unicode()))
            ++j;
        // Tested after the skipping, so an apostrophe at the end makes no difference. The names
        // are equal only if both run out together.
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        if (a[i] != b[j] && a[i].toCaseFolded() != b[j].toCaseFolded())
            return false;
        ++i;
        ++j;
    }
}

} // namespace

int BaseTable::indexOf(QStringView name) const noexcept
{
    const QStringView wanted = name.trimmed();
    // The first match in table order wins. The duplicate check in parseBaseTable() ignores letter
    // case but not apostrophes, so two loaded names can still be equal here.
    for (size_t i = 0; i < m_bases.size(); ++i)
        if (sameName(m_bases[i].name, wanted))
            return int(i);
    return -1;
}

QString BaseLoad::message() const
{
    switch (outcome) {
    case Outcome::Complete: return {};
    case Outcome::Failed: return problem + QStringLiteral(" No bases were loaded.");
    case Outcome::Partial:
        // A fault in the very first record leaves nothing, so the text then reads as it does for
        // Failed.
        if (kept == 0)
            return problem + QStringLiteral(" No bases were loaded.");
        if (kept == 1)
            return problem + QStringLiteral(" The one base before it was loaded.");
        return problem + QStringLiteral(" The %1 bases before it were loaded.").arg(kept);
    }
    return {};
}

// The table's length without the white space after its last record.
static qsizetype contentLength(QByteArrayView all)
{
    // The record loop runs to this length, so blank lines at the end of the file are not taken for
    // empty records, which are faults.
    qsizetype end = all.size();
    while (end > 0 && (all[end - 1] == ' ' || all[end - 1] == '\t' || all[end - 1] == '\r' || all[end - 1] == '\n'))
        --end;
    return end;
}

// What is wrong with the table's first line, `all`'s first `firstEnd` bytes: it must name the
// columns and end with CR LF; a null string when it does.
static QString headerProblem(QByteArrayView all, qsizetype contentEnd, qsizetype firstEnd, const QString &file)
{
    // The expected line is built from kColumns at each call, so the check follows the column list
    // by itself.
    const QByteArray header = QByteArray(kColumns[0]) + [] {
        QByteArray rest;
        for (size_t i = 1; i < kColumns.size(); ++i)
            rest += ';' + QByteArray(kColumns[i]);
        return rest;
    }();
    // With no line feed the whole content is the first line. The smaller of the two is taken
    // because contentEnd lies before firstEnd when nothing follows the header.
    QByteArrayView first = all.first(firstEnd < 0 ? contentEnd : std::min(firstEnd, contentEnd));
    const bool firstHasCr = first.endsWith('\r');
    if (firstHasCr)
        first.chop(1);
    if (first.compare(header, Qt::CaseInsensitive) != 0) {
        QString seen = text::decodeAnsi(first.data(), std::min<qsizetype>(first.size(), 60));
        // Control characters become blanks, so that a binary file cannot put line breaks or the
        // like into the message.
        for (QChar &c : seen)
            if (c.unicode() < 0x20)
                c = QLatin1Char(' ');
        return QStringLiteral("The bases table %1 is not a bases table: its first line must name the %2 "
                              "columns \"%3;...;%4\", and it reads \"%5%6\".")
            .arg(file, QString::number(kColumnCount), QLatin1String(kColumns.front()), QLatin1String(kColumns.back()),
                 seen, first.size() > 60 ? QStringLiteral("...") : QString());
    }
    // Complains only when content follows the header. For a header alone, contentLength() has
    // already cut the CR off, so its absence proves nothing; that file is reported as holding no
    // bases instead.
    if (firstEnd >= 0 && firstEnd < contentEnd && !firstHasCr)
        return QStringLiteral("The bases table %1 cannot be read: its lines must end with CR LF (a carriage "
                              "return, then a line feed), and they end with a line feed alone.")
            .arg(file);
    return {};
}

// The control character a record holds, as a fault; a null string when it holds none.
static QString controlByteProblem(QByteArrayView line)
{
    // The caller has already removed the CR that ends the record, so a CR found here lies within
    // the text.
    const qsizetype at = controlByte(line);
    if (at < 0)
        return {};
    if (line[at] == '\0')
        return QStringLiteral("it holds a NUL byte, so the file is not text in the ANSI code page");
    if (line[at] == '\r')
        return QStringLiteral("it holds a carriage return inside a field");
    return QStringLiteral("it holds the control character %1 inside a field")
        .arg(QStringLiteral("0x%1").arg(int(line[at]), 2, 16, QLatin1Char('0')));
}

// The record's fields at its semicolons, one more than a base has at the most.
static void splitFields(QByteArrayView line, std::vector<QByteArrayView> &fields)
{
    // clear() keeps the vector's storage, so one vector serves all records. The fields are views
    // into `line`.
    fields.clear();
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ';') {
            fields.push_back(line.sliced(start, i - start));
            start = i + 1;
            // One field too many is enough to show that the record is wrong; the rest of a line
            // full of semicolons need not be cut.
            if (fields.size() > size_t(kColumnCount))
                break;
        }
    }
}

// Works on bytes alone, and `fileName` serves only the messages. The header must pass before a
// record is read. Reading through to the end leaves the outcome as BaseLoad sets it initially; the
// two lambdas below set it for the other endings.
BaseLoad parseBaseTable(const QByteArray &bytes, const QString &fileName)
{
    BaseLoad out;
    const QString file = quoted(fileName);
    const bool utf8 = text::hasUtf8Bom(bytes);
    // Positions from here on count from after the 3 bytes of the mark, so they index `all` and not
    // `bytes`.
    const QByteArrayView all = QByteArrayView(bytes).sliced(utf8 ? 3 : 0);
    const auto failed = [&](const QString &problem) {
        out.outcome = BaseLoad::Outcome::Failed;
        out.problem = problem;
        return out;
    };

    const qsizetype contentEnd = contentLength(all);
    if (contentEnd == 0)
        return failed(QStringLiteral("The bases table %1 is empty.").arg(file));
    // Asked before the header check, which would also refuse such a file but only by quoting it as
    // unreadable text.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return failed(QStringLiteral("The bases table %1 cannot be read: it was saved as UTF-16, not as text in the "
                                     "ANSI code page.").arg(file));

    const qsizetype firstEnd = all.indexOf('\n');
    if (const QString problem = headerProblem(all, contentEnd, firstEnd, file); !problem.isNull())
        return failed(problem);

    std::vector<ItemBase> kept;
    QString named; // the name of the record being read, once its fields are known
    const auto partial = [&](int record, const QString &what) {
        out.outcome = BaseLoad::Outcome::Partial;
        const QString where = named.isEmpty() ? QString() : QStringLiteral(", \"%1\"").arg(named);
        out.problem = QStringLiteral("The bases table %1 cannot be read from record %2 (line %3%4) on: %5.")
                          .arg(file, QString::number(record), QString::number(record + 1), where, what);
        // The count must be taken before the next line moves the vector away.
        out.kept = int(kept.size());
        out.bases = BaseTable(std::move(kept));
        return out;
    };

    std::vector<QByteArrayView> fields;
    fields.reserve(kColumnCount + 1);
    std::unordered_map<QString, int> recordOfName; // case-folded name -> record
    // Without a line feed there is only the header, and starting at contentEnd skips the loop.
    qsizetype pos = firstEnd < 0 ? contentEnd : firstEnd + 1;
    while (pos < contentEnd) {
        // The number follows from the bases kept so far, since a record that is not kept ends the
        // reading.
        const int record = int(kept.size()) + 1;
        // Cleared for each record, or a fault found before the split would carry the name of the
        // record before.
        named.clear();
        if (record > kMaxRecords)
            return partial(record, QStringLiteral("the table holds more than %1 bases, the most it takes").arg(kMaxRecords));
        const qsizetype lf = all.indexOf('\n', pos);
        QByteArrayView line = all.sliced(pos, (lf < 0 ? all.size() : lf) - pos);
        // The last record: the file must end with its CR LF (white space after it aside).
        if (lf < 0 && !line.endsWith('\r'))
            return partial(record, QStringLiteral("the file ends inside it, before the CR LF that ends a record"));
        if (!line.endsWith('\r'))
            return partial(record, QStringLiteral("records must end with CR LF (a carriage return, then a line feed), "
                                                  "and it ends with a line feed alone"));
        line.chop(1);
        pos = lf < 0 ? all.size() : lf + 1;
        // Runs before the line is cut and decoded, so the name quoted in later faults is free of
        // control characters other than tabs.
        if (const QString problem = controlByteProblem(line); !problem.isNull())
            return partial(record, problem);
        if (line.isEmpty())
            return partial(record, QStringLiteral("it is an empty line"));
        splitFields(line, fields);
        // For messages only, hence trimmed and cut to 40 characters; base.name keeps the full
        // text. Set ahead of the field count so that this fault can name its record too. fields[0]
        // exists even for a line without a semicolon.
        named = (utf8 ? QString::fromUtf8(fields[0]) : text::decodeAnsi(fields[0].data(), fields[0].size())).trimmed().left(40);
        if (fields.size() != size_t(kColumnCount))
            return partial(record, QStringLiteral("it has %1 fields, and a base has %2 (Name to DamageThrown)")
                                       .arg(fields.size() > size_t(kColumnCount) ? QStringLiteral("more than %1").arg(kColumnCount)
                                                                                 : QString::number(fields.size()),
                                            QString::number(kColumnCount)));
        RecordReader reader(fields, utf8);
        ItemBase base;
        if (!readBase(reader, base))
            return partial(record, reader.fault());
        // try_emplace() leaves an existing entry alone, so on a repeat `seen` still holds the
        // number of the first record with that name. The key is case-folded: "Cap" and "CAP" are a
        // repeat.
        const auto [seen, fresh] = recordOfName.try_emplace(base.name.toCaseFolded(), record);
        if (!fresh)
            return partial(record, QStringLiteral("it repeats the name \"%1\" of record %2").arg(base.name).arg(seen->second));
        kept.push_back(std::move(base));
    }
    // Reached only when nothing followed the header, as a bad first record has already returned as
    // Partial.
    if (kept.empty())
        return failed(QStringLiteral("The bases table %1 names its columns but holds no bases.").arg(file));
    out.kept = int(kept.size());
    out.bases = BaseTable(std::move(kept));
    return out;
}

// Each way the reading can fail is turned into a reason in `why`; when that stays empty the bytes
// go to the parser, which makes a BaseLoad of its own.
BaseLoad readBaseTable(const QString &path)
{
    BaseLoad out;
    out.outcome = BaseLoad::Outcome::Failed;
    const QString file = quoted(path);
    using Outcome = files::BoundedRead::Outcome;
    // An empty path is not handed to the file reader; a default result stands in and the first
    // branch below reports it.
    const files::BoundedRead read = path.isEmpty() ? files::BoundedRead{} : files::readBoundedFile(path, kMaxFileBytes);
    QString why;
    if (path.isEmpty())
        why = QStringLiteral("no file was named");
    else if (read.outcome == Outcome::Absent)
        why = QStringLiteral("the file does not exist");
    else if (read.outcome == Outcome::Folder)
        why = QStringLiteral("it is a folder, not a file");
    else if (read.outcome == Outcome::NotOrdinary)
        why = QStringLiteral("it is not an ordinary file");
    else if (read.outcome == Outcome::Failed)
        why = read.error;
    else if (read.outcome == Outcome::TooLarge && read.size > kMaxFileBytes)
        why = QStringLiteral("at %1 KB it is far larger than any bases table (at most %2 KB)")
                  .arg(read.size / 1024)
                  .arg(kMaxFileBytes / 1024);
    else if (read.outcome == Outcome::TooLarge) // it grew past the bound while it was read
        why = QStringLiteral("it is larger than any bases table (at most %1 KB)").arg(kMaxFileBytes / 1024);
    if (!why.isEmpty()) {
        out.problem = QStringLiteral("The bases table %1 cannot be read: %2.").arg(file, why);
        return out;
    }
    return parseBaseTable(read.bytes, path);
}

} // namespace bases
