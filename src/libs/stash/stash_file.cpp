/*
 * Converts the stash's rune counts and favourite names to and from a small text file, and looks
 * after the files beside it. Reading goes from readStashFile to parseStashFile, which feeds a
 * StashLines object one trimmed line at a time and, after the last line, asks it what is missing.
 * A result is either complete or unreadable with a reason, so a damaged file is not mistaken for a
 * stash of zeros. Writing builds all the bytes first, checks them against the reader's limits, and
 * then hands them to the atomic writer.
 */
#include "libs/stash/stash_file.h"

#include "libs/platform/bounded_file.h"
#include "libs/common/runes.h"
#include "libs/common/text.h"
#include "libs/platform/data_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>

#include <cstdlib>

namespace stash {

QString stashFilePath(QString *shown)
{
    QString shownFolder;
    const QString folder = datafiles::appDataFolder(&shownFolder);
    // Filled in even when the real folder is empty, so a message can still say where the stash
    // would be.
    if (shown)
        *shown = QDir(shownFolder).filePath(QStringLiteral("stash.ini"));
    // An empty folder must stay an empty path: QDir of an empty string means the current
    // directory, and the stash would land there.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("stash.ini"));
}

QByteArray stashFileBytes(const RuneCounts &counts, const QStringList &favourites)
{
    QByteArray out = "[Stash]\r\nFormat=2\r\n";
    for (int n = 1; n <= runes::kRuneCount; ++n)
        out += runes::name(n).toLatin1() + '=' + QByteArray::number(clampRuneCount(counts[size_t(n)])) + "\r\n";
    // Repeats go before Count is written, because the reader refuses a name given twice and a
    // Count that differs from the names that follow. Sorting makes the same set of favourites give
    // the same bytes.
    QStringList names = favourites;
    names.sort();
    names.removeDuplicates();
    out += "[Favourites]\r\nCount=" + QByteArray::number(names.size()) + "\r\n";
    for (const QString &name : std::as_const(names))
        out += "Word=" + favouriteText(name) + "\r\n";
    return out;
}

// The quotes keep spaces at either end of a name from being trimmed by the reader, and encoding
// what is not ASCII keeps the file within the bytes notTextFault accepts.
QByteArray favouriteText(const QString &name)
{
    return '"' + text::percentEncode(name, "\"", text::NonAscii::Encoded) + '"';
}

// Undoes favouriteText. A null string means the text is malformed, while an empty but non-null one
// is the valid name `""`, so callers must test isNull() and not isEmpty().
QString fromFavouriteText(QByteArrayView text)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return {};
    auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    QByteArray utf8;
    utf8.reserve(text.size());
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            return {};
        if (c != '%') {
            utf8 += c;
            continue;
        }
        // In `"%41"` the digits give 4 << 4 | 1 = 0x41, the letter A. In `"%4"` the second digit
        // would be the closing quote, which is no hex digit, so the text is refused.
        const int high = i + 2 < text.size() ? digit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? digit(text[i + 2]) : -1;
        if (high < 0 || low < 0)
            return {};
        utf8 += char(high << 4 | low);
        i += 2;
    }
    // A name may begin with U+FEFF: kept, not taken for a byte-order mark.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString name = decode(utf8);
    // With the Stateless flag a character cut off at the end is an error too, not held back for a
    // further call.
    if (decode.hasError())
        return {};
    if (name.isNull())
        name = QStringLiteral(""); // an empty name is a name, not a fault
    return name;
}

namespace {

// Starts from a fresh StashRead, so counts taken in before the fault are not passed on.
StashRead unreadable(const QString &problem)
{
    StashRead r;
    r.outcome = StashRead::Outcome::Unreadable;
    r.problem = problem;
    return r;
}

// Rune numbers start at 1, which leaves 0 free to mean that the key is no rune.
int runeKey(const QByteArray &key)
{
    for (int n = 1; n <= runes::kRuneCount; ++n)
        if (key.compare(runes::name(n).toLatin1(), Qt::CaseInsensitive) == 0)
            return n;
    return 0;
}

} // namespace

namespace {

// The state of reading a stash line by line. Each step gives what is wrong, or a null string.
struct StashLines {
    StashRead read;
    enum class Section { None, Stash, Favourites } section = Section::None;
    // Indexed by rune number. It tells a rune given as 0 from one not given at all, which the
    // counts alone cannot.
    std::array<bool, 34> seen{};
    int favouritesExpected = -1; // the Count line's number, once read
    // Holds decoded names; its size is compared with favouritesExpected.
    QSet<QString> favourites;

    QString readLine(const QByteArray &line, const QString &where);
    QString readFavourite(const QByteArray &key, const QByteArray &value, const QString &where);
    QString readCount(const QByteArray &key, const QByteArray &value, const QString &where);
    QString whatIsMissing() const;
};

// Expects a trimmed line that is not empty. The section only moves forward, from None to Stash to
// Favourites, so a second "[Favourites]" is no longer seen as a heading and fails for want of a
// "=".
QString StashLines::readLine(const QByteArray &line, const QString &where)
{
    if (section == Section::None) {
        if (line.compare("[Stash]", Qt::CaseInsensitive) != 0)
            return QStringLiteral("it is not a rune stash (%1 should be \"[Stash]\")").arg(where);
        section = Section::Stash;
        return {};
    }
    if (section == Section::Stash && line.compare("[Favourites]", Qt::CaseInsensitive) == 0) {
        // Whether favourites are allowed depends on the format, so the Format line must come
        // before this heading, though it may follow rune counts.
        if (read.format == 0)
            return QStringLiteral("%1 starts favourites before the stash says its format").arg(where);
        if (read.format != 2)
            return QStringLiteral("%1 starts favourites, which a stash of format %2 does not have")
                .arg(where)
                .arg(read.format);
        section = Section::Favourites;
        return {};
    }
    const qsizetype eq = line.indexOf('=');
    // Refuses a line without "=" as well as one with nothing before it, such as "=5".
    if (eq <= 0)
        return QStringLiteral("%1 is not \"Name=count\"").arg(where);
    const QByteArray key = line.left(eq).trimmed();
    const QByteArray value = line.mid(eq + 1).trimmed();
    if (section == Section::Favourites)
        return readFavourite(key, value, where);
    return readCount(key, value, where);
}

QString StashLines::readFavourite(const QByteArray &key, const QByteArray &value, const QString &where)
{
    if (key.compare("Count", Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const int count = value.toInt(&ok);
        if (favouritesExpected >= 0)
            return QStringLiteral("%1 counts the favourites a second time").arg(where);
        // toInt accepts a leading plus sign, so "+3" has to be turned away separately.
        if (!ok || count < 0 || count > kMaxFavourites || value.startsWith('+'))
            return QStringLiteral("%1 is not \"Count=N\" (0 to %2) ahead of the favourites")
                .arg(where)
                .arg(kMaxFavourites);
        favouritesExpected = count;
        return {};
    }
    if (key.compare("Word", Qt::CaseInsensitive) != 0)
        return QStringLiteral("%1 is not a favourite (\"Word=\" and a name in quotes)").arg(where);
    if (favouritesExpected < 0)
        return QStringLiteral("%1 names a favourite before their count").arg(where);
    const QString name = fromFavouriteText(value);
    if (name.isNull())
        return QStringLiteral("%1 does not give a favourite's name as a name in quotes").arg(where);
    // Tested before inserting, so the set never grows past the promised count, which is itself at
    // most kMaxFavourites.
    if (favourites.size() == favouritesExpected)
        return QStringLiteral("%1 names more favourites than their count, %2")
            .arg(where)
            .arg(favouritesExpected);
    // Compared after decoding: `"A"` and `"%41"` are the same name. The message shows the name as
    // the file spells it.
    if (favourites.contains(name))
        return QStringLiteral("%1 names the favourite %2 a second time").arg(where, QString::fromLatin1(value));
    favourites.insert(name);
    return {};
}

QString StashLines::readCount(const QByteArray &key, const QByteArray &value, const QString &where)
{
    if (key.compare("Format", Qt::CaseInsensitive) == 0) {
        // A format of 0 means that no Format line has been read yet.
        if (read.format != 0)
            return QStringLiteral("%1 says the format a second time").arg(where);
        if (value != "1" && value != "2")
            return QStringLiteral("%1 names a format this program does not know").arg(where);
        read.format = value == "1" ? 1 : 2;
        return {};
    }
    const int rune = runeKey(key);
    if (rune == 0)
        return QStringLiteral("%1 names no rune").arg(where);
    if (seen[size_t(rune)])
        return QStringLiteral("%1 names %2 a second time").arg(where, runes::name(rune));
    seen[size_t(rune)] = true;
    bool ok = false;
    const int count = value.toInt(&ok);
    if (!ok || count < 0 || count > kMaxRuneCount || value.startsWith('+'))
        return QStringLiteral("%1 gives %2 a count that is not 0 to %3")
            .arg(where, runes::name(rune))
            .arg(kMaxRuneCount);
    read.counts[size_t(rune)] = count;
    return {};
}

// Run after the last line, for faults that no single line shows. The order matters: the favourites
// can be judged only once the format is known.
QString StashLines::whatIsMissing() const
{
    if (section == Section::None)
        return QStringLiteral("it is empty");
    if (read.format == 0)
        return QStringLiteral("it does not say its format");
    // A stash names every rune; one cut short at a line's end would otherwise read as zeros.
    QStringList missing;
    for (int n = 1; n <= runes::kRuneCount; ++n)
        if (!seen[size_t(n)])
            missing << runes::name(n);
    if (!missing.isEmpty())
        return QStringLiteral("it has no count for %1 (it may have been cut short)")
            .arg(missing.join(QStringLiteral(", ")));
    // Likewise the favourites: all of them, or the file lost some.
    if (read.format == 2) {
        // Format 2 needs the heading and a Count line even when there are no favourites; "Count=0"
        // then says so.
        if (section != Section::Favourites || favouritesExpected < 0)
            return QStringLiteral("its favourites are missing (it may have been cut short)");
        // This can only mean too few, as readFavourite refuses extra names: Count=3 followed by
        // two Word lines ends here.
        if (favourites.size() != favouritesExpected)
            return QStringLiteral("it names %1 of its %2 favourites (it may have been cut short)")
                .arg(favourites.size())
                .arg(favouritesExpected);
    }
    return {};
}

// The first byte that a text file does not hold, as a fault, or a null string.
QString notTextFault(const QByteArray &bytes)
{
    for (char c : bytes) {
        // Plain char may be signed; the cast makes the byte 0xE9 compare as 233, not -23, and
        // print as E9.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || (u < 0x20 && c != '\r' && c != '\n' && c != '\t'))
            return QStringLiteral("it is not a text file (it holds the byte 0x%1)")
                .arg(QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0')));
    }
    return {};
}

} // namespace

StashRead parseStashFile(const QByteArray &data)
{
    // Holds for callers that pass bytes directly, too; readStashFile already reads under the same
    // limit.
    if (data.size() > kMaxStashFileBytes)
        return unreadable(QStringLiteral("it is far larger than a rune stash"));
    // Some editors put a byte-order mark in front of a UTF-8 text.
    const QByteArray bytes = text::hasUtf8Bom(data) ? data.mid(3) : data;
    // The byte-order mark must be gone by now, as its bytes are above 0x7F and would be reported
    // as a fault.
    if (const QString fault = notTextFault(bytes); !fault.isNull())
        return unreadable(fault);

    StashLines state;
    state.read.outcome = StashRead::Outcome::Read;
    int lineNumber = 0;
    // Lines end with CR LF as written, with LF alone, or with CR alone.
    QByteArray lines = bytes;
    lines.replace("\r\n", "\n").replace('\r', '\n');
    for (QByteArray line : lines.split('\n')) {
        ++lineNumber;
        line = line.trimmed();
        // Skipped lines are still counted, so a fault names the line an editor shows. Such
        // comments are not kept and vanish at the next write.
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (const QString fault = state.readLine(line, QStringLiteral("line %1").arg(lineNumber)); !fault.isNull())
            return unreadable(fault);
    }
    if (const QString fault = state.whatIsMissing(); !fault.isNull())
        return unreadable(fault);
    StashRead read = std::move(state.read);
    read.favourites = QStringList(state.favourites.cbegin(), state.favourites.cend());
    // A QSet has no fixed order, so the names are sorted to give callers the same list each time.
    read.favourites.sort();
    return read;
}

StashRead readStashFile(const QString &path)
{
    const files::BoundedRead file = files::readBoundedFile(path, kMaxStashFileBytes);
    if (file.ok())
        return parseStashFile(file.bytes);
    // A missing file is no fault: the caller gets a default StashRead.
    if (file.outcome == files::BoundedRead::Outcome::Absent)
        return {};
    return unreadable(files::whyUnread(file, QStringLiteral("it is far larger than a rune stash")));
}

bool writeStashFile(const QString &path, const RuneCounts &counts, const QStringList &favourites, QString *error,
                    const files::AtomicWriter &writer)
{
    const QByteArray bytes = stashFileBytes(counts, favourites);
    // The same limits the reader applies, checked before anything is written, so the existing file
    // is untouched on refusal. The names are counted as passed in, repeats included.
    if (favourites.size() > kMaxFavourites || bytes.size() > kMaxStashFileBytes) {
        if (error)
            *error = QStringLiteral("there are more favourites than a rune stash can keep");
        return false;
    }
    return writer.write(path, bytes, error);
}

// Returns a null string once the folder exists, whether made now or earlier, and otherwise a
// message for the user. `path` is what is worked on; `shown` serves the wording and may be empty.
QString makeStashFolder(const QString &path, const QString &shown)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QDir().mkpath(folder))
        return {};
    const QString shownFolder = QFileInfo(shown.isEmpty() ? path : shown).absolutePath();
    return QStringLiteral("The rune stash's folder, %1, could not be made: %2. The stash starts empty and is not saved "
                          "during this run.")
        .arg(QDir::toNativeSeparators(shownFolder), files::whyNoFolder(folder, shownFolder));
}

void removeSaveLeftovers(const QString &path, const QDateTime &since)
{
    // Some file systems keep modification times in steps of up to two seconds.
    const QDateTime from = since.addSecs(-2);
    const QFileInfo info(path);
    QDir folder = info.dir();
    // The file name is escaped, as its dot would otherwise match any character. This pattern
    // decides; the wildcard in the listing below is looser, since "?" also lets through names like
    // "stash.ini.a-b_c1".
    const QRegularExpression temporary(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$")
                                           .arg(QRegularExpression::escape(info.fileName())));
    for (const QFileInfo &entry :
         folder.entryInfoList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System)) {
        // Links are left alone, and so are files last changed before `since`, which this save
        // cannot have made.
        if (temporary.match(entry.fileName()).hasMatch() && entry.isFile() && !entry.isSymLink()
            && entry.lastModified() >= from)
            folder.remove(entry.fileName());
    }
}

LockLeftover lockLeftover(const QString &lockPath)
{
    // Only looked at, never opened, until it is known to be an ordinary file.
    const QFileInfo info(lockPath);
    // exists() follows links and is false for one that points to nothing, so isSymLink() is needed
    // to carry that case on to the next test.
    if (!info.exists() && !info.isSymLink())
        return LockLeftover::None;
    if (!info.isFile()) // a link to nothing, too: QLockFile could neither make nor read the lock
        return LockLeftover::NotAFile;
    QFile file(lockPath);
    // A lock that cannot be opened gives no evidence, so nothing is reported.
    if (files::openOrdinaryFile(file) != files::OrdinaryOpen::Opened)
        return LockLeftover::None;
    // QLockFile writes the process number on the first line, just after making the file.
    const QByteArray firstLine = file.read(64).split('\n').value(0).trimmed();
    bool number = false;
    const qint64 pid = firstLine.toLongLong(&number);
    // A positive number names a process, so this is not a lock that names no one. An empty file
    // fails the conversion and goes on to the age test.
    if (number && pid > 0)
        return LockLeftover::None;
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    // A lock 3 seconds old may still be waiting for its number and is left be; one 60 seconds old
    // is reported. abs() treats a time in the future, as after the clock was set back, the same
    // way.
    return std::abs(age) > 10 * 1000 ? LockLeftover::NamesNoOne : LockLeftover::None;
}

QString moveStashAside(const QString &path)
{
    return files::moveAside(path);
}

} // namespace stash
