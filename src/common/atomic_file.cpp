/*
 * Saves bytes so that a file is replaced whole or left as it was: write makes the folder, fill
 * puts the bytes into a QSaveFile, and only the commit puts them in place of the old file.
 */
#include "common/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace files {

bool AtomicWriter::write(const QString &path, const QByteArray &bytes, QString *error) const
{
    const QString folder = QFileInfo(path).absolutePath();
    // QSaveFile makes no folders; mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("the folder %1 could not be made").arg(QDir::toNativeSeparators(folder));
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
    // Flushing here brings out an error in buffered bytes before the commit.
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

} // namespace files
