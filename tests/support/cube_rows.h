#pragma once
// The descriptions of the rows of a cut of the game's cube recipes (a tab-separated table
// with a heading row, its first column "description"), as "3 El Runes -> Eld Rune".

#include <QFile>
#include <QStringList>

inline QStringList cubeDescriptions(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = f.readAll().split('\n');
    QStringList descriptions;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (const QString d = QString::fromLatin1(lines[i].trimmed()).section(u'\t', 0, 0); !d.isEmpty())
            descriptions << d;
    return descriptions;
}
