#include "libs/platform/data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStandardPaths>
#include <QStringList>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace datafiles {
namespace {

// The folder part of a native path ("/a/b/c" gives "/a/b", "/a" gives "/").
QByteArray parentOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArray(".");
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

} // namespace

QString folderPath(const QByteArray &nativePath)
{
    const QString decoded = QFile::decodeName(nativePath);
    if (QFile::encodeName(decoded) == nativePath)
        return decoded;
#ifdef Q_OS_LINUX
    // The descriptors stay open for the run: one per such folder, opened once.
    static QMutex mutex;
    static QHash<QByteArray, QString> opened;
    const QMutexLocker lock(&mutex);
    if (const auto found = opened.constFind(nativePath); found != opened.constEnd())
        return *found;
    const int fd = ::open(nativePath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return decoded;
    const QString viaDescriptor = QStringLiteral("/proc/self/fd/%1").arg(fd);
    opened.insert(nativePath, viaDescriptor);
    return viaDescriptor;
#else
    return decoded;
#endif
}

QString makeFolder(const QByteArray &nativePath)
{
    const QString decoded = QFile::decodeName(nativePath);
    if (QFile::encodeName(decoded) == nativePath)
        return QDir().mkpath(decoded) ? decoded : QString();
#ifdef Q_OS_LINUX
    // Qt cannot name it, so it is made by its bytes, one level after another.
    for (qsizetype at = 1; at <= nativePath.size(); ++at) {
        if (at < nativePath.size() && nativePath.at(at) != '/')
            continue;
        const QByteArray part = nativePath.left(at);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return QString();
    }
    const QString reached = folderPath(nativePath);
    return reached == decoded ? QString() : reached;
#else
    return QDir().mkpath(decoded) ? decoded : QString();
#endif
}

QString appDataFolder(QString *shown)
{
    const QString qtFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (shown)
        *shown = qtFolder;
#ifdef Q_OS_LINUX
    // The data home as Qt finds it: XDG_DATA_HOME when it is set, else .local/share in the
    // home folder.
    QByteArray home = qgetenv("XDG_DATA_HOME");
    if (home.isEmpty()) {
        home = qgetenv("HOME");
        while (home.size() > 1 && home.endsWith('/'))
            home.chop(1);
        if (home.startsWith('/'))
            home += "/.local/share";
    }
    if (QStandardPaths::isTestModeEnabled() || !home.startsWith('/') || QFile::encodeName(QFile::decodeName(home)) == home)
        return qtFolder;
    // Qt's folder is the decoded data home and the program's own part below it.
    const QString generic = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!qtFolder.startsWith(generic))
        return qtFolder;
    QByteArray native = home;
    while (native.size() > 1 && native.endsWith('/'))
        native.chop(1);
    native += QFile::encodeName(qtFolder.mid(generic.size()));
    if (shown)
        *shown = QFile::decodeName(native);
    // Empty when it cannot be made: nothing is then made under the other name Qt decodes.
    return makeFolder(native);
#else
    return qtFolder;
#endif
}

QByteArray executableFolder()
{
#ifdef Q_OS_LINUX
    // The kernel's own bytes: Qt's application path is decoded from them and may not lead back.
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length > 0 && size_t(length) < sizeof buffer)
        return parentOf(QByteArray(buffer, qsizetype(length)));
#endif
    if (QCoreApplication::instance())
        return QFile::encodeName(QCoreApplication::applicationDirPath());
    return QByteArray();
}

QString locate(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return name;
    if (QFileInfo::exists(name))
        return name;

    // Beside the executable, then the data folder of the prefix the executable sits in
    // (<prefix>/bin/../share/tamberlow), so that an installation moved to another prefix
    // still finds its files, then the data folder of the prefix the program was built for.
    QStringList folders;
    const QByteArray exeDir = executableFolder();
    if (!exeDir.isEmpty()) {
        folders << folderPath(exeDir);
        const QByteArray prefix = parentOf(exeDir);
        folders << folderPath((prefix == "/" ? QByteArray() : prefix) + "/share/tamberlow");
    }
    folders << QStringLiteral(TAMBERLOW_DATADIR);
    for (const QString &folder : folders) {
        QString candidate = folder + QLatin1Char('/') + name;
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return name;
}

} // namespace datafiles
