#pragma once
// What the windows ask of the outside world goes through these small interfaces, so that
// tests record it instead of leaving the process, opening a browser or starting a program.

#include "libs/common/atomic_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;
class AppSettings;

namespace platform {

class Messenger {
public:
    virtual ~Messenger() = default;
    // A modal box with one OK button, titled "Tamberlow"; returns when it is closed.
    virtual void showMessage(QWidget *parent, const QString &text) = 0;
};

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Hands the address to the system's default handler; false when it could not.
    virtual bool openUrl(const QUrl &url) = 0;
};

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts the program as its own process, without a shell and without waiting.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    virtual bool fileExists(const QString &path) = 0;
};

class Registry {
public:
    virtual ~Registry() = default;
    // Reads one value under HKEY_LOCAL_MACHINE with read access only. Returns the
    // value's raw data as the system gives it (a string value may end in a NUL).
    virtual bool queryValue(const QString &keyName, const QString &valueName, QByteArray &data) = 0;
};

class Terminator {
public:
    virtual ~Terminator() = default;
    // Ends the whole program at once: no window is asked, nothing is saved.
    virtual void endProgram() = 0;
};

struct Services {
    Messenger &messenger;
    LinkOpener &links;
    ProgramStarter &programs;
    Registry &registry;
    Terminator &terminator;
    AppSettings &settings;
    // Writes the files the program keeps; tests give one that fails as a full disk does.
    const files::AtomicWriter &writer = files::systemWriter();
};

} // namespace platform
