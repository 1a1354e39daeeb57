#pragma once
// Recording stand-ins for the platform interfaces, and a small harness that owns a
// Navigation wired to them, so tests see what the program asked for without leaving the
// process, opening a browser or starting a program. The harness makes the program's own
// windows unless a test gives a factory of its own.

#include "full_disk_writer.h"
#include "ui/shell/navigation.h"
#include "libs/platform/services.h"
#include "libs/platform/settings.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class RecordingMessenger : public platform::Messenger {
public:
    void showMessage(QWidget *parent, const QString &text) override;
    QStringList messages;
    std::function<void()> onShow; // runs while the "box" is open
};

class RecordingLinks : public platform::LinkOpener {
public:
    bool openUrl(const QUrl &url) override;
    QList<QUrl> opened;
    bool succeed = true;
};

class RecordingPrograms : public platform::ProgramStarter {
public:
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool fileExists(const QString &path) override;
    QList<QPair<QString, QStringList>> started;
    QStringList existingFiles;
    bool succeed = true;
};

class MemoryRegistry : public platform::Registry {
public:
    bool queryValue(const QString &keyName, const QString &valueName, QByteArray &data) override;
    QHash<QString, QByteArray> values; // key "KeyName|ValueName"
    static QString slot(const QString &keyName, const QString &valueName);
};

class RecordingTerminator : public platform::Terminator {
public:
    void endProgram() override { ++ends; }
    int ends = 0;
};

struct TestHarness {
    explicit TestHarness(const QString &settingsPath = QString(), Navigation::Factory factory = {});
    ~TestHarness();

    RecordingMessenger messenger;
    RecordingLinks links;
    RecordingPrograms programs;
    MemoryRegistry registry;
    RecordingTerminator terminator;
    AppSettings settings;
    FullDiskWriter writer{QString()}; // writes as the program does until a test sets its failure
    std::unique_ptr<Navigation> navigation;

    platform::Services services();

    // The window, created through navigation if it does not exist yet, and shown.
    template <class W>
    W *show(WindowId id)
    {
        navigation->goTo(id, nullptr);
        return qobject_cast<W *>(navigation->window(id));
    }
};

// Whether the window has the image buttons "Back To Main" and "Exit Program": all but the
// main window, the about box and the credits.
bool hasBackAndExitButtons(WindowId id);

// Clicks a widget in its middle (or at `pos`) with the left button.
void clickWidget(QWidget *widget, QPoint pos = QPoint(-1, -1));

class QComboBox;

// Opens the list, points at the entry and clicks it. Returns whether the list reported
// exactly that one entry as chosen.
bool clickListEntry(QComboBox *list, const QString &text);

// As with the keyboard: focuses the list, goes to its first entry and steps down until `text`
// is shown (or the list ends).
void stepToEntry(QComboBox *list, const QString &text);

// Triggers the menu entry reached by the captions in `path` ("&Menu", "&Gems Section",
// "&Gems Properties"). Fails the current test when the path does not exist.
bool triggerMenu(QWidget *window, const QStringList &path);

// The captions of a window's menu bar as indented lines, "&File", "  &Exit", ...
QStringList menuOutline(QWidget *window);

// Whether a path lies in the folder Qt's test mode gives the program's data (".qttest" in the
// home folder; "qttest", with no dot, on Windows), never in the user's own.
bool inTestDataFolder(const QString &path);

// Removes what the rune stash keeps beside its file (the stash, its lock, its column widths,
// the saves to read again, what was kept aside; named pipes too, since writing into one
// waits for a reader), after checking that it is the test folder. False when it is not, or
// when something could not be removed.
bool clearStashFolder();

// Leaves beside the stash at `path` the lock that a program which has ended left behind (as a
// kill does): the lock file as Qt writes it on this system, with the number of a process that
// has just ended. False when it could not be made.
bool leaveStaleLock(const QString &path);
