/*
 * Turns the nested map of groups, keys and whole numbers into INI text and back, and hands that
 * text to the given atomic writer.
 */
#include "libs/stash/looks_file.h"

#include <QList>

namespace stash {

QByteArray looksFileBytes(const Looks &looks)
{
    QByteArray text;
    for (auto group = looks.cbegin(); group != looks.cend(); ++group) {
        text += '[' + group.key().toLatin1() + "]\r\n";
        for (auto key = group->cbegin(); key != group->cend(); ++key)
            text += key.key().toLatin1() + '=' + QByteArray::number(key.value()) + "\r\n";
    }
    return text;
}

Looks parseLooksFile(const QByteArray &bytes)
{
    Looks looks;
    QString group;
    for (QByteArray line : bytes.split('\n')) {
        // Splitting at LF leaves the CR on the line; trimming removes it, or the ']' test would
        // fail.
        line = line.trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            group = QString::fromLatin1(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // No '=' gives -1 and an empty key gives 0; both are dropped, as are keys before a group
        // or under "[]". A repeated key keeps its last valid number.
        if (group.isEmpty() || equals <= 0)
            continue;
        bool ok = false;
        const int value = line.mid(equals + 1).trimmed().toInt(&ok);
        if (ok)
            looks[group][QString::fromLatin1(line.left(equals).trimmed())] = value;
    }
    return looks;
}

bool writeLooksFile(const QString &path, const Looks &looks, QString *error, const files::AtomicWriter &writer)
{
    return writer.write(path, looksFileBytes(looks), error);
}

} // namespace stash
