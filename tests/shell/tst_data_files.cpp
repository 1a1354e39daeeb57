// Data files beside a program whose folder's name is not valid UTF-8: the file system
// names it in bytes that Qt cannot spell as a string, yet the files there are found and
// read, by the program itself started from elsewhere.

#include "libs/platform/data_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

bool writeRaw(const QByteArray &path, const QByteArray &bytes, mode_t mode = 0644)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
    return ::close(fd) == 0 && ok;
}

// A folder named in raw bytes, with the files written into it: removed again at the end,
// which QTemporaryDir cannot do for a name Qt cannot spell.
struct RawFolder {
    explicit RawFolder(QByteArray p) : path(std::move(p)) { made = ::mkdir(path.constData(), 0755) == 0; }
    ~RawFolder()
    {
        for (const QByteArray &file : std::as_const(files))
            ::unlink(file.constData());
        ::rmdir(path.constData());
    }
    bool write(const QByteArray &name, const QByteArray &bytes, mode_t mode = 0644)
    {
        files << path + '/' + name;
        return writeRaw(files.last(), bytes, mode);
    }
    QByteArray path;
    QList<QByteArray> files;
    bool made = false;
};

// Runs `program` (a native path) with `argument`; its standard output, or a null array.
QByteArray runRaw(const QByteArray &program, const QByteArray &argument)
{
    int out[2];
    if (::pipe(out) != 0)
        return QByteArray();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    QByteArray programCopy = program, argumentCopy = argument;
    char *argv[] = {programCopy.data(), argumentCopy.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    QByteArray output;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return QByteArray();
    return output.isNull() ? QByteArray("") : output;
}

} // namespace
#endif

// Windows names files in UTF-16: there is no file name Qt cannot spell.
#ifdef Q_OS_WIN
#define SKIP_WITHOUT_BYTE_NAMES() QSKIP("Windows file names are UTF-16, never bytes that are not UTF-8")
#else
#define SKIP_WITHOUT_BYTE_NAMES()
#endif

class TestDataFiles : public QObject {
    Q_OBJECT
private slots:
    void folderPathReachesTheFolder_data();
    void folderPathReachesTheFolder();
    void programInSuchAFolderFindsItsFiles();
};

void TestDataFiles::folderPathReachesTheFolder_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("Latin-1 e acute") << QByteArray("caf\xe9");
    QTest::newRow("a lone continuation byte") << QByteArray("runes\x80words");
    QTest::newRow("0xFF") << QByteArray("\xff\xfe");
    QTest::newRow("valid UTF-8") << QByteArray("caf\xc3\xa9");
}

void TestDataFiles::folderPathReachesTheFolder()
{
    SKIP_WITHOUT_BYTE_NAMES();
#ifndef Q_OS_WIN
    QFETCH(QByteArray, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RawFolder raw(QFile::encodeName(dir.path()) + '/' + name);
    QVERIFY(raw.made);
    QVERIFY(raw.write("Help.txt", "help text\r\n"));
    const QByteArray &folder = raw.path;

    const QString path = datafiles::folderPath(folder);
    QFile file(path + QStringLiteral("/Help.txt"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    QCOMPARE(file.readAll(), QByteArray("help text\r\n"));
    // A name Qt can spell stays the plain path; asking again gives the same path.
    if (QString::fromUtf8(name).toUtf8() == name)
        QCOMPARE(path, QFile::decodeName(folder));
    QCOMPARE(datafiles::folderPath(folder), path);
#endif
}

void TestDataFiles::programInSuchAFolderFindsItsFiles()
{
    SKIP_WITHOUT_BYTE_NAMES();
#ifndef Q_OS_WIN
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RawFolder raw(QFile::encodeName(dir.path()) + "/Tamberlow \xe9t\xe9");
    QVERIFY(raw.made);
    QFile probe(QStringLiteral(TAMBERLOW_READER_PROBE));
    QVERIFY(probe.open(QIODevice::ReadOnly));
    QVERIFY(raw.write("probe", probe.readAll(), 0755));
    QVERIFY(raw.write("Help.txt", "Help beside the program\r\n"));
    const QByteArray &folder = raw.path;

    // Started from another folder, which holds no data file of that name.
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    const QByteArray found = runRaw(folder + "/probe", "Help.txt");
    const QByteArray missing = runRaw(folder + "/probe", "No-Such-File.box");
    QDir::setCurrent(previous);
    QCOMPARE(found, QByteArray("Help beside the program\r\n"));
    QCOMPARE(missing, QByteArray("not found: No-Such-File.box\n"));
#endif
}

QTEST_GUILESS_MAIN(TestDataFiles)
#include "tst_data_files.moc"
