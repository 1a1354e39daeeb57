#pragma once
// What the program's main() sets up, with stand-ins for the outside world, so that a
// measured window never opens a box, a browser or a program: a message is only counted.

#include "app/window_factory.h"
#include "ui/shell/navigation.h"
#include "libs/platform/services.h"
#include "libs/platform/settings.h"

class CountingMessenger : public platform::Messenger {
public:
    void showMessage(QWidget *, const QString &) override { ++count; }
    int count = 0;
};

class NoLinks : public platform::LinkOpener {
public:
    bool openUrl(const QUrl &) override { return false; }
};

class NoPrograms : public platform::ProgramStarter {
public:
    bool startProgram(const QString &, const QStringList &) override { return false; }
    bool fileExists(const QString &) override { return false; }
};

class EmptyRegistry : public platform::Registry {
public:
    bool queryValue(const QString &, const QString &, QByteArray &data) override
    {
        data.clear();
        return false;
    }
};

class CountingTerminator : public platform::Terminator {
public:
    void endProgram() override { ++count; }
    int count = 0;
};

// The program's windows through its own navigation and window factory.
struct MeasuredProgram {
    CountingMessenger messenger;
    NoLinks links;
    NoPrograms programs;
    EmptyRegistry registry;
    CountingTerminator terminator;
    AppSettings settings; // the defaults: the user's own file stays out of the figures
    Navigation navigation{{messenger, links, programs, registry, terminator, settings}, &app::createWindow};
};
