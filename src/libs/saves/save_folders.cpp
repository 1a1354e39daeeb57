/*
 * Builds the list of existing save folders by trying fixed paths under a series of roots. Each
 * root is narrowed to "Saved Games" folders, and every candidate below those passes through one
 * check that drops missing and repeated folders. The result list and the set of folders already
 * met are shared by the whole search, so the order in which roots are tried decides the order of
 * the result and which spelling of a folder is kept.
 */
#include "libs/saves/save_folders.h"

#include "libs/platform/known_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSysInfo>

namespace saves {
namespace {

const QString kResurrected = QStringLiteral("Diablo II Resurrected");
const QString kClassic = QStringLiteral("Diablo II");

// The game folders under one "Saved Games" folder that exist, mods included.
void addUnder(const QString &savedGames, QStringList &found, QSet<QString> &seen)
{
    // The canonical path is empty for a missing folder or a broken link, and it resolves links, so
    // one folder reached by two routes is listed once. The path listed is the one first tried, not
    // the resolved one.
    const auto add = [&](const QString &path) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty() && QFileInfo(canonical).isDir() && !seen.contains(canonical)) {
            seen.insert(canonical);
            found << QDir::toNativeSeparators(path);
        }
    };
    const QDir resurrected(savedGames + u'/' + kResurrected);
    add(resurrected.path());
    const QDir mods(resurrected.filePath(QStringLiteral("mods")));
    // A missing "mods" folder gives an empty list, so no check is needed; sorting by name keeps
    // the order stable between runs.
    for (const QString &mod : mods.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        add(mods.filePath(mod));
    add(savedGames + u'/' + kClassic);
}

// Every "Saved Games" folder of every user in a Wine prefix.
void addPrefix(const QString &prefix, QStringList &found, QSet<QString> &seen)
{
    const QDir users(prefix + QStringLiteral("/drive_c/users"));
    for (const QString &user : users.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        addUnder(users.filePath(user) + QStringLiteral("/Saved Games"), found, seen);
}

} // namespace

SaveSystem thisSystem()
{
    return QSysInfo::kernelType() == u"winnt" ? SaveSystem::Windows : SaveSystem::WinePrefixes;
}

QStringList gameSaveFolders(const QProcessEnvironment &environment, const QString &savedGames, SaveSystem system)
{
    QStringList found;
    QSet<QString> seen;
    if (!savedGames.isEmpty())
        addUnder(QDir::fromNativeSeparators(savedGames), found, seen);
    if (system == SaveSystem::Windows) {
        const QString profile = environment.value(QStringLiteral("USERPROFILE"));
        // With an empty profile the path would become "/Saved Games", at the root of the drive.
        if (!profile.isEmpty())
            addUnder(QDir::fromNativeSeparators(profile) + QStringLiteral("/Saved Games"), found, seen);
        return found;
    }
    const QString home = environment.value(QStringLiteral("HOME"));
    const QString winePrefix = environment.value(QStringLiteral("WINEPREFIX"));
    // Tried before HOME is checked, so a prefix set by hand is searched even without a home
    // folder.
    if (!winePrefix.isEmpty())
        addPrefix(winePrefix, found, seen);
    if (home.isEmpty())
        return found;
    addPrefix(home + QStringLiteral("/.wine"), found, seen);
    // Steam gives every game run through Proton, a shortcut to one included, a prefix of its
    // own under compatdata, named by a number that differs from one setup to the next.
    const QStringList steamRoots = {
        home + QStringLiteral("/.local/share/Steam"),
        home + QStringLiteral("/.steam/steam"),
        home + QStringLiteral("/.var/app/com.valvesoftware.Steam/.local/share/Steam"),
    };
    // Two of these roots are often links to one another; the shared set then drops the second
    // finding.
    for (const QString &root : steamRoots) {
        const QDir compat(root + QStringLiteral("/steamapps/compatdata"));
        for (const QString &app : compat.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            addPrefix(compat.filePath(app) + QStringLiteral("/pfx"), found, seen);
    }
    return found;
}

QStringList gameSaveFolders()
{
    return gameSaveFolders(QProcessEnvironment::systemEnvironment(), platform::savedGamesFolder());
}

} // namespace saves
