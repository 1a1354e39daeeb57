#pragma once
// Makes a named pipe at `path`, which a reader that opened it would wait on for a writer that
// never comes. Unix only: elsewhere nothing is made and the answer is false.

#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

inline bool makeNamedPipe(const QString &path)
{
#ifdef Q_OS_UNIX
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}
