#include "shell/platform/ordinary_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef Q_OS_UNIX

OrdinaryOpen openOrdinaryFile(QFile &file, QString *error)
{
    // Non-blocking, so that a named pipe put there between a look and the open cannot hold
    // the program; what was opened is then looked at through the descriptor itself.
    const QByteArray name = QFile::encodeName(file.fileName());
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT)
            return OrdinaryOpen::Absent;
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(code));
        return OrdinaryOpen::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        return folder ? OrdinaryOpen::Folder : OrdinaryOpen::NotOrdinary;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error)
            *error = file.errorString();
        return OrdinaryOpen::Failed;
    }
    return OrdinaryOpen::Opened;
}

#else

OrdinaryOpen openOrdinaryFile(QFile &file, QString *error)
{
    // Windows opens a pipe's name only when a server offers it, and never waits for one.
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return OrdinaryOpen::Absent;
    if (info.isDir())
        return OrdinaryOpen::Folder;
    if (!info.isFile())
        return OrdinaryOpen::NotOrdinary;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return OrdinaryOpen::Failed;
    }
    return OrdinaryOpen::Opened;
}

#endif

BoundedRead readOrdinaryFile(const QString &path, qint64 maxBytes)
{
    BoundedRead r;
    QFile file(path);
    QString error;
    switch (openOrdinaryFile(file, &error)) {
    case OrdinaryOpen::Opened: break;
    case OrdinaryOpen::Absent: return r;
    case OrdinaryOpen::Folder: r.problem = QStringLiteral("it is a folder, not a file"); break;
    case OrdinaryOpen::NotOrdinary: r.problem = QStringLiteral("it is not an ordinary file"); break;
    case OrdinaryOpen::Failed: r.problem = error; break;
    }
    r.outcome = BoundedRead::Outcome::Unreadable;
    if (!file.isOpen())
        return r;
    if (file.size() > maxBytes) {
        r.outcome = BoundedRead::Outcome::TooLarge;
        return r;
    }
    // One byte past the bound, so that a file grown meanwhile is seen to be too large.
    r.bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        r.bytes.clear();
        r.problem = file.errorString();
        return r;
    }
    r.outcome = r.bytes.size() > maxBytes ? BoundedRead::Outcome::TooLarge : BoundedRead::Outcome::Read;
    return r;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("the folder %1 could not be made").arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    QSaveFile file(path);
    // commit() alone does not see a buffered write that failed and would put the short file
    // in place; a QSaveFile not committed removes its temporary file and leaves the old one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString moveAside(const QString &path)
{
    QString aside = path + QStringLiteral(".bad");
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n) {
        if (n > 1000)
            return {};
        aside = path + QStringLiteral(".%1.bad").arg(n);
    }
    return QFile::rename(path, aside) ? aside : QString();
}

} // namespace platform
