/*
 * Lets tests run the real windows without touching the machine: messages, links and program starts
 * are recorded instead of carried out, and registry values come from memory. The harness hands
 * these to a Navigation, which builds the app's windows unless a test gives its own factory. A
 * test then drives the windows with the click, key and menu helpers and reads what was recorded.
 * The remaining helpers prepare the stash's folder on disk, and clearing it works only under Qt's
 * test mode.
 */
#include "support/fakes.h"

#include "app/window_factory.h"

#include "libs/stash/stash_file.h"
#include "ui/shell/section_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QLockFile>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

void RecordingMessenger::showMessage(QWidget *, const QString &text)
{
    // Recorded before the callback runs, so onShow already finds this message in the list.
    messages << text;
    if (onShow)
        onShow();
}

bool RecordingLinks::openUrl(const QUrl &url)
{
    // The attempt is recorded even when it is set to fail, so a test can check both the address
    // and how the window takes the failure.
    opened << url;
    return succeed;
}

bool RecordingPrograms::startProgram(const QString &program, const QStringList &arguments)
{
    started << qMakePair(program, arguments);
    return succeed;
}

bool RecordingPrograms::fileExists(const QString &path)
{
    // Answers from the test's list and not from the disk; the path has to be spelled just as it
    // was put there.
    return existingFiles.contains(path);
}

// The key under which a test has to put a value into the map: key name, a bar, value name.
QString MemoryRegistry::slot(const QString &keyName, const QString &valueName)
{
    return keyName + QLatin1Char('|') + valueName;
}

bool MemoryRegistry::queryValue(const QString &keyName, const QString &valueName, QByteArray &data)
{
    const auto it = values.constFind(slot(keyName, valueName));
    if (it == values.constEnd()) {
        // Cleared so that a caller reusing its buffer does not take an earlier value for this one.
        // A value that exists but is empty gives true instead.
        data.clear();
        return false;
    }
    data = *it;
    return true;
}

TestHarness::TestHarness(const QString &settingsPath, Navigation::Factory factory) : settings(settingsPath)
{
    // Made in the body, when all the members that services() passes on have been constructed.
    navigation = std::make_unique<Navigation>(services(), factory ? std::move(factory) : Navigation::Factory(&app::createWindow));
}

TestHarness::~TestHarness() = default;

platform::Services TestHarness::services()
{
    // Filled by position, so the order must follow the fields of platform::Services.
    return {messenger, links, programs, registry, terminator, settings, writer};
}

bool hasBackAndExitButtons(WindowId id)
{
    // Named by exception: a window added later counts as having both buttons unless it is listed
    // here.
    return id != WindowId::Form1 && id != WindowId::frmAbout && id != WindowId::Form10;
}

void clickWidget(QWidget *widget, QPoint pos)
{
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

namespace {

// Compares the whole text, so an ampersand marking a shortcut letter belongs in the caption. The
// first match wins.
QAction *findAction(const QList<QAction *> &actions, const QString &caption)
{
    for (QAction *a : actions)
        if (!a->isSeparator() && a->text() == caption)
            return a;
    return nullptr;
}

void outline(const QList<QAction *> &actions, int depth, QStringList &out)
{
    for (QAction *a : actions) {
        const QString indent(depth * 2, QLatin1Char(' '));
        out << indent + (a->isSeparator() ? QStringLiteral("-") : a->text());
        if (a->menu())
            outline(a->menu()->actions(), depth + 1, out);
    }
}

} // namespace

// Follows the captions from the menu bar down. Each step but the last must open a submenu and the
// last must not, so a path that stops at a submenu gives false and triggers nothing.
bool triggerMenu(QWidget *window, const QStringList &path)
{
    auto *main = qobject_cast<QMainWindow *>(window);
    if (!main || path.isEmpty())
        return false;
    QList<QAction *> actions = main->menuBar()->actions();
    for (qsizetype i = 0; i < path.size(); ++i) {
        QAction *a = findAction(actions, path[i]);
        if (!a)
            return false;
        if (i + 1 == path.size()) {
            if (a->menu())
                return false;
            a->trigger();
            return true;
        }
        if (!a->menu())
            return false;
        actions = a->menu()->actions();
    }
    return false;
}

QStringList menuOutline(QWidget *window)
{
    QStringList out;
    if (auto *main = qobject_cast<QMainWindow *>(window))
        outline(main->menuBar()->actions(), 0, out);
    return out;
}

bool inTestDataFolder(const QString &path)
{
#ifdef Q_OS_WIN
    // The folder name that Qt's test mode puts into its paths, which starts with a dot except on
    // Windows.
    return path.contains(QLatin1String("/qttest/"));
#else
    return path.contains(QLatin1String("/.qttest/"));
#endif
}

bool clearStashFolder()
{
    const QString path = stash::stashFilePath();
    // Without QStandardPaths::setTestModeEnabled(true) the path is the user's own stash, and
    // nothing may be deleted there.
    if (!inTestDataFolder(path))
        return false;
    QDir folder = QFileInfo(path).dir();
    bool removed = true;
    // Folders too: a test may put one where a file belongs.
    const QFileInfoList entries = folder.entryInfoList(
        {QStringLiteral("stash.ini*"), QStringLiteral("stash-columns.ini*"), QStringLiteral("saves.ini*")},
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // A link to a folder is removed as a link; going into it would delete files outside the
        // stash's folder.
        const bool gone = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                              : folder.remove(entry.fileName());
        // Goes on after a failure, so as much as possible is cleared, and still reports it.
        removed = gone && removed;
    }
    return removed;
}

// Leaves a lock as a crashed program would: a real lock's contents with the process number of a
// program that has ended.
bool leaveStaleLock(const QString &path)
{
    QByteArray contents;
    {
        // The lock is released, and its file removed, at the end of the block; only the copied
        // contents are used after that.
        QLockFile held(path + QStringLiteral(".lock"));
        if (!held.tryLock())
            return false;
        QFile file(path + QStringLiteral(".lock"));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        contents = file.readAll();
    }
    // A test program lists its test functions and ends at once.
    QProcess ended;
    ended.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
    if (!ended.waitForStarted())
        return false;
    // Read before waiting for the end, since QProcess gives 0 once the process has finished.
    const qint64 pid = ended.processId();
    if (!ended.waitForFinished())
        return false;
    const qsizetype firstLineEnd = contents.indexOf('\n');
    if (firstLineEnd <= 0)
        return false;
    // Only the first line, the process number, is replaced: "1234\nname\n" becomes "5678\nname\n",
    // as the rest is taken from the line break on.
    const QByteArray stale = QByteArray::number(pid) + contents.mid(firstLineEnd);
    QFile lock(path + QStringLiteral(".lock"));
    return lock.open(QIODevice::WriteOnly | QIODevice::Truncate) && lock.write(stale) == stale.size();
}

void stepToEntry(QComboBox *list, const QString &text)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    // Bounded by the number of entries, so a text that is not in the list ends at the last entry
    // instead of looping for ever.
    for (int i = 0; i < list->count() && list->currentText() != text; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

bool clickListEntry(QComboBox *list, const QString &text)
{
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    QSignalSpy chosen(list, &QComboBox::activated);
    list->showPopup();
    QAbstractItemView *view = list->view();
    // The popup is a window of its own, and its entries have no reliable place until it is shown.
    if (!QTest::qWaitForWindowExposed(view->window()))
        return false;
    const QModelIndex entry = view->model()->index(index, list->modelColumn(), view->rootIndex());
    // Scrolled to first, because an entry out of view has a rectangle outside the viewport and the
    // click would miss it.
    view->scrollTo(entry);
    const QPoint at = view->visualRect(entry).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // True only if the click chose this entry, once, and the list now shows it.
    return chosen.count() == 1 && chosen.at(0).at(0).toInt() == index && list->currentText() == text;
}
