/*
 * Builds the complete text in memory, then takes it through folder, open, write, flush and commit,
 * where the first step to fail ends the call with its reason.
 */
#include "stash/looks_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace stash {

QByteArray looksFileBytes(const Looks &looks)
{
    QByteArray text;
    for (auto group = looks.cbegin(); group != looks.cend(); ++group) {
        text += '[' + group.key().toLatin1() + "]\r\n";
        // Names go in unescaped, so they must hold no "=", "]" or line break. A group without keys
        // still writes its heading.
        for (auto key = group->cbegin(); key != group->cend(); ++key)
            text += key.key().toLatin1() + '=' + QByteArray::number(key.value()) + "\r\n";
    }
    return text;
}

bool writeLooksFile(const QString &path, const Looks &looks, QString *error)
{
    // Returns false so that a failing step can report and leave in one statement; `error` may be
    // null.
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(QStringLiteral("its folder could not be made"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const QByteArray bytes = looksFileBytes(looks);
    // A write that failed in the buffer shows only at the flush; commit() alone would put a
    // short file in place.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // Taken before cancelWriting(), so that the reason is the one the failed write or flush
        // left.
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace stash
