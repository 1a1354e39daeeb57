#include "libs/platform/bounded_file.h"

#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <QDir>

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace files {
namespace {

// Hands an open descriptor to `file`, which closes it from then on.
OrdinaryOpen adopt(QFile &file, int fd, QString *error)
{
    if (file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return OrdinaryOpen::Opened;
    if (error)
        *error = file.errorString();
    return OrdinaryOpen::Failed;
}

} // namespace

#ifdef Q_OS_WIN

OrdinaryOpen openOrdinaryFile(QFile &file, QString *error)
{
    // Windows never waits in the open (a pipe's name opens only when a server offers it);
    // a device (CON, COM1) or a folder is told from a file by the handle that was opened.
    const std::wstring name = QDir::toNativeSeparators(file.fileName()).toStdWString();
    HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_INVALID_NAME)
            return OrdinaryOpen::Absent;
        if (error)
            *error = qt_error_string(int(code));
        return OrdinaryOpen::Failed;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool disk = ::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info);
    if (!disk || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::CloseHandle(handle);
        return disk ? OrdinaryOpen::Folder : OrdinaryOpen::NotOrdinary;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        if (error)
            *error = qt_error_string(EMFILE);
        return OrdinaryOpen::Failed;
    }
    const OrdinaryOpen opened = adopt(file, fd, error);
    if (opened != OrdinaryOpen::Opened)
        ::_close(fd);
    return opened;
}

#else

OrdinaryOpen openOrdinaryFile(QFile &file, QString *error)
{
    // Non-blocking, so that a named pipe put there between a look and the open cannot hold
    // the program; what was opened is then looked at through the descriptor itself.
    const QByteArray name = QFile::encodeName(file.fileName());
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR)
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
    const OrdinaryOpen opened = adopt(file, fd, error);
    if (opened != OrdinaryOpen::Opened)
        ::close(fd);
    return opened;
}

#endif

BoundedRead readBoundedFile(const QString &path, qint64 maxBytes)
{
    BoundedRead out;
    QFile file(path);
    switch (openOrdinaryFile(file, &out.error)) {
    case OrdinaryOpen::Opened: break;
    case OrdinaryOpen::Absent: out.outcome = BoundedRead::Outcome::Absent; return out;
    case OrdinaryOpen::Folder: out.outcome = BoundedRead::Outcome::Folder; return out;
    case OrdinaryOpen::NotOrdinary: out.outcome = BoundedRead::Outcome::NotOrdinary; return out;
    case OrdinaryOpen::Failed: out.outcome = BoundedRead::Outcome::Failed; return out;
    }
    out.size = file.size();
    if (out.size > maxBytes) {
        out.outcome = BoundedRead::Outcome::TooLarge;
        return out;
    }
    // One buffer of the file's size, filled straight from the file (it is unbuffered), and one
    // byte's room more to see a file that grew since it was opened.
    QByteArray bytes(qsizetype(out.size) + 1, Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > maxBytes) {
                out.outcome = BoundedRead::Outcome::TooLarge;
                return out;
            }
            bytes.resize(qsizetype(std::min(maxBytes + 1, filled * 2 + 4096)));
        }
        const qint64 n = file.read(bytes.data() + filled, bytes.size() - filled);
        if (n < 0) {
            out.outcome = BoundedRead::Outcome::Failed;
            out.error = file.errorString();
            return out;
        }
        if (n == 0)
            break; // the end; a file that became shorter meanwhile is what was read
        filled += n;
    }
    if (filled > maxBytes) {
        out.outcome = BoundedRead::Outcome::TooLarge;
        return out;
    }
    bytes.truncate(qsizetype(filled));
    out.outcome = BoundedRead::Outcome::Read;
    out.bytes = std::move(bytes);
    return out;
}

QString whyUnread(const BoundedRead &read, const QString &tooLarge)
{
    switch (read.outcome) {
    case BoundedRead::Outcome::Folder: return QStringLiteral("it is a folder, not a file");
    case BoundedRead::Outcome::NotOrdinary: return QStringLiteral("it is not an ordinary file");
    case BoundedRead::Outcome::TooLarge: return tooLarge;
    case BoundedRead::Outcome::Read:
    case BoundedRead::Outcome::Absent:
    case BoundedRead::Outcome::Failed: break;
    }
    return read.error;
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

} // namespace files
