// The stash file read through the file system, as the program reads it: the input is put in
// a file (or the first byte asks for something else at the stash's name: a named pipe, a
// folder, a link to the file), then opened, looked at and read by the program's own code.
//
// Checked: nothing blocks or crashes; reading from the file says exactly what reading the
// same bytes from memory says; a stash read is written back (a checked, atomic save) and
// reads back to the same counts and favourites (in format 2, whatever format it was read in),
// leaving nothing beside it; a file that cannot be read can
// be moved aside, after which no stash is there.

#include "libs/stash/stash_file.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace runewords;
using namespace stash;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

bool same(const StashRead &a, const StashRead &b)
{
    return a.outcome == b.outcome && a.format == b.format && a.counts == b.counts && a.favourites == b.favourites
           && a.problem == b.problem;
}

// Empties the folder, whatever the last run left in it.
void clear(const QString &folder)
{
    QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            dir.remove(entry.fileName());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    check(dir.isValid());
    clear(dir.path());
    const QString path = dir.filePath(QStringLiteral("stash.ini"));
    const int kind = size > 0 ? data[0] % 8 : 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + (size > 0 ? 1 : 0), qsizetype(size > 0 ? size - 1 : 0));

    // Mostly a file with the bytes; now and then something else at the stash's name.
    const QString target = dir.filePath(QStringLiteral("target"));
    QFile file(kind == 5 ? target : path);
    check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    bool ordinary = true;
    switch (kind) {
#ifdef Q_OS_UNIX
    case 5: check(::symlink("target", QFile::encodeName(path).constData()) == 0); break;
    case 6:
        check(QFile::remove(path) && ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        ordinary = false;
        break;
#endif
    case 7:
        check(QFile::remove(path) && QDir().mkdir(path));
        ordinary = false;
        break;
    default: break;
    }

    const StashRead read = readStashFile(path);
    if (ordinary) {
        check(same(read, parseStashFile(bytes)));
    } else {
        check(read.outcome == StashRead::Outcome::Unreadable && !read.problem.isEmpty());
    }
    if (read.outcome == StashRead::Outcome::Read) {
        QString error;
        check(writeStashFile(path, read.counts, read.favourites, &error));
        const StashRead again = readStashFile(path);
        check(again.outcome == StashRead::Outcome::Read && again.format == 2 && again.counts == read.counts
              && again.favourites == read.favourites);
        removeSaveLeftovers(path, QDateTime::currentDateTime().addSecs(-60));
        const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        check(left.size() == (kind == 5 ? 2 : 1));
    } else {
        check(!read.problem.isEmpty());
        const QString aside = moveStashAside(path);
        check(aside == path + QStringLiteral(".bad"));
        check(readStashFile(path).outcome == StashRead::Outcome::Absent);
    }
    return 0;
}
