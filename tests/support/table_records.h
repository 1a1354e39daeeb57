#pragma once
// Records of a runeword table file written out for a test: number, name, text, the active
// flag set, then the 33 rune flags and the 17 item-kind flags, CR LF at the end; and writing
// a file of them.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// Writes `bytes` to the file at `path`, whole; false when it could not.
inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray tableRecord(int number, const QByteArray &name, const QByteArray &recipe, const QList<int> &runeFlags,
                              const QList<int> &kinds)
{
    QByteArray r = QByteArray::number(number) + ';' + name + ';' + recipe + ";WAHR";
    for (int n = 1; n <= 33; ++n)
        r += runeFlags.contains(n) ? ";WAHR" : ";FALSCH";
    for (int k = 1; k <= 17; ++k)
        r += kinds.contains(k) ? ";WAHR" : ";FALSCH";
    return r + "\r\n";
}
