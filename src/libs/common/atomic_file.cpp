/*
 * Runs a write as a chain of steps, each tried only after the one before it worked: make the
 * folder, open a QSaveFile, fill and flush it, commit. The first failure ends the chain with false
 * and, if the caller passed an `error`, one reason in it. That reason comes from the file device,
 * except for a folder, where whyNoFolder looks for it on the disk.
 */
#include "libs/common/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace files {

bool AtomicWriter::write(const QString &path, const QByteArray &bytes, QString *error) const
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("the folder %1 could not be made: %2").arg(QDir::toNativeSeparators(folder), whyNoFolder(folder, folder));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // A QSaveFile not committed removes its temporary file and leaves the old one.
    if (!fill(file, bytes, error))
        return false;
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool AtomicWriter::fill(QFileDevice &file, const QByteArray &bytes, QString *error) const
{
    // A short count and the -1 of a failed write both differ from the size, so one comparison
    // catches the two.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

const AtomicWriter &systemWriter()
{
    static const AtomicWriter writer;
    return writer;
}

QString whyNoFolder(const QString &folder, const QString &shownFolder)
{
    // Qt says only that it failed: what stands in the way is the first thing at or above the
    // folder that is not a folder of its own.
    QString at = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Both paths climb one level per round: `at` is the one tested, `shownAt` only the one
    // printed.
    QString shownAt = QDir::cleanPath(QFileInfo(shownFolder).absoluteFilePath());
    for (;;) {
        const QFileInfo info(at);
        const QString shown = QDir::toNativeSeparators(shownAt);
        // exists() follows a link, so a dangling one looks absent; without this test the loop
        // would climb past it and blame its parent.
        if (info.isSymLink() && !info.exists())
            return QStringLiteral("%1 is a link to nothing").arg(shown);
        if (info.exists() && !info.isDir())
            return QStringLiteral("%1 is a file, not a folder").arg(shown);
        if (info.isDir()) {
            return info.isWritable() ? QStringLiteral("the system did not let it be made in %1").arg(shown)
                                     : QStringLiteral("%1 may not be written to").arg(shown);
        }
        const QString up = info.path();
        // A root is its own parent, which ends the climb.
        if (up == at)
            return QStringLiteral("the system did not let it be made");
        at = up;
        shownAt = QFileInfo(shownAt).path();
    }
}

} // namespace files
