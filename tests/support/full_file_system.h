#pragma once
// A small tmpfs mounted over a test's folder and filled to its last byte, so that a write
// there fails as on a full disk. Linux only, and only where this process may mount; elsewhere
// `problem()` says why there is none.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

class FullFileSystem {
public:
    explicit FullFileSystem(const QString &folder) : m_folder(folder)
    {
#ifdef Q_OS_LINUX
        const QByteArray mountPoint = QFile::encodeName(folder);
        if (::mount("tamberlow-test", mountPoint.constData(), "tmpfs", 0, "size=64k,mode=0700") == 0)
            m_mounted = true;
        else
            m_problem = QStringLiteral("no tmpfs can be mounted here (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
#else
        m_problem = QStringLiteral("a tmpfs can be mounted only on Linux");
#endif
    }
    ~FullFileSystem()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
#endif
    }
    FullFileSystem(const FullFileSystem &) = delete;
    FullFileSystem &operator=(const FullFileSystem &) = delete;

    QString problem() const { return m_problem; }

    // Fills what is left with a file named "filler".
    bool fill() const
    {
        QFile filler(QDir(m_folder).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) {
        }
        return true;
    }

    bool makeRoom() const { return QFile::remove(QDir(m_folder).filePath(QStringLiteral("filler"))); }

private:
    QString m_folder;
    QString m_problem;
    bool m_mounted = false;
};
