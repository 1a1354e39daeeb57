/*
 * Turns the choices of the drops window into a short key=value text and back, and moves that text
 * to and from disk. Reading opens the file, holds it to a size limit and hands the bytes to the
 * parser; a problem on the way discards what was parsed so far and gives the defaults with a
 * reason. Writing builds the whole text first and then puts it in place of the old file in one
 * commit. Both directions take the games' names from one function, so they agree on the spelling.
 */
#include "ui/drops/drops_state_file.h"

#include "libs/drops/drop_source.h"
#include "libs/platform/data_files.h"
#include "libs/platform/bounded_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace dropsui {

namespace {

constexpr qint64 kMaxStateBytes = 64 * 1024;

// These spellings are part of the file format: after a change here, files already written would be
// refused as naming an unknown game. The empty string is reached only by a value outside the enum.
const char *gameKey(Game game)
{
    switch (game) {
    case Game::Resurrected32: return "resurrected-3.2";
    case Game::Classic114d: return "classic-1.14d";
    case Game::Folder: return "folder";
    }
    return "";
}

// Starts from a fresh result, so values parsed before the fault do not leak out and the caller
// sees plain defaults beside the reason.
DropsStateRead unreadable(const QString &why)
{
    DropsStateRead r;
    r.problem = why;
    return r;
}

// 1..kMaxPlayers, or -1.
int playerCount(const QByteArray &value)
{
    // toInt() clears `ok` for text that is not wholly a number or does not fit, so "3" gives 3
    // while "3x", "0" and an empty value give -1.
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok && n >= 1 && n <= drops::kMaxPlayers ? n : -1;
}

} // namespace

QString dropsStatePath()
{
    const QString folder = datafiles::appDataFolder();
    // An empty folder must stay an empty path: joined with the file name it would point into the
    // working directory instead.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("drops.ini"));
}

DropsStateRead parseDropsState(const QByteArray &bytes)
{
    QByteArray text = bytes;
    // Some editors put a UTF-8 byte order mark in front. trimmed() does not remove it, so the
    // first line would not equal [Drops].
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    // Windows, Unix and bare CR line ends all become '\n', so one split serves them. The pair goes
    // first, so that it counts as one line end.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    DropsStateRead r;
    // What has been seen so far, checked after the loop. Keys may come in any order below the
    // heading, and of a repeated key the last one counts.
    bool heading = false;
    bool format = false;
    bool game = false;
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (!heading) {
            if (line != "[Drops]")
                return unreadable(QStringLiteral("it does not start with a [Drops] line"));
            heading = true;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Covers both a line without '=' (-1) and one with nothing before it (0).
        if (equals <= 0)
            return unreadable(QStringLiteral("a line is not of the form key=value"));
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (key == "Format") {
            if (value != "1")
                return unreadable(QStringLiteral("it is of another format (%1)").arg(QString::fromLatin1(value.left(16))));
            format = true;
        } else if (key == "Game") {
            if (value == gameKey(Game::Resurrected32))
                r.state.game = Game::Resurrected32;
            else if (value == gameKey(Game::Classic114d))
                r.state.game = Game::Classic114d;
            else if (value == gameKey(Game::Folder))
                r.state.game = Game::Folder;
            else
                return unreadable(QStringLiteral("it names a game this program does not know"));
            game = true;
        } else if (key == "Folder") {
            // The %XX are undone on the bytes before the UTF-8 is read, because one character may
            // span several of them: %C3%A9 is two bytes and one letter.
            r.state.folder = QString::fromUtf8(QByteArray::fromPercentEncoding(value));
        } else if (key == "Players" || key == "Party") {
            const int n = playerCount(value);
            if (n < 0)
                return unreadable(QStringLiteral("its %1 is not a number from 1 to 8").arg(QString::fromLatin1(key)));
            (key == "Players" ? r.state.players : r.state.party) = n;
        } // other keys: from a later version, passed over
    }
    // Players and Party may be absent and then stay at 1; without the heading, the format or the
    // game the text is refused.
    if (!heading || !format || !game)
        return unreadable(QStringLiteral("it is cut short"));
    if (r.state.game == Game::Folder && r.state.folder.isEmpty())
        return unreadable(QStringLiteral("it names no folder of tables"));
    // Held down only after the loop, since Party may stand above Players: Players=3 with Party=5
    // ends as party 3.
    if (r.state.party > r.state.players)
        r.state.party = r.state.players;
    return r;
}

DropsStateRead readDropsState(const QString &path)
{
    QFile file(path);
    QString error;
    switch (files::openOrdinaryFile(file, &error)) {
    // No file yet is the normal first run: defaults, with no problem to report.
    case files::OrdinaryOpen::Absent: return {};
    case files::OrdinaryOpen::Folder: return unreadable(QStringLiteral("a folder has its name"));
    case files::OrdinaryOpen::NotOrdinary: return unreadable(QStringLiteral("it is not an ordinary file"));
    case files::OrdinaryOpen::Failed: return unreadable(error);
    case files::OrdinaryOpen::Opened: break;
    }
    // One byte past the limit is asked for, so a longer file shows itself by its size, 65,537
    // bytes, without being read whole.
    const QByteArray bytes = file.read(kMaxStateBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
    if (bytes.size() > kMaxStateBytes)
        return unreadable(QStringLiteral("it is larger than 64 KB"));
    return parseDropsState(bytes);
}

QByteArray dropsStateBytes(const DropsState &state)
{
    QByteArray text = "[Drops]\r\nFormat=1\r\nGame=" + QByteArray(gameKey(state.game)) + "\r\n";
    // The characters listed stay as they are. '%' is not among them and becomes %25, and a line
    // break becomes %0A or %0D, so a folder's name cannot end the line early or be decoded into
    // something else. Spaces and letters outside ASCII are written as %XX too.
    if (state.game == Game::Folder)
        text += "Folder=" + state.folder.toUtf8().toPercentEncoding("/\\:~()[]{}!$&'*+,@") + "\r\n";
    text += "Players=" + QByteArray::number(state.players) + "\r\nParty=" + QByteArray::number(state.party) + "\r\n";
    return text;
}

bool writeDropsState(const QString &path, const DropsState &state, QString *error)
{
    const QByteArray bytes = dropsStateBytes(state);
    const QFileInfo info(path);
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // QSaveFile makes its temporary file beside the target and does not create folders, so the
    // folder has to be there before open().
    if (!QDir().mkpath(info.absolutePath()))
        return fail(QStringLiteral("the folder %1 could not be made").arg(QDir::toNativeSeparators(info.absolutePath())));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // commit() alone would not see a buffered write that failed: each step is checked.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(file.errorString()); // not committed: the temporary file goes, the old one stays
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace dropsui
