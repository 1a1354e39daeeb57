/*
 * Turns rune counts into a small INI-style text and back, and moves that text to and from disk.
 * Loading opens the file under a size cap and hands its bytes to the parser, which gives back
 * either a full set of counts or a reason for refusing the file. Saving builds the whole text in
 * memory and swaps it in through a temporary file, so the old stash survives a failed write. Two
 * further helpers clear temporary files left by interrupted saves and rename a stash out of the
 * way. The step that writes the bytes can be replaced through a file-wide function pointer.
 */
#include "stash/stash_file.h"

#include "common/data_files.h"
#include "common/runes.h"
#include "common/text.h"
#include "shell/platform/ordinary_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

namespace stash {

QString stashFilePath(QString *shown)
{
    QString shownFolder;
    const QString folder = datafiles::appDataFolder(&shownFolder);
    if (shown)
        *shown = QDir(shownFolder).filePath(QStringLiteral("stash.ini"));
    // An empty folder has to give an empty path: QDir built from an empty string means the current
    // directory, so the stash would land wherever the program was started. The display path is
    // filled in either way.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("stash.ini"));
}

// Writes a line for every rune, zeros included, because parseStashFile refuses a text that leaves
// one out. Slot 0 of the counts is not written, as runes are numbered from 1.
QByteArray stashFileBytes(const RuneCounts &counts)
{
    QByteArray out = "[Stash]\r\nFormat=1\r\n";
    for (int n = 1; n <= runes::kRuneCount; ++n)
        out += runes::name(n).toLatin1() + '=' + QByteArray::number(clampRuneCount(counts[size_t(n)])) + "\r\n";
    return out;
}

namespace {

StashRead unreadable(const QString &problem)
{
    StashRead r;
    r.outcome = StashRead::Outcome::Unreadable;
    r.problem = problem;
    return r;
}

// Null selects writeAll; writeStashFile looks at this on each save.
testing::StashWrite g_stashWrite = nullptr;
using testing::StashWrite;

bool writeAll(QFileDevice &file, const QByteArray &bytes, QString *error)
{
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// Returns the rune's number, or 0 for an unknown name, which is free because numbering starts at
// 1.
int runeKey(const QByteArray &key)
{
    for (int n = 1; n <= runes::kRuneCount; ++n)
        if (key.compare(runes::name(n).toLatin1(), Qt::CaseInsensitive) == 0)
            return n;
    return 0;
}

} // namespace

StashRead parseStashFile(const QByteArray &data)
{
    if (data.size() > kMaxStashFileBytes)
        return unreadable(QStringLiteral("it is far larger than a rune stash"));
    // Some editors put a byte-order mark in front of a UTF-8 text.
    const QByteArray bytes = text::hasUtf8Bom(data) ? data.mid(3) : data;
    // This runs after the byte-order mark is cut off, since the mark's own bytes are above 0x7F.
    // The cast matters where char is signed: 0xE9 would be -23 there and slip past the first test.
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || (u < 0x20 && c != '\r' && c != '\n' && c != '\t'))
            return unreadable(QStringLiteral("it is not a text file (it holds the byte 0x%1)")
                                  .arg(QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'))));
    }

    StashRead read;
    read.outcome = StashRead::Outcome::Read;
    bool inSection = false;
    bool formatSeen = false;
    // Indexed by rune number. It tells a rune given as 0 from one not given at all, which the
    // counts alone cannot.
    std::array<bool, 34> seen{};
    int lineNumber = 0;
    for (QByteArray line : bytes.split('\n')) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // what a text editor shows.
        ++lineNumber;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        const QString where = QStringLiteral("line %1").arg(lineNumber);
        if (!inSection) {
            if (line.compare("[Stash]", Qt::CaseInsensitive) != 0)
                return unreadable(QStringLiteral("it is not a rune stash (%1 should be \"[Stash]\")").arg(where));
            inSection = true;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Covers both a line with no '=' (-1) and one with nothing before it (0). A second
        // "[Stash]" line also ends up here.
        if (eq <= 0)
            return unreadable(QStringLiteral("%1 is not \"Name=count\"").arg(where));
        const QByteArray key = line.left(eq).trimmed();
        const QByteArray value = line.mid(eq + 1).trimmed();
        if (key.compare("Format", Qt::CaseInsensitive) == 0) {
            if (formatSeen)
                return unreadable(QStringLiteral("%1 says the format a second time").arg(where));
            if (value != "1")
                return unreadable(QStringLiteral("%1 names a format this program does not know").arg(where));
            formatSeen = true;
            continue;
        }
        const int rune = runeKey(key);
        if (rune == 0)
            return unreadable(QStringLiteral("%1 names no rune").arg(where));
        if (seen[size_t(rune)])
            return unreadable(QStringLiteral("%1 names %2 a second time").arg(where, runes::name(rune)));
        seen[size_t(rune)] = true;
        bool ok = false;
        const int count = value.toInt(&ok);
        // toInt takes "+5" as 5, so the sign is refused separately. An empty value fails through
        // ok.
        if (!ok || count < 0 || count > kMaxRuneCount || value.startsWith('+'))
            return unreadable(QStringLiteral("%1 gives %2 a count that is not 0 to %3")
                                  .arg(where, runes::name(rune))
                                  .arg(kMaxRuneCount));
        read.counts[size_t(rune)] = count;
    }
    if (!inSection)
        return unreadable(QStringLiteral("it is empty"));
    if (!formatSeen)
        return unreadable(QStringLiteral("it does not say its format"));
    // A stash names every rune; one cut short at a line's end would otherwise read as zeros.
    QStringList missing;
    for (int n = 1; n <= runes::kRuneCount; ++n)
        if (!seen[size_t(n)])
            missing << runes::name(n);
    if (!missing.isEmpty())
        return unreadable(QStringLiteral("it has no count for %1 (it may have been cut short)")
                              .arg(missing.join(QStringLiteral(", "))));
    return read;
}

StashRead readStashFile(const QString &path)
{
    QFile file(path);
    QString error;
    switch (platform::openOrdinaryFile(file, &error)) {
    case platform::OrdinaryOpen::Opened: break;
    // A missing file gives a default StashRead, kept apart from the files that exist but cannot be
    // used.
    case platform::OrdinaryOpen::Absent: return {};
    case platform::OrdinaryOpen::Folder: return unreadable(QStringLiteral("it is a folder, not a file"));
    case platform::OrdinaryOpen::NotOrdinary: return unreadable(QStringLiteral("it is not an ordinary file"));
    case platform::OrdinaryOpen::Failed: return unreadable(error);
    }
    if (file.size() > kMaxStashFileBytes)
        return unreadable(QStringLiteral("it is far larger than a rune stash"));
    // The file may grow after the size check, so the read has its own limit. The one extra byte
    // lets parseStashFile see that the limit was passed instead of parsing a cut-off text.
    const QByteArray bytes = file.read(kMaxStashFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
    return parseStashFile(bytes);
}

bool writeStashFile(const QString &path, const RuneCounts &counts, QString *error)
{
    const QFileInfo info(path);
    // QSaveFile makes its temporary file beside the target and does not create folders, so the
    // folder must exist before open().
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("the folder %1 could not be made").arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    QSaveFile file(path);
    const QByteArray bytes = stashFileBytes(counts);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // commit() alone does not see a buffered write that failed (a full disk) and would put
    // the short file in place: the bytes are written and flushed first, each step checked.
    // A QSaveFile not committed removes its temporary file and leaves the old one.
    const StashWrite write = g_stashWrite ? g_stashWrite : &writeAll;
    if (!write(file, bytes, error))
        return false;
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void removeSaveLeftovers(const QString &path)
{
    const QFileInfo info(path);
    QDir folder = info.dir();
    // The wildcard below is only a rough filter: for "stash.ini" it also matches
    // "stash.ini.10.bad", a name moveStashAside can produce. The pattern allows no dot in the six
    // characters, so that file is kept.
    const QRegularExpression temporary(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$")
                                           .arg(QRegularExpression::escape(info.fileName())));
    for (const QFileInfo &entry :
         folder.entryInfoList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (temporary.match(entry.fileName()).hasMatch() && entry.isFile() && !entry.isSymLink())
            folder.remove(entry.fileName());
    }
}

namespace testing {
void setStashWrite(StashWrite write)
{
    g_stashWrite = write;
}
} // namespace testing

QString moveStashAside(const QString &path)
{
    QString aside = path + QStringLiteral(".bad");
    // exists() follows links and reports a dangling one as absent, hence the separate link test.
    // Names run "stash.ini.bad", "stash.ini.2.bad" and so on to "stash.ini.1000.bad"; if all are
    // taken, the result is empty and nothing is moved.
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n) {
        if (n > 1000)
            return {};
        aside = path + QStringLiteral(".%1.bad").arg(n);
    }
    return QFile::rename(path, aside) ? aside : QString();
}

} // namespace stash
