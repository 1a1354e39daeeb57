/*
 * Finds save files in a folder, sums the runes read from them and merges the sum with the stash's
 * counts; it also keeps the small file that names the saves to read again. Sums stay in 64 bits
 * and uncapped through ownedRunes, and combineCounts then cuts them to the stash's limit and notes
 * which runes were cut. The remembered file is read strictly: the first line that does not fit
 * discards everything read so far, and the caller gets a reason instead of a partial list.
 */
#include "libs/stash/save_import.h"

#include "libs/platform/bounded_file.h"
#include "libs/common/text.h"

#include <QDir>
#include <QFileInfo>

namespace stash {

QStringList saveFilesIn(const QString &folder)
{
    QDir dir(folder);
    // QDir matches name filters without regard to case unless QDir::CaseSensitive is set, so
    // "HERO.D2S" is found too.
    dir.setNameFilters({QStringLiteral("*.d2s"), QStringLiteral("*.d2i"), QStringLiteral("*.sss"),
                        QStringLiteral("*.d2x")});
    // Files only: a named pipe or a device of such a name is left out here, and the reader
    // refuses one given by hand without opening it.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    for (const QFileInfo &entry : entries)
        paths << entry.filePath();
    return paths;
}

FoundCounts ownedRunes(const std::vector<saves::SaveRunes> &files)
{
    FoundCounts found{};
    for (const saves::SaveRunes &file : files) {
        if (!file.ok())
            continue;
        // Rune numbers are the array indices, so slot 0 stays zero.
        for (int n = 1; n <= runes::kRuneCount; ++n)
            found[size_t(n)] += file.loose[size_t(n)];
    }
    return found;
}

QString readNote(const saves::SaveRunes &file)
{
    if (file.ok() && file.steppedOver > 0)
        return file.steppedOver == 1
                   ? QStringLiteral("Read, with 1 item of the mod stepped over: runes inside it may be missed.")
                   : QStringLiteral("Read, with %1 items of the mod stepped over: runes inside them may be missed.")
                         .arg(file.steppedOver);
    if (file.ok())
        return QStringLiteral("Read");
    // The fallback also guarantees a first character, which text[0] below needs.
    QString text = file.message.isEmpty() ? QStringLiteral("it could not be read") : file.message;
    text[0] = text[0].toUpper();
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

QString notReadAgainNote(const QString &file, const saves::SaveRunes &read)
{
    const QString why = read.reason.isEmpty() ? QStringLiteral("it could not be read") : read.reason;
    // Both values go in through one arg() call, so a path that itself contains "%2" is not taken
    // for a placeholder.
    return QStringLiteral("The saves were not read again, since %1 could not be read: %2. The counts are those the "
                          "stash kept.")
        .arg(QDir::toNativeSeparators(file), why);
}

CombinedCounts combineCounts(const RuneCounts &current, const FoundCounts &found, ImportMode mode)
{
    CombinedCounts out;
    for (int n = 1; n <= runes::kRuneCount; ++n) {
        // With 5 in the stash and 7 found, Add wants 12 and Replace wants 7.
        const qint64 wanted = found[size_t(n)] + (mode == ImportMode::Add ? current[size_t(n)] : 0);
        // Tested before clamping, since afterwards a capped count looks like one that just fits.
        if (wanted > kMaxRuneCount)
            out.capped.push_back(n);
        out.counts[size_t(n)] = clampRuneCount(wanted);
    }
    return out;
}

// --- the remembered import ------------------------------------------------------------------
//
//   [Import]
//   Format=1
//   Again=1
//   File=<path, UTF-8, with '%', line breaks and other control characters percent-encoded>
//   ...

namespace {

constexpr qint64 kMaxRememberedBytes = 1024 * 1024;
// One File line beyond this makes the whole file unreadable; the list is not silently shortened.
constexpr int kMaxRememberedFiles = 10000;

RememberedRead unreadable(const QString &why)
{
    RememberedRead r;
    r.problem = why;
    return r;
}

} // namespace

QString rememberedImportPath(const QString &stashPath)
{
    if (stashPath.isEmpty())
        return {};
    return QFileInfo(stashPath).dir().filePath(QStringLiteral("saves.ini"));
}

RememberedRead readRememberedImport(const QString &path)
{
    using Outcome = files::BoundedRead::Outcome;
    files::BoundedRead file = files::readBoundedFile(path, kMaxRememberedBytes);
    switch (file.outcome) {
    case Outcome::Read: break;
    // The default result has `again` off, no files and no problem, which is how "nothing
    // remembered" looks to the caller.
    case Outcome::Absent: return {};
    case Outcome::Folder:
    case Outcome::NotOrdinary: return unreadable(QStringLiteral("it is not a plain file"));
    case Outcome::TooLarge: return unreadable(QStringLiteral("it is larger than such a file can be"));
    case Outcome::Failed: return unreadable(file.error);
    }
    QByteArray &bytes = file.bytes;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // The line break that ends the last line leaves an empty piece behind, which is dropped here;
    // an empty line anywhere else is refused for having no "=". An empty file is left with no
    // lines, skips the loop and is reported as cut short.
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    RememberedRead r;
    bool format = false, again = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        const QString where = QStringLiteral("line %1 ").arg(i + 1);
        if (i == 0) {
            if (line != "[Import]")
                return unreadable(QStringLiteral("it does not start with [Import]"));
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        const QByteArray key = line.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : line.mid(eq + 1);
        if (eq < 0)
            return unreadable(where + QStringLiteral("is not a key and a value"));
        // `format` and `again` record that their line was seen, and also send a second such line
        // to the last branch, where it is refused. The two may come in either order.
        if (key == "Format" && !format) {
            if (value != "1")
                return unreadable(QStringLiteral("it is of another format (%1)").arg(QString::fromUtf8(value)));
            format = true;
        } else if (key == "Again" && !again && (value == "0" || value == "1")) {
            r.import.again = value == "1";
            again = true;
        } else if (key == "File" && !value.isEmpty() && r.import.files.size() < kMaxRememberedFiles) {
            // Percent decoding comes first, as the escapes stand for single UTF-8 bytes, several
            // of which may make up one character.
            r.import.files << QString::fromUtf8(QByteArray::fromPercentEncoding(value));
        } else {
            return unreadable(where + QStringLiteral("is not one this program writes"));
        }
    }
    if (!format || !again)
        return unreadable(QStringLiteral("it is cut short"));
    return r;
}

bool writeRememberedImport(const QString &path, const RememberedImport &import, QString *error,
                           const files::AtomicWriter &writer)
{
    // The lines must stay in the form readRememberedImport accepts. It refuses a File line without
    // a value, so the list must not hold an empty path.
    QByteArray text = "[Import]\r\nFormat=1\r\nAgain=" + QByteArray(import.again ? "1" : "0") + "\r\n";
    for (const QString &f : import.files)
        text += "File=" + text::percentEncode(f) + "\r\n";
    return writer.write(path, text, error);
}

} // namespace stash
