// Finding the folders the game keeps its saves in, from a home folder made up for the test.

#include "libs/saves/save_folders.h"
#include "libs/platform/known_folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// mkpath creates the missing parents too and also succeeds on a folder that already exists, so
// paths that overlap can be made in one order or another.
bool makeFolder(const QString &root, const QString &relative)
{
    return QDir(root).mkpath(relative);
}

// Builds an expected path in the platform's own separators, because the lists are compared as
// exact strings: on Windows a forward slash left in would fail the comparison.
QString under(const QString &root, const QString &relative)
{
    return QDir::toNativeSeparators(root + u'/' + relative);
}

} // namespace

// Each private slot is run as a test of its own. They share no members: a test that needs folders
// makes them in its own temporary directory, which is removed when the test returns.
class TestSaveFolders : public QObject {
    Q_OBJECT
private slots:
    void findsTheWindowsFolders();
    void findsTheFoldersInWineAndProtonPrefixes();
    void findsNothingWithoutAHome();
    void looksFirstInTheSavedGamesFolderGiven();
    void knowsWhereWindowsKeepsSavedGames();
};

void TestSaveFolders::findsTheWindowsFolders()
{
#ifndef Q_OS_WIN
    QSKIP("the Windows folders are looked for on Windows only");
#else
    QTemporaryDir profile;
    QVERIFY(profile.isValid());
    const QString root = profile.path();
    // This one call also makes "Diablo II Resurrected" as a parent, which is why the list below
    // expects two folders from it.
    QVERIFY(makeFolder(root, QStringLiteral("Saved Games/Diablo II Resurrected/mods/Sorted")));
    QVERIFY(makeFolder(root, QStringLiteral("Saved Games/Diablo II")));
    // Stands beside the game's folders but is left out of the expected list, so a search that
    // returned every folder here would fail.
    QVERIFY(makeFolder(root, QStringLiteral("Saved Games/Other Game")));
    // Starts empty rather than as a copy of the system's environment, so the real profile's
    // variables are not passed on.
    QProcessEnvironment env;
    env.insert(QStringLiteral("USERPROFILE"), QDir::toNativeSeparators(root));
    QCOMPARE(saves::gameSaveFolders(env),
             QStringList({under(root, QStringLiteral("Saved Games/Diablo II Resurrected")),
                          under(root, QStringLiteral("Saved Games/Diablo II Resurrected/mods/Sorted")),
                          under(root, QStringLiteral("Saved Games/Diablo II"))}));
#endif
}

void TestSaveFolders::findsTheFoldersInWineAndProtonPrefixes()
{
#ifdef Q_OS_WIN
    QSKIP("Wine and Proton prefixes are looked for outside Windows only");
#else
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString root = home.path();
    const QString wine = QStringLiteral(".wine/drive_c/users/amy/Saved Games/Diablo II Resurrected");
    const QString proton = QStringLiteral(
        ".local/share/Steam/steamapps/compatdata/2536520/pfx/drive_c/users/steamuser/Saved Games/Diablo II Resurrected");
    // A second compatdata number, so a search tied to the one above would miss this folder.
    const QString shortcut = QStringLiteral(
        ".local/share/Steam/steamapps/compatdata/3001234567/pfx/drive_c/users/steamuser/Saved Games/Diablo II");
    const QString prefix = QStringLiteral("games/d2/drive_c/users/amy/Saved Games/Diablo II");
    for (const QString &folder : {wine, proton, shortcut, prefix})
        QVERIFY(makeFolder(root, folder));
    // A user with a Saved Games folder but none of the game's in it: it must add nothing to the
    // result.
    QVERIFY(makeFolder(root, QStringLiteral(".wine/drive_c/users/Public/Saved Games/Elsewhere")));
    // Steam's second root is a link to the first: each folder is given once.
    QVERIFY(makeFolder(root, QStringLiteral(".steam")));
    QVERIFY(QFile::link(root + QStringLiteral("/.local/share/Steam"), root + QStringLiteral("/.steam/steam")));

    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("WINEPREFIX"), root + QStringLiteral("/games/d2"));
    // The order counts: the WINEPREFIX folder comes first, then the home's .wine, then the Steam
    // prefixes.
    QCOMPARE(saves::gameSaveFolders(env),
             QStringList({under(root, prefix), under(root, wine), under(root, proton), under(root, shortcut)}));
#endif
}

void TestSaveFolders::findsNothingWithoutAHome()
{
    QCOMPARE(saves::gameSaveFolders(QProcessEnvironment()), QStringList());
}

// A Saved Games folder the user moved away from the profile is looked in first, and the
// profile's own still after it; one reached both ways is named once.
void TestSaveFolders::looksFirstInTheSavedGamesFolderGiven()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString root = home.path();
    QVERIFY(makeFolder(root, QStringLiteral("Moved/Diablo II Resurrected")));
    QVERIFY(makeFolder(root, QStringLiteral("Saved Games/Diablo II")));
    // Stays empty outside Windows, so there only the folder under Moved is expected, although
    // Saved Games exists as well.
    QProcessEnvironment env;
    QStringList expected = {under(root, QStringLiteral("Moved/Diablo II Resurrected"))};
#ifdef Q_OS_WIN
    env.insert(QStringLiteral("USERPROFILE"), QDir::toNativeSeparators(root));
    expected << under(root, QStringLiteral("Saved Games/Diablo II"));
#endif
    // The second argument is the Saved Games folder itself, so the game's folder lies directly
    // inside it.
    QCOMPARE(saves::gameSaveFolders(env, QDir::toNativeSeparators(root + QStringLiteral("/Moved"))), expected);
#ifdef Q_OS_WIN
    // Here the given folder is the profile's own, spelled with forward slashes while USERPROFILE
    // has native ones; it must still give one entry.
    QCOMPARE(saves::gameSaveFolders(env, root + QStringLiteral("/Saved Games")),
             QStringList({under(root, QStringLiteral("Saved Games/Diablo II"))}));
#endif
}

void TestSaveFolders::knowsWhereWindowsKeepsSavedGames()
{
    // Asks the real system, so only the form of the answer can be checked, not an exact path.
    const QString folder = platform::savedGamesFolder();
#ifdef Q_OS_WIN
    QVERIFY2(QDir::isAbsolutePath(folder), qPrintable(folder));
    // A root directory has no name, so a bare drive would fail here.
    QVERIFY(!QDir(folder).dirName().isEmpty());
#else
    QVERIFY2(folder.isEmpty(), qPrintable(folder)); // no such folder outside Windows
#endif
}

QTEST_GUILESS_MAIN(TestSaveFolders)
#include "tst_save_folders.moc"
